/*
 * Reads JSON files and hands out their fields as typed values, turning each problem into a line of
 * a shared DataFaults list. Load gives the root object; a DataReader is then a view of one node
 * that also knows its file and path, and Object, Array and Elements make child readers with a
 * longer path. The typed getters fetch a node through Field, which reports a missing key, and
 * check its type and range before converting it. Readers refer to the JSON tree and the fault list
 * without owning them, so both must outlive the readers.
 */
#include "data/DataReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/assets/Assets.h"

namespace {
// Static because readers keep a pointer to their node: a temporary would leave them dangling.
// Being neither object nor array, it makes each field asked of it count as missing.
const nlohmann::json& NullNode() {
  static const nlohmann::json node;
  return node;
}
}  // namespace

std::string DataFaults::Text() const {
  std::string out;
  for (const auto& line : m_lines) out += line + "\n";
  return out;
}

// The nullptr results become a JSON null. Since a file holding a bare null is refused as well, a
// null result means failure and its fault is already recorded.
nlohmann::json DataReader::Load(const bt::Assets& assets, const std::string& name, DataFaults& faults) {
  std::string file = FileOf(name);
  std::string error;
  auto text = assets.ReadText(file, &error);
  if (!text) {
    faults.Add(file + ": " + error);
    return nullptr;
  }
  // The last argument turns exceptions off, so broken text comes back as a discarded value.
  nlohmann::json node = nlohmann::json::parse(*text, nullptr, false);
  if (node.is_discarded()) {
    faults.Add(file + ": not valid JSON");
    return nullptr;
  }
  if (!node.is_object()) {
    faults.Add(file + ": expected an object at the top");
    return nullptr;
  }
  return node;
}

// With the path "PlayerLevels[2]", the key "Level" gives "PlayerLevels[2].Level". At the root the
// key stands alone, and a null key names the node itself.
std::string DataReader::Join(const char* key) const {
  if (!key) return m_path;
  return m_path.empty() ? std::string(key) : m_path + "." + key;
}

void DataReader::Fail(const std::string& what, const char* key) const {
  std::string where = Join(key);
  m_faults->Add(m_file + ": " + (where.empty() ? "" : where + ": ") + what);
}

bool DataReader::Has(const char* key) const { return m_node->is_object() && m_node->contains(key); }

// A key whose value is null counts as present here and is left to the type check of the caller.
// `expected` serves just the wording of the fault.
const nlohmann::json* DataReader::Field(const char* key, const char* expected) const {
  if (!m_node->is_object() || !m_node->contains(key)) {
    Fail(std::string("missing (expected ") + expected + ")", key);
    return nullptr;
  }
  return &(*m_node)[key];
}

