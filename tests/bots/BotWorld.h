// A small round for the bots' tests: the saucer world of the ufo tests on a 60 x 60 ground
// with navigation data and a wall (x 10 to 50 at z 36), the bots' tuning with round values,
// the authored AI graph, and bots made by the game's own bot template.
#pragma once

#include <memory>

#include "boosters/BoosterParts.h"
#include "bots/BotDecisionHandler.h"
#include "bots/BotTemplates.h"
#include "bots/GlobalDataManager.h"
#include "data/BotAIGraph.h"
#include "data/BotBrain_Database.h"
#include "data/Bots_Database.h"
#include "platform/assets/Assets.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "ufo/UfoWorld.h"

namespace bottest {

/// Easy, Medium, Hard: speed factors 0.5 / 1 / 1.5, food and prey radius 8, retreat radius 8,
/// retreat distance 12, hunt 3 s, booster radius 8.
inline std::unique_ptr<Bots_Database> TestBots() {
  auto db = std::make_unique<Bots_Database>();
  db->SpeedChangeCoeff = {0.5f, 1.0f, 1.5f};
  db->FoodDetectRadiuses = {8, 8, 8};
  db->PlayerDetectRadiuses = {8, 8, 8};
  db->RetreatRadiuses = {8, 8, 8};
  db->PowerUpDetectRadiuses = {8, 8, 8};
  db->RetreatDistances = {12, 12, 12};
  db->HuntTime = {3, 3, 3};
  db->spawnChances = {{1, 0, 0}};
  db->SpawnChancesForTournament = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  return db;
}

inline BotCheckData CheckOf(BotCheckData::Kind kind, TargetType target, BotSearchLayer layer, ActivityTypes success) {
  BotCheckData c;
  c.Type = kind;
  c.m_targetType = target;
  c.Layers = {layer};
  c.m_ActivitiesToCheck = {ActivityTypes::stay, ActivityTypes::walk, ActivityTypes::chase};
  c.m_OnSuccessActivity = success;
  return c;
}

/// A bot that stays put until a check sends it somewhere: retreat first, then saucers to
/// hunt, boosters, food; every activity goes back to a long stay.
inline std::unique_ptr<BotBrain_Database> TestBrain() {
  auto b = std::make_unique<BotBrain_Database>();
  b->m_startActvity = ActivityTypes::stay;
  b->m_resetTargetTime = 2.0f;
  b->Checks = {CheckOf(BotCheckData::Kind::RetreatCheck, TargetType::food, BotSearchLayer::saucers, ActivityTypes::retreat),
               CheckOf(BotCheckData::Kind::FoodCheck, TargetType::player, BotSearchLayer::saucers, ActivityTypes::hunt),
               CheckOf(BotCheckData::Kind::FoodCheck, TargetType::powerUp, BotSearchLayer::items, ActivityTypes::chase),
               CheckOf(BotCheckData::Kind::FoodCheck, TargetType::food, BotSearchLayer::items, ActivityTypes::chase)};
  b->Stay = b->Walk = b->Chase = b->Hunt = b->Retreat = {ActivityTypes::stay, ActivityTypes::stay};
  b->m_minStayTime = b->m_maxStayTime = 100.0f;
  return b;
}

struct BotWorld : ufotest::UfoWorld {
  std::unique_ptr<BotBrain_Database> brain = TestBrain();

  BotWorld() {
    manager->Bots_Database = TestBots();
    std::vector<std::string> faults;
    manager->BotAI = BotAIGraph::Load(engine.Service<bt::Assets>(), faults);
    bt::NavBuildInput input;
    input.groundMin = {0, 0, 0};
    input.groundMax = {60, 0, 60};
    input.obstacles.push_back({{30, 5, 36}, {20, 5, 0.5f}, bt::Quaternion::Identity()});
    engine.Service<bt::NavigationWorld>().Build(input);
  }

  /// A bot of `mass` placed at `at` on the ground; it lands and starts deciding once the
  /// round runs.
  bt::Entity* Bot(int mass, bt::Vector3 at, BotDifficulty difficulty = BotDifficulty::Easy) {
    BotTemplates::Parts parts = BotTemplates::FromManager(*manager);
    parts.brain = brain.get();
    parts.boosters = &BoosterParts::Instance();
    bt::Entity* e = engine.GetScene().Instantiate(BotTemplates::BotUFO(parts), at, bt::Quaternion::Identity());
    e->GetBehaviour<Player_ColliderManager>()->Mass = mass;
    e->GetBehaviour<AbductedItem>()->SetMass(mass);
    Data(e)->MyBotDifficulty = difficulty;
    return e;
  }
  /// Starts the round and runs until every bot has landed and decides.
  void Land() {
    StartRound();
    RunSeconds(2.0f);
  }

  static BotDecisionHandler* Brain(bt::Entity* bot) { return bot->GetBehaviourInChildren<BotDecisionHandler>(true); }
  static GlobalDataManager* Data(bt::Entity* bot) { return bot->GetBehaviourInChildren<GlobalDataManager>(true); }
  static bt::NavAgent* Agent(bt::Entity* bot) { return bot->GetBehaviour<bt::NavAgent>(); }
  static float Apart(bt::Entity* a, bt::Entity* b) { return (a->Position() - b->Position()).Flat().Magnitude(); }
};

}  // namespace bottest
