// What the round's report tells about one bot: kept by the spawner, written by the bot while
// it plays, and still there when the bot's saucer is gone.
#pragma once

#include <array>
#include <string>

#include "bots/BotDifficulty.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class Entity;
}

struct BotRecord {
  /// Moving less than this far counts as standing [world units].
  static constexpr float kIdleDistance = 0.5f;

  std::string name;
  BotDifficulty difficulty = BotDifficulty::Easy;
  int sizeLevel = 0;
  int score = 0;
  /// Saucers this bot abducted.
  int kills = 0;
  /// Booster effects this bot gained.
  int boosters = 0;
  /// The bot's saucer; none once it is abducted.
  bt::Ref<bt::Entity> saucer;
  /// Completed lifts by kind of item (the AbductedItemType's value).
  std::array<int, 11> lifted{};
  /// Activities begun, by the ActivityTypes' value.
  std::array<int, 8> begun{};
  /// Time the bot played: from its activation until it was abducted or the round ended [s].
  float played = 0.0f;
  /// The longest span in which the bot neither moved more than kIdleDistance nor changed
  /// activity, while it played [s].
  float idleMax = 0.0f;

  /// One frame of play: the bot stands at `at` doing `activity` (any number that names it).
  void Observe(bt::Vector3 at, int activity, float dt) {
    played += dt;
    if (activity != m_activity && activity >= 0 && activity < static_cast<int>(begun.size())) ++begun[static_cast<size_t>(activity)];
    if (!m_observing || activity != m_activity || (at - m_anchor).Flat().Magnitude() > kIdleDistance) {
      m_observing = true;
      m_anchor = at;
      m_activity = activity;
      m_idle = 0.0f;
      return;
    }
    m_idle += dt;
    if (m_idle > idleMax) idleMax = m_idle;
  }
  /// Play paused (abducted, round over): the next observation starts a new span.
  void StopObserving() { m_observing = false; }

 private:
  bool m_observing = false;
  bt::Vector3 m_anchor;
  int m_activity = 0;
  float m_idle = 0.0f;
};
