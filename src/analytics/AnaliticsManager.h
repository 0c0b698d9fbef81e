// Builds one analytics event per game moment (round start and finish, skin unlock, chest room,
// rating, rank up, missions, boosters, tournament) and hands it to both the product-analytics
// and the metrics service, flushing the metrics buffer after every event.
#pragma once

#include <string>

#include "core/GameAnalytics.h"
#include "core/MissionType.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/core/Behaviour.h"

using AnalyticsValue = bt::AnalyticsValue;
using AnalyticsParams = bt::AnalyticsParams;

class AnaliticsManager : public bt::Behaviour, public GameAnalytics {
 public:
  static AnaliticsManager* instance() { return s_instance; }

  /// Sends event `message` with the parameters `myEvent` to both services and the log.
  void Send(const std::string& message, const AnalyticsParams& myEvent);
  /// Sends an event named `myEvent` without parameters.
  void Send(const std::string& myEvent);

  void SendStartGame() override;
  void SendEndGame(int place, int score, int time, const std::string& result) override;
  void SendSkinUnlock(const std::string& name, const std::string& place) override;
  void SendChestRoomResults(int opened, bool bestReward);
  /// `result`: why the dialog was shown ("new_level"); `stars`: the zero-based chosen star.
  void SendRateUsResults(const std::string& result, int stars);
  void SendRankUp() override;
  void SendMissionComplite(MissionType mission);
  /// The all-missions reward.
  void SendMissionComplite();
  /// `type`: how the menu booster was taken, "gems" or "ads".
  void SendGetBooster(const std::string& type);
  /// An event named `result` ("tournament_reward", "tournament_reset"), without parameters.
  void SendTournamentValue(const std::string& result);
  void SendTournamentEnd() override;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  /// To both services (`params` null: an event without parameters), then the name to the log.
  void Deliver(const std::string& name, const AnalyticsParams* params);

  AnalyticsParams forsend;
  static inline AnaliticsManager* s_instance = nullptr;
};
