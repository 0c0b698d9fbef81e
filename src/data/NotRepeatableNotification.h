// A one-shot local notification: fires a fixed delay after the player leaves the game.
#pragma once

#include <string>
#include <vector>

namespace bt {
class Random;
}

namespace TellvanePlatform::Examples {

struct NotRepeatableNotification {
  std::string name;
  std::string title = "{ProductName}";
  /// Localisation keys; one is drawn per scheduling [limit: not empty].
  std::vector<std::string> texts;
  int days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  std::string smallIcon = "small";
  std::string largeIcon = "large";
  std::string channelId;

  /// A uniformly drawn entry of `texts`, translated.
  std::string GetRandomText(bt::Random& random) const;
  /// The delay from the moment of scheduling [s].
  double DelaySeconds() const;
};

}  // namespace TellvanePlatform::Examples
