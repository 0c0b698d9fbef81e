/*
 * Finds and lifts what lies under a saucer and pays out its effect. SearchRoutine calls Search at
 * each cast, Search filters the colliders and hands items to StartAbduction, and each accepted one
 * gets its own Lift routine, which ends in ApplyPlayerEffect or ApplyBotEffect. A bot's beam
 * searches from OnStart, the player's only after the game-started event. The saucer's level lives
 * in Player_ColliderManager, which decides what may be taken and receives the growth. Respawn
 * undoes for the player's saucer what another beam's Lift did to it.
 */
#include "ufo/Player_AbductionCollider.h"

#include "world/RespawnPoint_Logic.h"
#include "core/EventManager.h"
#include "data/BoosterKinds.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "world/AbductedItem.h"
#include "world/FlashAbducted.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/Player_Move.h"
#include "ufo/SaucerBoosters.h"
#include "ufo/SaucerBrain.h"
#include "ufo/UFO_Feedback.h"
#include "world/Chunks_Generator.h"

namespace {
void CountBooster(Player_ColliderManager* cm, const char* kind) {
  if (cm) ++cm->BoostersByKind[kind];
}

// A saucer without Player_Move counts as flying, so the arrival check in StartAbduction doesn't
// spare it.
MoveState StateOf(const bt::Entity& saucer) {
  Player_Move* move = saucer.GetBehaviour<Player_Move>();
  return move ? move->moveState : MoveState::Fly;
}
}  // namespace

bt::Entity& Player_AbductionCollider::SaucerRoot() const { return GetEntity().Root(); }

void Player_AbductionCollider::OnStart() {
  _playerColliderManager = GetEntity().GetBehaviourInParent<Player_ColliderManager>();
  const UFO_Database* data = FallbackData;
  if (auto* gm = GameManager::Instance())
    if (gm->UFO_Database) data = gm->UFO_Database.get();
  if (data) {
    _abductionPositionCurve = data->AbductionPositionCurve;
    _abductionScaleCurve = data->AbductionScaleCurve;
    _abductionSpeed = data->AbductionSpeed;
  }
  for (bt::Entity* e : GetScene().FindAllWithTag("Respawn")) Respawns.emplace_back(e);
  // Room for what a grown saucer's beam finds, so that searches in the round reuse it.
  _found.reserve(256);
  _taken.reserve(256);
  auto* hub = EventManager::Instance();
  if (hub) hub->OnEndGameAction.Subscribe(this, &Player_AbductionCollider::DestroyMe);
  bt::Entity* parent = GetEntity().Parent();
  _isPlayer = parent && parent->GetBehaviour<Player_Input>();
  if (!_isPlayer) {
    StartRoutine(SearchRoutine());
  } else if (hub) {
    hub->OnGameStartedAction.Subscribe(this, &Player_AbductionCollider::StartEating);
    hub->OnPlayerRespawnAction.Subscribe(this, &Player_AbductionCollider::Respawn);
  }
  m_subscribed = hub != nullptr;
}

void Player_AbductionCollider::OnDestroy() {
  if (!m_subscribed) return;
  // The same three removals run for bots, which never subscribed to the last two, and after
  // StartEating has removed itself, so Unsubscribe has to accept a handler that isn't listed.
  if (auto* hub = EventManager::Instance()) {
    hub->OnEndGameAction.Unsubscribe(this, &Player_AbductionCollider::DestroyMe);
    hub->OnGameStartedAction.Unsubscribe(this, &Player_AbductionCollider::StartEating);
    hub->OnPlayerRespawnAction.Unsubscribe(this, &Player_AbductionCollider::Respawn);
  }
}

// Destroying the beam ends its search and every lift: lifted items stay where they are.
void Player_AbductionCollider::DestroyMe() { GetScene().Destroy(this); }

void Player_AbductionCollider::StartEating() {
  StartRoutine(SearchRoutine());
  // One-shot: a second game-started event would otherwise add another SearchRoutine and double the
  // cadence.
  if (auto* hub = EventManager::Instance())
    hub->OnGameStartedAction.Unsubscribe(this, &Player_AbductionCollider::StartEating);
}

bt::Routine Player_AbductionCollider::SearchRoutine() {
  while (true) {
    co_await bt::WaitSeconds{_timeToCast};
    Search();
  }
}

