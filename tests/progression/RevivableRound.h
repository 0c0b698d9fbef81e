// A round controller of a minute with the hub, the player state, the real advertising manager
// over a scripted network and the revive offer: the set-up that the revive and pause tests share.
#pragma once

#include <functional>
#include <memory>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "game/GameRoundParts.h"
#include "platform/core/Engine.h"
#include "progression/RevivePanelTemplate.h"
#include "progression/UI_RevivePanel.h"

struct RevivableRound {
  static constexpr float kFrame = 0.25f;

  /// Creates the hub, the player state, the ads, the round controller and the revive panel;
  /// the caller adds what it needs, then calls Ready(). The ads play on the network `makeNetwork`
  /// makes when one is given, else on the scripted one (`services.network`).
  using NetworkMaker = std::function<std::unique_ptr<bt::AdNetwork>(bt::Engine&)>;
  explicit RevivableRound(const NetworkMaker& makeNetwork = nullptr) {
    bt::Scene& s = engine.GetScene();
    if (makeNetwork) {
      engine.Service<bt::Advertising>().UseNetwork(makeNetwork(engine));
      services.network = nullptr;
    }
    hub = s.CreateEntity("Hub")->AddBehaviour<EventManager>();
    s.CreateEntity("GameManager")->AddBehaviour<GameManager>();
    services.ads->rewardedAdUnitId = "rewarded";
    services.ads->interstitialAdUnitId = "interstitial";
    services.ads->Init();
    round = s.CreateEntity("GameController")->AddBehaviour<GameController>();
    round->Parts = &GameRoundParts::Instance();
    offer = RevivePanelTemplate::BuildRevivePanel(s);
  }
  /// Runs the first frame and sets the round's length.
  void Ready() {
    engine.RunFrames(1, kFrame);
    round->RoundTimeStart = 60.0f;
  }

  PrefsScope prefs;
  bt::Engine engine;
  RoundServices services{engine};
  EventManager* hub = nullptr;
  GameController* round = nullptr;
  UI_RevivePanel* offer = nullptr;
};
