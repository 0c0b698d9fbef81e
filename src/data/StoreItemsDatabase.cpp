/*
 * Builds the skin catalogue from JSON and answers the questions about locked and open skins. Load
 * parses the groups, lets Validate check the whole, and then SetBaseValues builds the flat list of
 * pointers that name lookups and bot draws use. The group queries go through FindGroup, which also
 * refills CurUFOList as a side effect. All these pointers lead into AllUfos, so SetBaseValues must
 * run again after the groups are changed or reordered.
 */
#include "data/StoreItemsDatabase.h"

#include <algorithm>
#include <set>

#include "data/DataAsset.h"
#include "platform/core/Random.h"

namespace {

constexpr int kSkinsPerPage = 10;
// Serves both as the set of names ParseOpenType accepts and as the group order Validate demands.
// SetBaseValues relies on that order when it counts the first two groups for bots.
const StoreUFOOpenType kGroupOrder[3] = {StoreUFOOpenType::inShop, StoreUFOOpenType::inChest,
                                         StoreUFOOpenType::inLevel};

bool ParseOpenType(const std::string& text, StoreUFOOpenType* out) {
  for (StoreUFOOpenType t : kGroupOrder)
    if (text == ToString(t)) {
      *out = t;
      return true;
    }
  return false;
}

}  // namespace

std::unique_ptr<StoreItemsDatabase> StoreItemsDatabase::Load(const bt::Assets& assets, DataFaults& faults) {
  const std::string name = "StoreItemsDatabase";
  nlohmann::json root = DataReader::Load(assets, name, faults);
  if (root.is_null()) return nullptr;
  const std::string file = DataReader::FileOf(name);
  // The fault list may already hold entries from elsewhere, so success is judged by whether it
  // grew, not by whether it is empty.
  size_t before = faults.Lines().size();
  DataReader r(root, file, "", faults);
  auto db = std::make_unique<StoreItemsDatabase>();
  db->RandomUFOPrice = r.Int("RandomUFOPrice");
  db->_gemsCountForReward = r.Int("GemsCountForReward");
  for (const DataReader& g : r.Array("AllUfos", 3)) {
    AllUFO group;
    group.Name = g.String("Name");
    std::string type = g.String("OpenType");
    if (!ParseOpenType(type, &group.OpenType)) g.Fail("expected inShop, inChest or inLevel", "OpenType");
    group.IndexForSort = g.OptionalInt("IndexForSort", 0);
    for (const DataReader& s : g.Array("StoreUfos")) {
      StoreUFO skin;
      skin.Name = s.String("Name");
      skin.Template.name = s.String("Template");
      skin.StoreIcon = s.String("StoreIcon");
      if (s.Has("StoreIcon")) DataAsset::IconPath(s, "StoreIcon", skin.StoreIcon);
      skin.IsOpen = s.OptionalBool("IsOpen", false);
      group.StoreUfos.push_back(std::move(skin));
    }
    db->AllUfos.push_back(std::move(group));
  }
  // The catalogue rules are checked only after a clean parse, so one bad field does not bring
  // follow-on faults.
  if (faults.Lines().size() == before) Validate(*db, file, faults);
  if (faults.Lines().size() != before) return nullptr;
  // Pointers to skins are taken only now, when no more push_back can move them. The database lives
  // on the heap, so they stay valid when the unique_ptr is returned.
  db->SetBaseValues();
  return db;
}

void StoreItemsDatabase::Validate(const StoreItemsDatabase& db, const std::string& file, DataFaults& faults) {
  if (db.AllUfos.size() != 3) {
    faults.Add(file + ": AllUfos: has " + std::to_string(db.AllUfos.size()) +
               " groups, needs exactly 3 (inShop, inChest, inLevel)");
    // The code below indexes groups 0 to 2, so a wrong group count has to end the check here.
    return;
  }
  std::set<std::string> names;
  for (size_t i = 0; i < 3; ++i) {
    const AllUFO& group = db.AllUfos[i];
    std::string where = file + ": AllUfos[" + std::to_string(i) + "]";
    if (group.OpenType != kGroupOrder[i])
      faults.Add(where + ".OpenType: is " + ToString(group.OpenType) + ", this position needs " +
                 ToString(kGroupOrder[i]));
    if (group.StoreUfos.size() > static_cast<size_t>(kSkinsPerPage))
      faults.Add(where + ".StoreUfos: has " + std::to_string(group.StoreUfos.size()) + " skins, a group holds at most " +
                 std::to_string(kSkinsPerPage));
    for (size_t j = 0; j < group.StoreUfos.size(); ++j) {
      const StoreUFO& skin = group.StoreUfos[j];
      std::string at = where + ".StoreUfos[" + std::to_string(j) + "]";
      // The name set spans all three groups, because lookups by name do not look at the group. An
      // empty name is never inserted, so two empty names are not also reported as duplicates.
      if (skin.Name.empty()) faults.Add(at + ".Name: must not be empty");
      else if (!names.insert(skin.Name).second) faults.Add(at + ".Name: \"" + skin.Name + "\" is used twice");
      if (skin.Template.name.empty()) faults.Add(at + ".Template: must name a saucer model");
    }
  }
  if (db.AllUfos[0].StoreUfos.empty()) faults.Add(file + ": AllUfos[0].StoreUfos: needs the starter skin");
  if (db.RandomUFOPrice < 0) faults.Add(file + ": RandomUFOPrice: must not be negative");
  if (db._gemsCountForReward < 0) faults.Add(file + ": GemsCountForReward: must not be negative");
}

