/*
 * Holds the checks that asset loaders share. Each one adds a fault under the given key when a
 * value breaks its rule, and none corrects the value or throws. Loading can therefore go on to
 * find more faults, and DataAsset::Read discards the record at the end because the fault count has
 * grown.
 */
#include "data/DataAsset.h"

#include "platform/assets/Assets.h"

namespace DataAsset {

namespace {
// Both bounds are allowed values and an empty list passes. It stops at the first offender, so a
// list gives at most one fault.
template <class T>
void CheckRange(const DataReader& r, const char* key, const std::vector<T>& values, T low, T high) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] < low || values[i] > high) {
      r.Fail("entry " + std::to_string(i) + " is " + std::to_string(values[i]) + ", must lie in " +
                 std::to_string(low) + " ... " + std::to_string(high),
             key);
      return;
    }
  }
}
}  // namespace

void ExactLength(const DataReader& r, const char* key, size_t actual, size_t length) {
  if (actual != length)
    r.Fail("has " + std::to_string(actual) + " entries, needs exactly " + std::to_string(length), key);
}

void InRange(const DataReader& r, const char* key, const std::vector<float>& values, float low, float high) {
  CheckRange(r, key, values, low, high);
}

void InRange(const DataReader& r, const char* key, const std::vector<int>& values, int low, int high) {
  CheckRange(r, key, values, low, high);
}

void NotNegative(const DataReader& r, const char* key, float value) {
  if (value < 0.0f) r.Fail("must not be negative", key);
}

void Positive(const DataReader& r, const char* key, float value) {
  // Negated so that NaN fails as well as zero and negative values.
  if (!(value > 0.0f)) r.Fail("must be above 0", key);
}

// The match is exact, including case. On a fault it returns 0, which is also the index of the
// first name, so the fault alone tells the two apart.
int EnumIndex(const DataReader& r, const char* key, const std::vector<std::string>& names) {
  if (!r.Has(key)) {
    r.String(key);  // records the missing field
    return 0;
  }
  std::string text = r.String(key);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  std::string allowed;
  for (const auto& name : names) allowed += (allowed.empty() ? "" : ", ") + name;
  r.Fail("\"" + text + "\" is not one of " + allowed, key);
  return 0;
}

std::string Sprite(const DataReader& r, const bt::Assets& assets, const char* key) {
  std::string path = r.String(key);
  // The fault for a missing or non-text field is already recorded, so the path checks are skipped.
  // Has must come first, because the const operator[] of the JSON library requires the key to
  // exist.
  if (!r.Has(key) || !r.Node()[key].is_string()) return path;
  // The folder check comes first, so Exists is not asked about a path that leads outside the
  // assets folder.
  if (IconPath(r, key, path) && !assets.Exists(path + ".png")) r.Fail("icon \"" + path + ".png\" not found", key);
  return path;
}

bool IconPath(const DataReader& r, const char* key, const std::string& path) {
  if (bt::Assets::IsInside(path + ".png")) return true;
  r.Fail("icon \"" + path + "\" is not a path inside the assets folder (plain names joined by '/')", key);
  return false;
}

bool PlainName(const DataReader& r, const char* key, const std::string& name) {
  if (bt::Assets::IsPlainName(name)) return true;
  r.Fail("\"" + name + "\" is not a plain name (no folders, \"..\" or NUL)", key);
  return false;
}

std::string TemplateName(const DataReader& r, const char* key) {
  std::string name = r.String(key);
  // Has keeps a missing field, already reported by String, from getting a second fault.
  if (r.Has(key) && name.empty()) r.Fail("names no template", key);
  return name;
}

}  // namespace DataAsset
