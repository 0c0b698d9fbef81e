// How a bot template thinks, as authored in data/BotBrain_Database.json: the activity it starts
// with, its checks in the order they are asked (what each looks for, on which layers, in
// which activities, where it leads), the follow-ups and timings of every activity, and the
// seconds before a target given up on may be chosen again.
#pragma once

#include <memory>
#include <vector>

#include "data/ActivityTypes.h"
#include "data/DataReader.h"

namespace bt {
class Assets;
}

/// The layers a check searches, by name in the data.
enum class BotSearchLayer : int32_t { items = 0, saucers = 1 };

struct BotCheckData {
  enum class Kind : int32_t { FoodCheck = 0, RetreatCheck = 1 };
  Kind Type = Kind::FoodCheck;
  /// What a FoodCheck looks for.
  TargetType m_targetType = TargetType::food;
  std::vector<BotSearchLayer> Layers;
  /// The current activities during which the check runs.
  std::vector<ActivityTypes> m_ActivitiesToCheck;
  /// [s, limit: > 0]
  float m_checkCooldown = 0.5f;
  ActivityTypes m_OnSuccessActivity = ActivityTypes::chase;
};

struct BotActivityData {
  ActivityTypes m_OnSuccessActivity = ActivityTypes::walk;
  ActivityTypes m_OnFailActivity = ActivityTypes::walk;
};

class BotBrain_Database {
 public:
  ActivityTypes m_startActvity = ActivityTypes::walk;
  /// Seconds before a target given up on may be chased or hunted again.
  float m_resetTargetTime = 4.0f;
  /// Step of a walk and least distance of a walk goal [world units].
  float SampleRadius = 3.0f;
  std::vector<BotCheckData> Checks;

  BotActivityData Stay, Walk, Chase, Hunt, Retreat;
  /// [s]
  float m_minStayTime = 0.2f, m_maxStayTime = 0.8f;
  /// How far away a walk goal is sought [world units].
  float m_sampleRadius = 20.0f;
  /// [s]
  float m_minWalkTime = 1.5f, m_maxWalkTime = 3.0f;
  /// Seconds a chase or hunt may go on without closing in, or a retreat without getting
  /// away, before it gives up.
  float StallTime = 2.0f;

  static std::unique_ptr<BotBrain_Database> Load(const bt::Assets& assets, DataFaults& faults);
};
