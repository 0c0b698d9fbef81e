// Saucer tuning, indexed by size level: speed, tilt, heights, sizes, growth steps, kill
// rewards and camera scales per level, and the abduction curves and speed. Read-only once
// loaded from data/UFO_Database.json.
#pragma once

#include <memory>
#include <vector>

#include "data/DataReader.h"
#include "platform/anim/AnimationCurve.h"

namespace bt {
class Assets;
}

class UFO_Database {
 public:
  /// Curves over [0, 1] (abduction progress).
  using Curve = bt::AnimationCurve;

  /// Highest level reached by growth (Player_ColliderManager.MassMax's authored value) and the
  /// most levels a size booster may add on top: every level table covers both.
  static constexpr int kMassMax = 10;
  static constexpr int kBoosterLevels = 5;
  static constexpr int kTableLength = kMassMax + kBoosterLevels + 1;

  float Speed = 10.0f;
  float Tilt = 15.0f;
  float StartHight = 25.0f;
  std::vector<float> HightChange;
  std::vector<float> SizeChange;
  std::vector<float> GrowStepProgress;
  std::vector<float> KillReward;
  std::vector<float> CameraScale;
  Curve AbductionPositionCurve;
  Curve AbductionScaleCurve;
  float AbductionSpeed = 1.0f;

  /// Reads data/UFO_Database.json; nullptr plus faults when it breaks a rule.
  static std::unique_ptr<UFO_Database> Load(const bt::Assets& assets, DataFaults& faults);
  /// The same checks on an already parsed document (file names the source in faults).
  static std::unique_ptr<UFO_Database> FromJson(const nlohmann::json& node, const std::string& file,
                                                DataFaults& faults);

  /// The table entry of a level, the last entry beyond the end and the first below 0, so a
  /// level out of the authored range never reads outside a table.
  static float At(const std::vector<float>& table, int level);
};
