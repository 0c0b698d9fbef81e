// The advertisement test screen: a button row that loads and shows an interstitial, one that
// shows a rewarded video (each with a text coloured blue while an advertisement is ready, red
// while not), the mediation debugger and the device information label. `beamtown --ad-test`
// opens it over the game; `--watch-ad` also presses the rewarded button once one is ready.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Scene;
class Text;
}  // namespace bt

namespace TellvanePlatform::Examples::IS {

class ShowInterstitialScript : public bt::Behaviour {
 public:
  void OnStart() override;
  void LoadInterstitial();
  void ShowInterstitial();

 private:
  bt::Ref<bt::Text> m_text;
};

class ShowRewardedVideoScript : public bt::Behaviour {
 public:
  static constexpr const char* REWARDED_INSTANCE_ID = "0";
  void OnStart() override;
  void ShowRewardedVideo();

 private:
  bt::Ref<bt::Text> m_text;
};

class ShowDebuggerScript : public bt::Behaviour {
 public:
  void ShowDebugger();
};

/// Builds the screen on a persistent canvas; `watchAd`: presses the rewarded button once an
/// advertisement is ready, and logs the mixer's level while it plays and after.
void BuildAdTestScreen(bt::Scene& scene, bool watchAd);

}  // namespace TellvanePlatform::Examples::IS
