/*
 * Reads the house, tree and farm house variants from their asset and finds the entry for a given
 * type. Load turns type names into enum values, checks that each type is present, and hands out
 * the database only if the reading added no fault.
 */
#include "data/EnvironmentDatabase.h"

const char* ToString(EnvironmentType type) {
  switch (type) {
    case EnvironmentType::House: return "House";
    case EnvironmentType::Tree: return "Tree";
    case EnvironmentType::FarmHouse: return "FarmHouse";
  }
  return "?";
}

// Comparing against ToString keeps each spelling in one place. The match is exact, so "tree"
// yields nothing.
std::optional<EnvironmentType> EnvironmentTypeFromName(const std::string& name) {
  for (EnvironmentType t : {EnvironmentType::House, EnvironmentType::Tree, EnvironmentType::FarmHouse})
    if (name == ToString(t)) return t;
  return std::nullopt;
}

const LevelEnvironment* EnvironmentDatabase::GetEnvironment(EnvironmentType type) const {
  for (const LevelEnvironment& e : environment)
    if (e.Type == type) return &e;
  return nullptr;
}

std::unique_ptr<EnvironmentDatabase> EnvironmentDatabase::Load(const bt::Assets& assets, DataFaults& faults) {
  const std::string name = "EnvironmentDatabase";
  size_t faultsBefore = faults.Lines().size();
  nlohmann::json node = DataReader::Load(assets, name, faults);
  if (node.is_null()) return nullptr;
  // The reader keeps a pointer to node, so node must outlive root and the entries taken from it.
  DataReader root(node, DataReader::FileOf(name), "", faults);
  auto db = std::make_unique<EnvironmentDatabase>();
  for (const DataReader& entry : root.Array("environment", 1)) {
    LevelEnvironment env;
    env.Name = entry.OptionalString("Name", "");
    std::string typeName = entry.String("Type");
    // An unknown name leaves Type at its default, House, and the entry is still added; the
    // recorded fault makes Load return null in the end.
    if (auto type = EnvironmentTypeFromName(typeName)) env.Type = *type;
    else entry.Fail("'" + typeName + "' is not House, Tree or FarmHouse", "Type");
    // Named here; the town gives each its build (TownTemplates::Resolve).
    for (const std::string& templateName : entry.StringArray("Templates", 1)) env.Templates.push_back({templateName, {}});
    db->environment.push_back(std::move(env));
  }
  // Every chunk layout fills placement points of all three kinds.
  for (EnvironmentType t : {EnvironmentType::House, EnvironmentType::Tree, EnvironmentType::FarmHouse})
    if (!db->GetEnvironment(t)) root.Fail(std::string("no entry of Type ") + ToString(t), "environment");
  // Reading goes on to this point despite faults, so that one run lists them together.
  if (faults.Lines().size() != faultsBefore) return nullptr;
  return db;
}
