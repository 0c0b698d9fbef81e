// Places the round's saucers: the player's on a random respawn point when the game scene
// starts, then, when the round starts, one bot per frame on the next free point, each with a
// difficulty drawn from weights that follow the player's results, a name from "BotNames"
// and a random skin. Respawn points register themselves here as their chunks are built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bots/BotDifficulty.h"
#include "bots/BotRecord.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "world/RespawnRegistry.h"

class SpawnPlayers : public bt::Behaviour, public RespawnRegistry {
 public:
  /// The text resource of bot names, split at commas and line feeds.
  static constexpr const char* kBotNamesResource = "text/BotNames";
  /// The names of that resource's text: split at commas and line feeds, trimmed, none empty.
  static std::vector<std::string> SplitNames(const std::string& text);

  /// Bots to place this round.
  int count = 0;
  /// Parent of the placed saucers; none keeps them at the top of the scene, where a saucer's
  /// root is the root of its tree.
  bt::Ref<bt::Entity> root;
  bt::Template botTemplate;
  bt::Template playerTemplate;
  /// Free spawn points, in registration order.
  std::vector<bt::Ref<bt::Entity>> Respawns;
  /// Names not given out yet.
  std::vector<std::string> botNames;
  /// Bots placed so far.
  int index = 0;
  BotDifficulty _difficulty = BotDifficulty::Easy;

  /// Places the bots, one per frame, then calls `callback` (which may be empty).
  void SpawnBots(std::function<void()> callback);
  /// Draws a difficulty from the weights of the player's difficulty (or tournament) row.
  BotDifficulty GetDifficulty();
  /// A bot name not given out yet ("Bot N" when the resource holds none).
  std::string GetName();
  /// Names the player's saucer after the preference "PlayerName".
  void ChangePlayerName();
  /// Called by a respawn point as it is created.
  void RegisterRespawn(bt::Entity& point) override { Respawns.emplace_back(&point); }

  bt::Entity* PlayerSaucer() const { return m_player.Get(); }
  /// Saucers in the round when it started, the player's included.
  int SaucersAtStart() const { return m_player ? 1 + index : index; }
  /// One record per placed bot, in placing order.
  const std::vector<std::shared_ptr<BotRecord>>& Bots() const { return m_records; }

  void OnStart() override;
  void OnDisable() override;

 private:
  bt::Routine PlaceBots(std::function<void()> callback);
  void PlaceBot();
  void PlacePlayer();
  bt::Vector3 MapCentre() const;

  bt::Ref<bt::Entity> m_player;
  std::vector<std::shared_ptr<BotRecord>> m_records;
  bool m_subscribed = false;
};
