// Reports to the metrics service only: the advertisement events the advertising manager sends,
// and level and skin events offered to the game. A report made while the metrics SDK has no
// instance is logged as an error and sent nowhere.
#pragma once

#include <string>

#include "analytics/AdTypes.h"
#include "analytics/SkinUnlockTypes.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace Ravelin {

class MetricsEventManager {
 public:
  MetricsEventManager() = delete;

  /// "video_ads_available"; flushes when connected.
  static void AdvAvailable(AdTypes ad_type, AdPlacementTypes placement, AdResultTypes result, bool isHasConnection);
  /// "video_ads_started"; flushes when connected.
  static void AdvStarted(AdTypes ad_type, AdPlacementTypes placement, AdResultTypes result, bool isHasInternet);
  /// "video_ads_watch"; never flushes.
  static void AdvWatch(AdTypes ad_type, AdPlacementTypes placement, AdResultTypes result, bool isHasConnection);
  static void AdvWatch(AdTypes ad_type);
  static void AdvWatch(AdNetworkTypes network);
  static void AdvWatch(AdPlacementTypes placement);
  static void AdvWatch(AdResultTypes result);
  static void AdvWatch(AdTypes ad_type, AdPlacementTypes placement);
  static void AdvWatch(AdTypes ad_type, AdPlacementTypes placement, AdResultTypes result);
  static void AdvWatch(AdTypes ad_type, AdNetworkTypes network, AdPlacementTypes placement, AdResultTypes result);

  /// "level_start"; always flushes, connected or not.
  static void StartLevel(int level);
  /// "level_finish" with one key per argument: "level", "result" ("win"/"lose"), "progress"
  /// (clamped to 0..100), "time" (truncated), "skin_name"; flushes when connected.
  static void FinishLevel(int level);
  static void FinishLevel(bool win);
  static void FinishLevel(const std::string& skinName);
  static void FinishLevel(float time);
  static void FinishLevel(int level, bool win);
  static void FinishLevel(int level, int progress);
  static void FinishLevel(int level, float time);
  static void FinishLevel(int level, const std::string& skinName);
  static void FinishLevel(int level, bool win, float time);
  static void FinishLevel(int level, bool win, int progress);
  static void FinishLevel(int level, bool win, int progress, float time, const std::string& skinName);

  /// "skin_unlock"; flushes when connected.
  static void SkinUnlock(const std::string& skinName);
  static void SkinUnlock(const std::string& skinName, SkinUnlockTypes unclockType);

  /// Flushes the metrics buffer when the device reports internet reachability.
  static void SendBuffer();
  static bool IsConnectionAvailable();

 private:
  enum class Flush { Never, WhenConnected };
  /// Logs the error when there is none.
  static bool HasInstance(const std::string& name);
  static void Report(const std::string& name, const bt::AnalyticsParams& parameters, Flush flush);
};

}  // namespace Ravelin
