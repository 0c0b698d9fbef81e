// Dresses a bot's saucer in a random skin of those reserved for bots.
#pragma once

#include "platform/core/Behaviour.h"

class StoreItemsDatabase;

class BotSelectSkin : public bt::Behaviour {
 public:
  explicit BotSelectSkin(StoreItemsDatabase* storeData = nullptr) : StoreData(storeData) {}

  StoreItemsDatabase* StoreData = nullptr;

  /// Replaces the saucer's model with a random bot skin; keeps it when the catalogue has none.
  void SetUFO();
};
