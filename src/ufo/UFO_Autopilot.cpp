#include "ufo/UFO_Autopilot.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "ufo/AbductedItem.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Targeting.h"

void UFO_Autopilot::Update() {
  m_wait -= GetTime().DeltaTime();
  if (m_wait > 0.0f) return;
  m_wait = kRethink;
  auto* input = GetEntity().GetBehaviour<Player_Input>();
  auto* cm = GetEntity().GetBehaviour<Player_ColliderManager>();
  if (!input || !cm || !cm->Enabled()) return;
  bt::Vector3 at = GetEntity().Position().Flat();
  bt::Vector3 heading;
  if (auto* threat = UFO_Targeting::NearestThreat(GetScene(), GetEntity(), cm->Mass, kDangerRange)) {
    heading = at - threat->GetEntity().Position().Flat();
  } else if (auto* prey = UFO_Targeting::NearestPrey(GetScene(), GetEntity(), cm->Mass)) {
    heading = prey->GetEntity().Position().Flat() - at;
  } else {
    heading = at * -1.0f;  // nothing to take: back towards the middle of the ground
  }
  if (heading.SqrMagnitude() > 0.01f) input->SetJoyDirection(heading);
}

std::string UFO_Autopilot::ResultLine(bt::Engine& engine, uint64_t seed) {
  nlohmann::ordered_json line;
  line["seed"] = seed;
  line["seconds"] = std::round(engine.GetTime().SinceStart() * 100.0) / 100.0;
  Player_Input* input = Player_Input::Instance();
  Player_ColliderManager* cm = input ? input->GetEntity().GetBehaviour<Player_ColliderManager>() : nullptr;
  line["level"] = cm ? cm->Mass : 0;
  line["score"] = cm ? cm->Score() : 0;
  line["kills"] = cm ? cm->Kills : 0;
  line["gems"] = GameManager::Instance() ? GameManager::Instance()->CollectedGems : 0;
  GameController* gc = GameController::Instance();
  line["result"] = gc && gc->IsGameFinished() ? gc->GameResult : "running";
  nlohmann::ordered_json abducted = nlohmann::ordered_json::object();
  if (cm)
    for (const auto& [kind, count] : cm->LiftedByKind) abducted[::ToString(kind)] = count;
  line["abducted"] = abducted;
  return line.dump();
}