void Player_AbductionCollider::Search() {
  Player_ColliderManager* cm = _playerColliderManager.Get();
  if (!cm) return;
  // The capsule reaches from the ground at y = 0 up to the beam, and its radius follows the
  // saucer's scale: 2.2 at scale 1, 4.4 at scale 2.
  bt::Vector3 top = GetEntity().Position();
  float radius = _radius * SaucerRoot().LocalScale().x;
  auto& physics = GetEngine().Service<bt::PhysicsWorld>();
  // Kept between searches: a search every cast allocates nothing once they have grown.
  std::vector<bt::Collider*>& found = _found;
  std::vector<bt::Ref<AbductedItem>>& taken = _taken;
  taken.clear();
  physics.OverlapCapsule({top.x, 0.0f, top.z}, top, radius, _layer, bt::QueryTriggers::Collide, found);
  for (bt::Collider* c : found) {
    if (c == _playerColl.Get()) continue;
    AbductedItem* item = c->GetEntity().GetBehaviour<AbductedItem>();
    if (!item || item->IsAbducted()) continue;
    // Strictly smaller only: at level 3 masses 1 and 2 pass, and an equal saucer doesn't. Lifts
    // start after this loop, so a KillReward that raises cm->Mass doesn't change the level by
    // which this search judges its finds.
    if (item->Mass() >= cm->Mass) continue;
    taken.emplace_back(item);
  }
  // An item with several colliders is listed once per collider: it is lifted only once.
  for (auto& ref : taken)
    if (AbductedItem* item = ref.Get(); item && !item->IsAbducted()) StartAbduction(*item);
  taken.clear();
}

void Player_AbductionCollider::StartAbduction(AbductedItem& item) {
  // Not checked for null here: Search, the only caller, has already returned if there is no
  // manager.
  Player_ColliderManager* cm = _playerColliderManager.Get();
  AbductedItemType type = item.AbductedType();
  if (AbductedItem::IsSaucer(type)) {
    // Left before any reward or counter, so a saucer still descending neither takes another nor is
    // taken, and both stay open to later searches.
    if (StateOf(SaucerRoot()) == MoveState::Arrive || StateOf(item.GetEntity()) == MoveState::Arrive) return;
    const UFO_Database* data = cm->Data;
    // Paid as the lift begins, by the victim's mass. For a bot the effect at the end adds its mass
    // as points too; for the player's saucer this is the whole reward.
    if (data) cm->Grow(UFO_Database::At(data->KillReward, item.Mass()));
  }
  if (_isPlayer) {
    // Gems and kills are counted at the start, so they stand even if the item vanishes during the
    // lift; growth and missions wait for the end.
    item.SetIsAbducted(true);
    if (type == AbductedItemType::gem) {
      if (auto* gm = GameManager::Instance()) gm->CollectedGems += 1;
      UFO_Feedback::Vibrate(20);
    } else if (type == AbductedItemType::bot) {
      if (auto* gc = GameController::Instance()) gc->KillCount += 1;
      cm->Kills += 1;
      if (auto* hub = EventManager::Instance()) hub->OnPlayerEatAction.Raise();
      UFO_Feedback::Vibrate(150);
    }
  }
  if (type == AbductedItemType::player) UFO_Feedback::Shake(UFO_Feedback::kTakenShake);
  item.Abduct();
  StartRoutine(Lift(&item, type, item.Mass()));
}