// Counts only shop and chest skins for bots. With groups of 10, 5 and 8 the count is 15, so
// GetRandom draws indexes 0 to 14 and the rank skins from 15 on stay out.
void StoreItemsDatabase::SetBaseValues() {
  AllUFOList.clear();
  _platesForBotsCount = 0;
  for (size_t i = 0; i < AllUfos.size() && i < 3; ++i) {
    for (StoreUFO& skin : AllUfos[i].StoreUfos) AllUFOList.push_back(&skin);
    if (i < 2) _platesForBotsCount += static_cast<int>(AllUfos[i].StoreUfos.size());
  }
}

StoreUFO* StoreItemsDatabase::GetUFOByName(const std::string& name) {
  for (StoreUFO* skin : AllUFOList)
    if (skin->Name == name) return skin;
  return AllUFOList.empty() ? nullptr : AllUFOList.front();
}

StoreUFO* StoreItemsDatabase::GetRandom(bt::Random& random) {
  if (_platesForBotsCount <= 0 || AllUFOList.empty()) return nullptr;
  int count = std::min(_platesForBotsCount, static_cast<int>(AllUFOList.size()));
  return AllUFOList[static_cast<size_t>(random.Range(0, count))];
}

// The break leaves only the inner loop, so the later groups are searched too. The event is raised
// even if no skin matched or the skin was already open; without a match, _lastOpenedUFO keeps its
// earlier value.
void StoreItemsDatabase::OpenUFO(const std::string& name, const std::string& unlock) {
  for (AllUFO& group : AllUfos)
    for (StoreUFO& skin : group.StoreUfos)
      if (skin.Name == name) {
        skin.IsOpen = true;
        _lastOpenedUFO = &skin;
        break;
      }
  OnUFOOpened.Raise(name, unlock);
}

// When no group matches, CurUFOList keeps the result of the previous query.
AllUFO* StoreItemsDatabase::FindGroup(StoreUFOOpenType type) {
  for (AllUFO& group : AllUfos)
    if (group.OpenType == type) {
      CurUFOList.clear();
      for (StoreUFO& skin : group.StoreUfos) CurUFOList.push_back(&skin);
      return &group;
    }
  return nullptr;
}

// Each locked skin of the group is equally likely. With none locked, the generator is not
// advanced.
StoreUFO* StoreItemsDatabase::RandomLocked(StoreUFOOpenType type, bt::Random& random) {
  AllUFO* group = FindGroup(type);
  if (!group) return nullptr;
  std::vector<StoreUFO*> locked;
  for (StoreUFO& skin : group->StoreUfos)
    if (!skin.IsOpen) locked.push_back(&skin);
  if (locked.empty()) return nullptr;
  return locked[static_cast<size_t>(random.Range(0, static_cast<int>(locked.size())))];
}

StoreUFO* StoreItemsDatabase::OpenUFOForRank(bt::Random& random) {
  StoreUFO* skin = RandomLocked(StoreUFOOpenType::inLevel, random);
  if (skin) OpenUFO(skin->Name, "rank");
  return skin;
}

// Only picks a skin; it stays locked until OpenUFO is called with its name.
StoreUFO* StoreItemsDatabase::GetCloseUFOForShop(bt::Random& random) {
  return RandomLocked(StoreUFOOpenType::inShop, random);
}

StoreUFO* StoreItemsDatabase::GetCloseUFOForChest(bt::Random& random) {
  return RandomLocked(StoreUFOOpenType::inChest, random);
}

bool StoreItemsDatabase::ClosedUFOExistForShop() {
  AllUFO* group = FindGroup(StoreUFOOpenType::inShop);
  return group && std::any_of(group->StoreUfos.begin(), group->StoreUfos.end(), [](auto& s) { return !s.IsOpen; });
}

bool StoreItemsDatabase::ClosedUFOExistForChest() {
  AllUFO* group = FindGroup(StoreUFOOpenType::inChest);
  return group && std::any_of(group->StoreUfos.begin(), group->StoreUfos.end(), [](auto& s) { return !s.IsOpen; });
}

// Multiplied into the unlock price and the gem reward: with 3 shop skins open and a price step of
// 100, OpenUFOPrice gives 300.
int StoreItemsDatabase::OpenedCount() {
  AllUFO* group = FindGroup(StoreUFOOpenType::inShop);
  if (!group) return 0;
  return static_cast<int>(std::count_if(group->StoreUfos.begin(), group->StoreUfos.end(), [](auto& s) { return s.IsOpen; }));
}

// Every group starts a new page, even after an empty one. Validate caps a group at ten skins, so
// shop, chest and rank fall on pages 0, 1 and 2. An unknown name returns 3, one past the last
// page.
int StoreItemsDatabase::PlayerPageForShop(const std::string& selected) const {
  int page = 0;
  for (const AllUFO& group : AllUfos) {
    int c = 0;
    for (const StoreUFO& skin : group.StoreUfos) {
      if (c >= kSkinsPerPage) page += 1;
      if (skin.Name == selected) return page;
      // An eleventh skin would open a new page and already be its first, so the count restarts at
      // 1, not 0.
      c = c >= kSkinsPerPage ? 1 : c + 1;
    }
    page += 1;
  }
  return page;
}

// Groups with equal IndexForSort keep their order, which includes those where the field is absent
// and reads as 0.
void StoreItemsDatabase::SortAllUfosList() {
  std::stable_sort(AllUfos.begin(), AllUfos.end(),
                   [](const AllUFO& a, const AllUFO& b) { return a.IndexForSort < b.IndexForSort; });
  SetBaseValues();  // the skin lists pointed at the groups' old places
}