namespace {
// JSON numbers wider than the field: a whole number outside int, a number outside float are
// faults, never wrapped or cast.
bool IsInt(const nlohmann::json& e) {
  // Unsigned values go first because is_number_integer is true for them too, and a huge one could
  // turn negative when read as int64_t. So 4294967296 is compared with 2147483647 here and
  // refused.
  if (e.is_number_unsigned()) return e.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (!e.is_number_integer()) return false;
  int64_t v = e.get<int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Whole numbers are accepted too. The test is done in double, where 1e39 is still finite but
// exceeds the largest float, about 3.4e38.
bool IsFloat(const nlohmann::json& e) {
  if (!e.is_number()) return false;
  double v = e.get<double>();
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

template <class T, class Check>
T ReadValue(const DataReader& r, const nlohmann::json* f, const char* key, T fallback, const char* expected,
            Check check) {
  // Field has already reported the missing key, so nothing is added here.
  if (!f) return fallback;
  if (!check(*f)) {
    r.Fail(std::string("expected ") + expected, key);
    return fallback;
  }
  return f->template get<T>();
}
}  // namespace

// The fallback does not make the field optional: a missing key is still a fault, and the fallback
// just lets the caller carry on.
int DataReader::Int(const char* key, int fallback) const {
  const char* expected = "a whole number within the range of int";
  return ReadValue<int>(*this, Field(key, expected), key, fallback, expected, IsInt);
}

float DataReader::Float(const char* key, float fallback) const {
  const char* expected = "a finite number within the range of float";
  return ReadValue<float>(*this, Field(key, expected), key, fallback, expected, IsFloat);
}

bool DataReader::Bool(const char* key, bool fallback) const {
  const char* expected = "true or false";
  return ReadValue<bool>(*this, Field(key, expected), key, fallback, expected,
                         [](const nlohmann::json& e) { return e.is_boolean(); });
}

std::string DataReader::String(const char* key, const std::string& fallback) const {
  const char* expected = "a text";
  return ReadValue<std::string>(*this, Field(key, expected), key, fallback, expected,
                                [](const nlohmann::json& e) { return e.is_string(); });
}

namespace {
// A wrong entry empties the whole result, as dropping one entry would shift the later ones to
// other indices. A list that is too short is reported but returned as it is, so callers must not
// rely on minLength for indexing.
template <class T, class Check>
std::vector<T> ReadArray(const DataReader& r, const nlohmann::json* f, const char* key, size_t minLength,
                         const char* expected, Check check) {
  std::vector<T> out;
  if (!f) return out;
  if (!f->is_array()) {
    r.Fail(std::string("expected an array of ") + expected, key);
    return out;
  }
  for (size_t i = 0; i < f->size(); ++i) {
    const auto& e = (*f)[i];
    if (!check(e)) {
      r.Fail(std::string("entry ") + std::to_string(i) + ": expected " + expected, key);
      return {};
    }
    out.push_back(e.template get<T>());
  }
  if (out.size() < minLength)
    r.Fail("has " + std::to_string(out.size()) + " entries, needs at least " + std::to_string(minLength), key);
  return out;
}
}  // namespace

std::vector<int> DataReader::IntArray(const char* key, size_t minLength) const {
  return ReadArray<int>(*this, Field(key, "an array"), key, minLength, "whole numbers within the range of int",
                        IsInt);
}

std::vector<float> DataReader::FloatArray(const char* key, size_t minLength) const {
  return ReadArray<float>(*this, Field(key, "an array"), key, minLength,
                          "finite numbers within the range of float", IsFloat);
}

std::vector<std::string> DataReader::StringArray(const char* key, size_t minLength) const {
  return ReadArray<std::string>(*this, Field(key, "an array"), key, minLength, "texts",
                                [](const nlohmann::json& e) { return e.is_string(); });
}

// On failure the reader stands on the null node but keeps the path the object should have had. The
// caller can read on without a test, and each required field below is then reported under its full
// path.
DataReader DataReader::Object(const char* key) const {
  const auto* f = Field(key, "an object");
  if (!f) return DataReader(NullNode(), m_file, Join(key), *m_faults);
  if (!f->is_object()) {
    Fail("expected an object", key);
    return DataReader(NullNode(), m_file, Join(key), *m_faults);
  }
  return DataReader(*f, m_file, Join(key), *m_faults);
}

// The entries' own types are not checked here: one that is no object shows up as missing fields
// when it is read, under a path such as "PlayerLevels[2].Level".
std::vector<DataReader> DataReader::Array(const char* key, size_t minLength) const {
  const auto* f = Field(key, "an array");
  std::vector<DataReader> out;
  if (!f) return out;
  if (!f->is_array()) {
    Fail("expected an array", key);
    return out;
  }
  for (size_t i = 0; i < f->size(); ++i)
    out.emplace_back((*f)[i], m_file, Join(key) + "[" + std::to_string(i) + "]", *m_faults);
  if (out.size() < minLength)
    Fail("has " + std::to_string(out.size()) + " entries, needs at least " + std::to_string(minLength), key);
  return out;
}

// Serves arrays inside arrays, whose entries have no key: below a node at "a[1]", the first
// element gets the path "a[1][0]".
std::vector<DataReader> DataReader::Elements() const {
  std::vector<DataReader> out;
  if (!m_node->is_array()) {
    Fail("expected an array");
    return out;
  }
  for (size_t i = 0; i < m_node->size(); ++i)
    out.emplace_back((*m_node)[i], m_file, m_path + "[" + std::to_string(i) + "]", *m_faults);
  return out;
}