bt::Routine Player_AbductionCollider::Lift(bt::Ref<AbductedItem> item, AbductedItemType type, int mass) {
  bt::Ref<bt::Entity> target = item ? &item->GetEntity() : nullptr;
  if (!target) co_return;
  ++m_lifts;
  float t = 0.0f;
  bt::Vector3 startUp = target->Up();
  bt::Vector3 startPos = target->Position();
  bt::Vector3 startScale = target->LocalScale();
  if (_isPlayer) UFO_Feedback::PlaySFX("Abduction_" + std::to_string(GetRandom().Range(0, 5)));
  if (AbductedItem::IsSaucer(type)) {
    if (type == AbductedItemType::bot)
      if (auto* brain = target->GetBehaviourInChildren<SaucerBrain>(true)) brain->DeactivateBot();
    // Stops the victim's Player_Move and makes its rigidbody kinematic, leaving its place to the
    // loop below. Its manager is disabled too, so Grow ignores points it would still earn.
    if (auto* victim = target->GetBehaviourInChildren<Player_AbductionCollider>(true))
      victim->ActivatePlayerComponents(false);
  }
  while (t < 1.0f) {
    bt::Entity* e = target.Get();
    if (!e) {
      --m_lifts;
      co_return;
    }
    bt::Vector3 beam = GetEntity().Position();
    // The start is fixed but the beam is read each frame, so the item homes in on a moving saucer.
    // At an _abductionSpeed of 2 the lift lasts half a second.
    e->SetPosition(bt::Vector3::Lerp(startPos, beam, _abductionPositionCurve.Evaluate(t)));
    bt::Vector3 toBeam = (beam - e->Position()).Normalized();
    bt::Vector3 up = bt::Vector3::Lerp(startUp, toBeam, t);
    // Adds only the turn from the present up to the wanted one, so the heading isn't reset. An
    // item whose up points straight away from the beam blends to a zero vector at t = 0.5, which
    // has no direction, and the turn is skipped for that frame.
    if (up.SqrMagnitude() > 0.0f) e->SetRotation(bt::Quaternion::FromToRotation(e->Up(), up) * e->Rotation());
    e->SetLocalScale(startScale * _abductionScaleCurve.Evaluate(t));
    t += GetTime().DeltaTime() * _abductionSpeed;
    co_await bt::WaitFrame{};
  }
  --m_lifts;
  if (auto* cm = _playerColliderManager.Get()) ++cm->LiftedByKind[static_cast<size_t>(type)];
  if (_isPlayer) ApplyPlayerEffect(type, mass, target.Get());
  else ApplyBotEffect(type, mass, target.Get());
  // Read again after the effects, whose events may have destroyed it. SaucerTaken comes before
  // Destroy, so its listeners get a live entity.
  bt::Entity* e = target.Get();
  if (!e) co_return;
  if (AbductedItem::IsSaucer(type)) SaucerTaken.Raise(SaucerRoot(), *e);
  if (type == AbductedItemType::player) {
    // The player's saucer stays, switched off, for a possible revive.
    if (auto* victim = e->GetBehaviourInChildren<Player_AbductionCollider>(true)) victim->ActivatePlayerComponents(false);
  } else {
    GetScene().Destroy(e);
  }
}

void Player_AbductionCollider::Mission(MissionType type) {
  if (auto* hub = EventManager::Instance()) hub->OnMissionProgressAction.Raise(type, 1);
}

void Player_AbductionCollider::ApplyPlayerEffect(AbductedItemType type, int mass, bt::Entity* item) {
  UFO_Feedback::Vibrate(10);
  Player_ColliderManager* cm = _playerColliderManager.Get();
  auto grow = [&] {
    if (cm) cm->Grow(static_cast<float>(mass));
  };
  switch (type) {
    case AbductedItemType::simple:
    case AbductedItemType::tree: grow(); break;
    case AbductedItemType::human: Mission(MissionType::kidnape_humans); grow(); break;
    case AbductedItemType::building:
      Mission(MissionType::kidnape_buidings);
      grow();
      UFO_Feedback::Shake(UFO_Feedback::BuildingShake(mass));
      break;
    case AbductedItemType::gem: grow(); Mission(MissionType::kidnape_gems); break;
    case AbductedItemType::bot:
      grow();
      Mission(MissionType::kidnape_players);
      UFO_Feedback::Shake(UFO_Feedback::kBotShake);
      break;
    case AbductedItemType::key:
    case AbductedItemType::destroy_bonus: ApplyBonusEffect(type, item); break;
    case AbductedItemType::speed_bonus: Mission(MissionType::booster_speed); ApplyBonusEffect(type, item); break;
    case AbductedItemType::size_bonus: Mission(MissionType::booster_grow); ApplyBonusEffect(type, item); break;
    case AbductedItemType::player: break;
  }
}

void Player_AbductionCollider::ApplyBotEffect(AbductedItemType type, int mass, bt::Entity* item) {
  switch (type) {
    case AbductedItemType::key:
    case AbductedItemType::speed_bonus:
    case AbductedItemType::size_bonus:
    case AbductedItemType::destroy_bonus: ApplyBonusEffect(type, item); break;
    case AbductedItemType::player:
      // The bot had its KillReward when the lift began; the round controller decides now.
      if (auto* hub = EventManager::Instance()) hub->OnPlayerWasEatedAction.Raise();
      break;
    case AbductedItemType::simple:
    case AbductedItemType::gem:
    case AbductedItemType::human:
    case AbductedItemType::building:
    case AbductedItemType::tree:
    case AbductedItemType::bot:
      if (auto* cm = _playerColliderManager.Get()) cm->Grow(static_cast<float>(mass));
      break;
  }
}

