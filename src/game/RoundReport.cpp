/*
 * Gathers the facts of one round and gives them out as a single JSON line. OnCreate notes the
 * clock, level and XP to measure from, Record keeps the screens requested through the hub, and the
 * reload event calls Emit, which raises the result of Line() on OnReport. Much of the line is read
 * from the live singletons at that moment, so Emit has to run while the round's player and
 * controller still exist.
 */
#include "game/RoundReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "boosters/BoosterReport.h"
#include "bots/BotRoundReport.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "game/RoundTimeline.h"
#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ui/ScreensVisited.h"

void RoundReport::OnCreate() {
  s_instance = this;
  m_startTime = GetTime().SinceStart();
  if (GameManager* manager = GameManager::Instance()) {
    m_startLevel = manager->PlayerLevel;
    m_startXp = manager->PlayerXp;
  }
  // At creation: the scene's first request (the menu) comes right after the scene is built.
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameUIStateChange.Subscribe(this, &RoundReport::Record);
    hub->OnReloadSceneAction.Subscribe(this, &RoundReport::Emit);
    m_subscribed = true;
  }
}

void RoundReport::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) {
      hub->OnGameUIStateChange.Unsubscribe(this, &RoundReport::Record);
      hub->OnReloadSceneAction.Unsubscribe(this, &RoundReport::Emit);
    }
  // A report created for the next scene may already hold the slot, and then it must keep it.
  if (s_instance == this) s_instance = nullptr;
}

void RoundReport::Record(GameUIState state) {
  // The round's gems are settled when its end screen is asked for, and cleared by the reload.
  if (state == GameUIState::endgame)
    if (GameManager* manager = GameManager::Instance()) m_gems = manager->CollectedGems;
  const char* name = ::ToString(state);
  // A state without a name is kept as its number, so the order of requests has no gaps.
  m_ui.emplace_back(name && *name ? name : std::to_string(static_cast<int>(state)));
}

int RoundReport::XpGained() const {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->RanksDatabase) return 0;
  const auto& ranks = manager->RanksDatabase->Ranks;
  // PlayerXp starts over with each level, so the difference alone can be negative. The loop adds
  // the XpToNext of every level reached: from level 2 with 80 XP to level 3 with 10 XP, where row
  // 3 holds 100, gives 10 - 80 + 100 = 30.
  long gained = static_cast<long>(manager->PlayerXp) - m_startXp;
  for (int level = m_startLevel + 1; level <= manager->PlayerLevel; ++level)
    if (level >= 0 && level < static_cast<int>(ranks.size())) gained += ranks[static_cast<size_t>(level)].XpToNext;
  return static_cast<int>(gained);
}

std::string RoundReport::Line() const {
  // The ordered type keeps insertion order, so the order of these statements is the order of the
  // fields.
  nlohmann::ordered_json line;
  line["seed"] = GetRandom().BaseSeed();
  // Rounded to hundredths: 12.3456 becomes 12.35.
  line["seconds"] = std::round((GetTime().SinceStart() - m_startTime) * 100.0) / 100.0;
  Player_Input* input = Player_Input::Instance();
  Player_ColliderManager* cm = input ? input->GetEntity().GetBehaviour<Player_ColliderManager>() : nullptr;
  line["level"] = cm ? cm->Mass : 0;
  line["score"] = cm ? cm->Score() : 0;
  line["kills"] = cm ? cm->Kills : 0;
  GameManager* manager = GameManager::Instance();
  // Below 0 means the end screen was never requested, so the running count is used; a settled
  // count of 0 is kept as it is.
  line["gems"] = m_gems >= 0 ? m_gems : (manager ? manager->CollectedGems : 0);
  GameController* gc = GameController::Instance();
  line["result"] = gc && gc->IsGameFinished() ? gc->GameResult : "running";
  line["place"] = gc ? gc->PlayerPlace : 0;  // from the leaderboard at the round's end; 0 while running
  // Made an object from the start, so a round with nothing lifted gives {} and not null. Kinds
  // with a count of 0 get no key.
  nlohmann::ordered_json abducted = nlohmann::ordered_json::object();
  if (cm)
    for (size_t kind = 0; kind < cm->LiftedByKind.size(); ++kind)
      if (int count = cm->LiftedByKind[kind]; count > 0) abducted[::ToString(static_cast<AbductedItemType>(kind))] = count;
  line["abducted"] = abducted;
  BotRoundReport::AddTo(line);
  BoosterReport::AddTo(line, input ? &input->GetEntity() : nullptr);
  RoundTimeline::AddTo(line);
  line["xp"] = XpGained();
  line["player_level"] = manager ? manager->PlayerLevel : 0;
  line["player_xp"] = manager ? manager->PlayerXp : 0;
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  line["gems_total"] = settings ? settings->Gems() : 0;
  line["ui"] = m_ui;
  line["screens"] = ScreensVisited::Names();
  return bt::JsonText(line);
}

void RoundReport::Emit() {
  if (m_emitted) return;
  // Set before the line is raised, so a listener that calls Emit again gets no second line.
  m_emitted = true;
  std::string line = Line();
  // Must follow Line(), which reads these names, and precedes Raise, so that screens shown by a
  // listener count towards the next line.
  ScreensVisited::Clear();
  OnReport.Raise(line);
}
