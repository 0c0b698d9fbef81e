// The skin catalogue: three groups of skins (shop, chest, rank; in this order) read from
// data/StoreItemsDatabase.json, their open flags at run time, and every query the game asks
// about skins. Random choices draw from the generator they are given (the engine's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/AllUFO.h"
#include "data/DataReader.h"
#include "platform/core/Action.h"

namespace bt {
class Random;
}

class StoreItemsDatabase {
 public:
  StoreItemsDatabase() = default;
  // The skin lists point into the groups: a copy would point into the original.
  StoreItemsDatabase(const StoreItemsDatabase&) = delete;
  StoreItemsDatabase& operator=(const StoreItemsDatabase&) = delete;

  /// Skins of the group found by the last group query.
  std::vector<StoreUFO*> CurUFOList;
  /// Every skin of every group, in group order; built by SetBaseValues.
  std::vector<StoreUFO*> AllUFOList;
  std::vector<AllUFO> AllUfos;
  /// Price step of a random shop unlock [gems].
  int RandomUFOPrice = 0;

  static std::unique_ptr<StoreItemsDatabase> Load(const bt::Assets& assets, DataFaults& faults);
  /// Checks the catalogue's invariants; every fault is added with `file` as its source.
  static void Validate(const StoreItemsDatabase& db, const std::string& file, DataFaults& faults);

  void SetBaseValues();
  /// The first skin with that name, else the first skin; nullptr only for an empty catalogue.
  StoreUFO* GetUFOByName(const std::string& name);
  /// A shop or chest skin for a bot, locked or not.
  StoreUFO* GetRandom(bt::Random& random);
  /// Raised by OpenUFO with the skin's name and how it was opened ("chest", "shop", "rank"):
  /// the player state saves the open flags and reports the unlock.
  static inline bt::Action<const std::string&, const std::string&> OnUFOOpened;

  /// Opens the first skin of that name in every group, then raises OnUFOOpened.
  void OpenUFO(const std::string& name, const std::string& unlock);
  /// Opens a random locked rank skin; nullptr (nothing opened) when all are open.
  StoreUFO* OpenUFOForRank(bt::Random& random);
  StoreUFO* GetCloseUFOForShop(bt::Random& random);
  StoreUFO* GetCloseUFOForChest(bt::Random& random);
  bool ClosedUFOExistForShop();
  bool ClosedUFOExistForChest();
  /// Open skins of the shop group.
  int OpenedCount();
  int OpenUFOPrice() { return RandomUFOPrice * OpenedCount(); }
  int GemsCountForReward() { return _gemsCountForReward * OpenedCount(); }
  StoreUFO* LastOpenedUfo() const { return _lastOpenedUFO; }
  /// The shop page that shows the skin named `selected`.
  int PlayerPageForShop(const std::string& selected) const;
  /// Authoring: orders the groups by IndexForSort.
  void SortAllUfosList();

  int _gemsCountForReward = 0;
  int _platesForBotsCount = 0;

 private:
  /// The first group of that kind (left in CurUFOList), or nullptr.
  AllUFO* FindGroup(StoreUFOOpenType type);
  StoreUFO* RandomLocked(StoreUFOOpenType type, bt::Random& random);

  StoreUFO* _lastOpenedUFO = nullptr;
};
