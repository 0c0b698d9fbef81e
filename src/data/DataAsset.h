// Shared steps of the data-asset loaders: parse one file, fill a record through a DataReader,
// and give the record back only when the file added no fault. Plus the checks most assets
// repeat (lengths, ranges, names of enumerations, icons that must exist below assets/).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataReader.h"

namespace bt {
class Assets;
}

namespace DataAsset {

/// Reads data/<name>.json into a new T with `fill(reader, record)`; nullptr when the file or
/// any of its entries is faulty.
template <class T, class Fill>
std::unique_ptr<T> Read(const bt::Assets& assets, const std::string& name, DataFaults& faults, Fill fill) {
  nlohmann::json root = DataReader::Load(assets, name, faults);
  if (root.is_null()) return nullptr;
  size_t before = faults.Lines().size();
  DataReader reader(root, DataReader::FileOf(name), "", faults);
  auto record = std::make_unique<T>();
  fill(reader, *record);
  if (faults.Lines().size() != before) return nullptr;
  return record;
}

/// A fault unless `values` holds exactly `length` entries.
void ExactLength(const DataReader& r, const char* key, size_t actual, size_t length);
/// A fault for the first entry outside [low, high].
void InRange(const DataReader& r, const char* key, const std::vector<float>& values, float low, float high);
void InRange(const DataReader& r, const char* key, const std::vector<int>& values, int low, int high);
void NotNegative(const DataReader& r, const char* key, float value);
void Positive(const DataReader& r, const char* key, float value);

/// The index of `text` among `names`; a fault naming the allowed names when it is none of them.
int EnumIndex(const DataReader& r, const char* key, const std::vector<std::string>& names);

/// An icon (sprite) is a path below assets/ without its ".png"; reads it and checks that the
/// path stays inside the assets folder and the file exists.
std::string Sprite(const DataReader& r, const bt::Assets& assets, const char* key);
/// A fault unless the icon path `path` + ".png" stays inside the assets folder.
bool IconPath(const DataReader& r, const char* key, const std::string& path);
/// A fault unless `name` is a plain file name (no folders, "..", or NUL): names of chunks and
/// sound clips become paths below a fixed folder of assets/.
bool PlainName(const DataReader& r, const char* key, const std::string& name);
/// An entity template is named in data and built by the code of its subsystem.
std::string TemplateName(const DataReader& r, const char* key);

}  // namespace DataAsset
