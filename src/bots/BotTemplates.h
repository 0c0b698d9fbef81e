// The bot's saucer template: the shared saucer tree (UFO_Templates::BotSaucer) with a
// navigation agent that flies it once it may, its skin chooser, and a child "AI" holding the
// AI graph, the bot's data, its decision handler, its checks and its activities, all tuned
// from the data assets.
#pragma once

#include <memory>

#include "platform/core/Scene.h"

namespace bt {
class AnimatorGraph;
}
class BotBrain_Database;
class Bots_Database;
class GameManager;
class SaucerBoosters;
class SaucerBrain;
class StoreItemsDatabase;
class UFO_Database;

namespace BotTemplates {

struct Parts {
  const UFO_Database* ufo = nullptr;
  const Bots_Database* bots = nullptr;
  const BotBrain_Database* brain = nullptr;
  std::shared_ptr<const bt::AnimatorGraph> graph;
  StoreItemsDatabase* skins = nullptr;
  /// The boosters' parts and effects on the bots' saucers (none when null).
  const SaucerBoosters* boosters = nullptr;
  /// Every part a thinking bot needs is there.
  bool Complete() const { return ufo && bots && brain && graph; }
};

/// The parts held by the progression manager (no boosters: the composition root adds them).
Parts FromManager(GameManager& manager);
/// The bot template; without complete parts its bots never decide anything (a plain handler).
bt::Template BotUFO(const Parts& parts);
/// Adds a decision handler without checks or activities to `root`: a bot that never decides.
SaucerBrain* PlainBrain(bt::Entity& root);

}  // namespace BotTemplates
