// Schedules the game's local notifications: at its first start and on every pause, resume and
// quit of the application it cancels them all and schedules its two lists again, so delays
// always count from the player's last moment in the game.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "data/NotRepeatableNotification.h"
#include "data/RepeatableNotification.h"

namespace bt {
class Scene;
}

class Notifications_Database;

class SetupNotifications : public bt::Behaviour {
 public:
  struct ChannelSetupStructure {
    std::string id = "game_channel_id";
    std::string name = "Game Channel";
    int importance = 3;
    std::string description = "Generic notifications";
  };

  std::vector<ChannelSetupStructure> androidNotificationChannels;
  std::vector<TellvanePlatform::Examples::NotRepeatableNotification> notRepeatableNotifications;
  std::vector<RepeatableNotification> repeatableNotifications;
  /// Replaces "{ProductName}" in titles.
  std::string ProductName = "Beamtown";

  /// A persistent entity with the authored lists, scheduling through the engine's notifications.
  static SetupNotifications* Create(bt::Scene& scene, const Notifications_Database& data,
                                    const std::string& productName);

  void OnStart() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  virtual void Setup();
  std::string GetTitle(const std::string& title) const;
  /// Appends a channel record with the initial values.
  void AddChannel() { androidNotificationChannels.emplace_back(); }

 private:
  // Text draws come from their own generator so that rescheduling on a focus change never moves
  // the game's one generator (and with it a round).
  bt::Random m_textRandom{0x6e6f7469};
};
