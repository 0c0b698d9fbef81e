// A small round for the HUD's tests: the hub, the progression manager with saucer tuning, a
// round controller with a live leaderboard, and bare saucers — a size keeper, the player's
// input on the player's, and a model with a crown — whose scores a test sets directly.
#pragma once

#include <string>
#include <vector>

#include "bots/SpawnPlayers.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "game/GameRoundParts.h"
#include "hud/LeaderboardLogic.h"
#include "platform/core/Engine.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Logic.h"
#include "ufo/UfoWorld.h"

namespace hudtest {

struct HudRound {
  static constexpr float kFrame = 0.05f;

  PrefsScope prefs;
  bt::Engine engine{3};
  EventManager* hub = nullptr;
  GameManager* manager = nullptr;
  GameController* round = nullptr;
  LeaderboardLogic* board = nullptr;
  std::vector<std::vector<LeaderBoardItem>> published;

  HudRound() {
    bt::Scene& s = engine.GetScene();
    hub = s.CreateEntity("Hub")->AddBehaviour<EventManager>();
    manager = s.CreateEntity("GameManager")->AddBehaviour<GameManager>();
    manager->UFO_Database = ufotest::TestDatabase();
    bt::Entity* roundEntity = s.CreateEntity("GameController");
    round = roundEntity->AddBehaviour<GameController>();
    round->Parts = &GameRoundParts::Instance();
    round->spawnPlayers = roundEntity->AddBehaviour<SpawnPlayers>();
    board = s.CreateEntity("Leaderboard", roundEntity)->AddBehaviour<LeaderboardLogic>();
    round->leaderboardLogic = board;
    board->OnLeaderBoardAction.Subscribe(this, [this](const std::vector<LeaderBoardItem>& list) {
      published.push_back(list);
    });
    Run(1);
  }

  /// Starts a two-minute round, as the menu's play button does.
  void StartRound() {
    round->RoundTimeStart = 120.0f;
    hub->OnGameStartedAction.Raise();
  }
  void Run(int frames) { engine.RunFrames(frames, kFrame); }
  /// Long enough for one refresh (0.2 s, then the end of a frame).
  void Refresh() { Run(5); }

  /// A saucer named `name` with `score`; announced to the board in the next frame.
  Player_ColliderManager* Saucer(const std::string& name, int score, bool player = false) {
    bt::Entity* e = engine.GetScene().CreateEntity(name);
    if (player) e->AddBehaviour<Player_Input>();
    auto* cm = e->AddBehaviour<Player_ColliderManager>(manager->UFO_Database.get(), 1);
    cm->MassMax = 1;  // points never change the size level
    bt::Entity* model = engine.GetScene().CreateEntity("Model", e);
    auto* logic = model->AddBehaviour<UFO_Logic>();
    logic->Crown = engine.GetScene().CreateEntity("Crown", model);
    logic->LightColor = bt::Color(0.1f * static_cast<float>(name.size()), 0.5f, 0.9f, 1.0f);
    SetScore(cm, score);
    return cm;
  }
  static void SetScore(Player_ColliderManager* cm, int score) {
    if (score > cm->Score()) cm->Grow(static_cast<float>(score - cm->Score()));
  }
  static bool Crowned(Player_ColliderManager* cm) {
    UFO_Logic* logic = cm->GetEntity().GetBehaviourInChildren<UFO_Logic>();
    return logic && logic->Crown && logic->Crown->ActiveSelf();
  }
  /// The names of the last display list with their places, "1.A 2.B".
  std::string LastList() const {
    std::string out;
    if (published.empty()) return "<none>";
    for (const LeaderBoardItem& item : published.back()) {
      if (!out.empty()) out += ' ';
      out += std::to_string(item.Place);
      out += '.';
      out += item.Name;
    }
    return out;
  }
};

}  // namespace hudtest
