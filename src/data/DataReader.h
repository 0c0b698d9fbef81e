// Reading data assets (JSON files below assets/data/) into typed records with validation.
// Every fault is collected as one line naming the file, the entry and what is wrong, e.g.
//   data/RanksDatabase.json: Ranks[29].Xp: expected a number
// A loader reads every field through a DataReader and checks the invariants of its record with
// Fail(); the asset is usable only when no fault was collected.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bt {
class Assets;
}

class DataFaults {
 public:
  void Add(std::string line) { m_lines.push_back(std::move(line)); }
  bool Empty() const { return m_lines.empty(); }
  const std::vector<std::string>& Lines() const { return m_lines; }
  std::string Text() const;

 private:
  std::vector<std::string> m_lines;
};

class DataReader {
 public:
  DataReader(const nlohmann::json& node, std::string file, std::string path, DataFaults& faults)
      : m_node(&node), m_file(std::move(file)), m_path(std::move(path)), m_faults(&faults) {}

  /// Parses the asset `data/<name>.json`; on a fault returns a null node and records it.
  static nlohmann::json Load(const bt::Assets& assets, const std::string& name, DataFaults& faults);
  static std::string FileOf(const std::string& name) { return "data/" + name + ".json"; }

  bool Has(const char* key) const;
  int Int(const char* key, int fallback = 0) const;
  float Float(const char* key, float fallback = 0.0f) const;
  bool Bool(const char* key, bool fallback = false) const;
  std::string String(const char* key, const std::string& fallback = "") const;
  std::vector<int> IntArray(const char* key, size_t minLength = 0) const;
  std::vector<float> FloatArray(const char* key, size_t minLength = 0) const;
  std::vector<std::string> StringArray(const char* key, size_t minLength = 0) const;
  /// Optional fields: the fallback, with no fault, when the key is absent.
  int OptionalInt(const char* key, int fallback) const { return Has(key) ? Int(key) : fallback; }
  float OptionalFloat(const char* key, float fallback) const { return Has(key) ? Float(key) : fallback; }
  bool OptionalBool(const char* key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
  std::string OptionalString(const char* key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
  }

  /// The object under `key`; a fault (and an empty reader) if it is missing or not an object.
  DataReader Object(const char* key) const;
  /// The entries of the array under `key`, each as a reader; a fault if fewer than minLength.
  std::vector<DataReader> Array(const char* key, size_t minLength = 0) const;
  /// This node's own entries when it is an array.
  std::vector<DataReader> Elements() const;

  const nlohmann::json& Node() const { return *m_node; }
  const std::string& File() const { return m_file; }
  /// The entry's path inside the file, e.g. "Ranks[3].Reward".
  const std::string& Path() const { return m_path; }
  /// Records a fault about this entry (or the field `key` of it).
  void Fail(const std::string& what, const char* key = nullptr) const;
  DataFaults& Faults() const { return *m_faults; }

 private:
  const nlohmann::json* Field(const char* key, const char* expected) const;
  std::string Join(const char* key) const;

  const nlohmann::json* m_node;
  std::string m_file;
  std::string m_path;
  DataFaults* m_faults;
};