void Player_AbductionCollider::ApplyBonusEffect(AbductedItemType type, bt::Entity* pickUp) {
  // An item type that maps to no booster changes nothing. Otherwise the count, event and sound
  // happen even without Boosters, which alone gives the effect.
  std::optional<BonusType> bonus = BoosterOf(type);
  if (!bonus) return;
  const BoosterKind& kind = BoosterKindOf(*bonus);
  bt::Entity& root = SaucerRoot();
  CountBooster(_playerColliderManager.Get(), kind.ReportName);
  if (_isPlayer)
    if (auto* hub = EventManager::Instance()) hub->OnPlayerEatBonusAction.Raise(*bonus);
  if (Boosters) Boosters->Take(*bonus, root, pickUp, _isPlayer);
  if (kind.TakeSound) UFO_Feedback::PlaySFXByDistance(&root, kind.TakeSound);
}

// When off, the body collider becomes a trigger instead of vanishing, and the movement and the
// manager are disabled. Lift switches a victim off, and Respawn switches the player's saucer on
// again.
void Player_AbductionCollider::ActivatePlayerComponents(bool active) {
  if (auto* body = _playerColl.Get()) body->SetIsTrigger(!active);
  if (auto* rb = GetEntity().GetBehaviourInParent<bt::Rigidbody>()) rb->SetIsKinematic(!active);
  if (bt::Entity* parent = GetEntity().Parent()) {
    if (auto* move = parent->GetBehaviourInParent<Player_Move>()) move->SetEnabled(active);
    if (auto* cm = parent->GetBehaviourInParent<Player_ColliderManager>()) cm->SetEnabled(active);
  }
  if (auto* own = GetEntity().GetBehaviourInParent<bt::Collider>()) own->SetEnabled(Enabled());
}

void Player_AbductionCollider::Respawn() {
  bt::Entity& root = SaucerRoot();
  if (auto* flash = root.GetBehaviourInChildren<FlashAbducted>(true)) flash->ResetMaterials();
  if (Boosters) Boosters->Protect(root, _playerColliderManager.Get());
  std::vector<RespawnPoint_Logic*> points;
  for (auto& r : Respawns)
    if (bt::Entity* e = r.Get())
      if (auto* p = e->GetBehaviour<RespawnPoint_Logic>()) points.push_back(p);
  Player_ColliderManager* cm = _playerColliderManager.Get();
  int level = cm ? cm->Mass : 1;
  Player_Move* move = root.GetBehaviour<Player_Move>();
  bt::Vector3 at = root.Position();
  bool anyFree = false;
  for (auto* p : points) anyFree = anyFree || p->Active;
  // Without a free point the saucer comes back where it is (the map provides enough points).
  if (anyFree) {
    RespawnPoint_Logic* pick = points[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(points.size())))];
    // Draws among all points until one is free, so the loop can end only because anyFree was
    // checked first. Clearing Active then reserves the point.
    while (!pick->Active) {
      ++_respawnTryCount;
      pick = points[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(points.size())))];
    }
    _respawnTryCount = 0;
    pick->Active = false;
    at = Chunks_Generator::SpawnPlace(pick->GetEntity().Position());
  }
  float startHight = move ? move->StartHight() : 0.0f;
  // Height grows with level: a StartHight of 10 at level 3 gives y = 30. While the state is
  // Arrive, StartAbduction refuses to take the saucer.
  root.SetPosition({at.x, startHight * static_cast<float>(level), at.z});
  if (move) move->moveState = MoveState::Arrive;
  // Replaces the scale the lift left behind. IsAbducted is cleared next, since Search would
  // otherwise go on passing the saucer over.
  if (cm && cm->Data) root.SetLocalScale(bt::Vector3::One() * UFO_Database::At(cm->Data->SizeChange, level));
  if (auto* item = root.GetBehaviour<AbductedItem>()) item->SetIsAbducted(false);
  // Comes last, so that movement and physics resume with place, state and size already set.
  ActivatePlayerComponents(true);
}
