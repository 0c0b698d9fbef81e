// A skin catalogue built in code: three groups (shop, chest, rank) with the given numbers of
// skins, named "<group letter><index>" (S0, S1, C0, R0, ...).
#pragma once

#include <memory>
#include <string>

#include "data/StoreItemsDatabase.h"

inline std::unique_ptr<StoreItemsDatabase> MakeCatalogue(int shop, int chest, int rank, int price = 100) {
  auto db = std::make_unique<StoreItemsDatabase>();
  db->RandomUFOPrice = price;
  db->_gemsCountForReward = 10;
  const struct {
    StoreUFOOpenType type;
    const char* letter;
    int count;
  } groups[] = {{StoreUFOOpenType::inShop, "S", shop},
                {StoreUFOOpenType::inChest, "C", chest},
                {StoreUFOOpenType::inLevel, "R", rank}};
  int sort = 0;
  for (const auto& g : groups) {
    AllUFO group;
    group.Name = g.letter;
    group.OpenType = g.type;
    group.IndexForSort = sort++;
    for (int i = 0; i < g.count; ++i) {
      StoreUFO skin;
      skin.Name = g.letter + std::to_string(i);
      skin.Template.name = "model_" + skin.Name;
      group.StoreUfos.push_back(skin);
    }
    db->AllUfos.push_back(std::move(group));
  }
  db->SetBaseValues();
  return db;
}
