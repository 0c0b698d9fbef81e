/*
 * Builds the template from which bot saucers are made. BotUFO hands the shared saucer builder a
 * callback that adds the brain: BuildBrain when the parts are complete, PlainBrain otherwise.
 * BuildBrain puts the agent and skin chooser on the saucer's root and the deciding behaviours on a
 * child entity, copying their tuning from the brain database.
 */
#include "bots/BotTemplates.h"

#include "bots/BotChaseActivity.h"
#include "bots/BotDecisionHandler.h"
#include "bots/BotHuntActivity.h"
#include "bots/BotRetreatActivity.h"
#include "bots/BotSelectSkin.h"
#include "bots/BotStayActivity.h"
#include "bots/BotWalkActivity.h"
#include "bots/FoodCheck.h"
#include "bots/GlobalDataManager.h"
#include "bots/RetreatCheck.h"
#include "core/GameManager.h"
#include "data/BotBrain_Database.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "ufo/UFO_SkinModels.h"
#include "ufo/UFO_Templates.h"

namespace BotTemplates {

namespace {

// Joins the layers into one bit mask for the physics query. Any layer other than items selects the
// saucers' layer, and an empty list gives 0.
uint32_t MaskOf(const std::vector<BotSearchLayer>& layers) {
  uint32_t mask = 0;
  for (BotSearchLayer layer : layers)
    mask |= bt::LayerMask::Of(layer == BotSearchLayer::items ? UFO_Templates::kItemLayer : UFO_Templates::kSaucerLayer);
  return mask;
}

// Any kind other than FoodCheck becomes a RetreatCheck, so a new kind needs its own branch here.
// Only the food check has a target type; the remaining fields belong to the common base and are
// set once for both.
void AddCheck(bt::Entity& ai, const BotCheckData& data) {
  AbstractCheck* check = nullptr;
  if (data.Type == BotCheckData::Kind::FoodCheck) {
    auto* food = ai.AddBehaviour<FoodCheck>();
    food->m_targetType = data.m_targetType;
    check = food;
  } else {
    check = ai.AddBehaviour<RetreatCheck>();
  }
  check->m_ActivitiesToCheck = data.m_ActivitiesToCheck;
  check->m_checkCooldown = data.m_checkCooldown;
  check->m_targetMask = MaskOf(data.Layers);
  check->m_OnSuccessActivity = data.m_OnSuccessActivity;
}

// Sets the follow-ups shared by the activities and returns the concrete type, so the caller can go
// on to set tuning that only this activity has.
template <class T>
T* AddActivity(bt::Entity& ai, const BotActivityData& followUps) {
  T* activity = ai.AddBehaviour<T>();
  activity->m_OnSuccessActivity = followUps.m_OnSuccessActivity;
  activity->m_OnFailActivity = followUps.m_OnFailActivity;
  return activity;
}

// Dereferences the brain database unchecked, so it may be called only with complete parts, as
// BotUFO does.
BotDecisionHandler* BuildBrain(bt::Entity& root, const Parts& parts) {
  const BotBrain_Database& brain = *parts.brain;
  // A bot is flown by its agent: physics only reports its contacts.
  if (auto* rb = root.GetBehaviour<bt::Rigidbody>()) rb->SetIsKinematic(true);
  auto* agent = root.AddBehaviour<bt::NavAgent>();
  agent->SetEnabled(false);  // until the bot may fly
  root.AddBehaviour<BotSelectSkin>(parts.skins);

  // The handler looks up the rigidbody, agent and abductable record through its parents, so this
  // entity has to hang below the saucer's root. The handler and the data manager must share one
  // entity, because that lookup does not go to the parents.
  bt::Entity* ai = root.GetScene().CreateEntity("AI", &root);
  auto* animator = ai->AddBehaviour<bt::Animator>();
  animator->SetGraph(parts.graph);
  auto* data = ai->AddBehaviour<GlobalDataManager>();
  auto* handler = ai->AddBehaviour<BotDecisionHandler>();
  data->m_baseUFOdatabase = parts.ufo;
  data->m_botDatabase = parts.bots;
  data->m_AiAnimator = animator;
  data->m_BotDesicionHandler = handler;
  data->m_resetTargetTime = brain.m_resetTargetTime;
  data->SampleRadius = brain.SampleRadius;
  handler->m_startActvity = brain.m_startActvity;
  // RunChecks stops at the first check that succeeds, so the order of this list matters.
  for (const BotCheckData& check : brain.Checks) AddCheck(*ai, check);

  auto* stay = AddActivity<BotStayActivity>(*ai, brain.Stay);
  stay->m_minStayTime = brain.m_minStayTime;
  stay->m_maxStayTime = brain.m_maxStayTime;
  auto* walk = AddActivity<BotWalkActivity>(*ai, brain.Walk);
  walk->m_sampleRadius = brain.m_sampleRadius;
  walk->m_minWalkTime = brain.m_minWalkTime;
  walk->m_maxWalkTime = brain.m_maxWalkTime;
  // Chase, hunt and retreat also take a stall time; walk needs none, as its timer or a blocked
  // step ends it.
  AddActivity<BotChaseActivity>(*ai, brain.Chase)->m_stallTime = brain.StallTime;
  AddActivity<BotHuntActivity>(*ai, brain.Hunt)->m_stallTime = brain.StallTime;
  AddActivity<BotRetreatActivity>(*ai, brain.Retreat)->m_stallTime = brain.StallTime;
  return handler;
}

}  // namespace

// The values follow the field order of Parts, and boosters, the last field, stays null. Apart from
// the graph these are plain pointers, so the manager's databases must outlive the templates built
// from them.
Parts FromManager(GameManager& manager) {
  return {manager.UFO_Database.get(), manager.Bots_Database.get(), manager.BotBrain_Database.get(), manager.BotAI,
          manager.StoreItemsDatabase.get()};
}

SaucerBrain* PlainBrain(bt::Entity& root) { return root.AddBehaviour<BotDecisionHandler>(); }

bt::Template BotUFO(const Parts& parts) {
  // Missing skins or boosters do not make the parts incomplete; the bot still gets its full brain.
  if (!parts.Complete()) {
    bt::Log::Error("BotTemplates: the bots' tuning or AI graph is missing; bots will not move");
    return UFO_Templates::BotSaucer(parts.ufo, UFO_SkinModels::Default(), PlainBrain, parts.boosters);
  }
  // The callback holds its own copy of the parts, since it may run after the caller's are gone;
  // the copy also shares ownership of the graph.
  return UFO_Templates::BotSaucer(
      parts.ufo, UFO_SkinModels::Default(), [parts](bt::Entity& root) { return BuildBrain(root, parts); },
      parts.boosters);
}

}  // namespace BotTemplates
