/*
 * Keeps a saucer's level and score and turns points into growth. Grow(float) adds points,
 * announces them for the player and raises Mass at the target; the Growing routine then eases
 * height, size and, for the player, the camera towards the new level's values from UFO_Database.
 * SyncItemMass copies the level to the saucer's own AbductedItem, by which rival beams judge it.
 * The pop-ups come from a small pool kept here and are destroyed with the saucer.
 */
#include "ufo/Player_ColliderManager.h"

#include "core/EventManager.h"
#include "data/UFO_Database.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "ufo/CollectAnoncer.h"
#include "ufo/Player_Input.h"
#include "ufo/Player_Move.h"
#include "ufo/UFO_Feedback.h"
#include "ufo/UFO_Logic.h"
#include "world/AbductedItem.h"

void Player_ColliderManager::OnStart() {
  if (!Data) {
    bt::Log::Error("Player_ColliderManager on {} has no UFO_Database", GetEntity().Name());
    return;
  }
  m_pm = GetEntity().GetBehaviour<Player_Move>();
  m_growProgressTarget = UFO_Database::At(Data->GrowStepProgress, Mass);
  if (auto* pm = m_pm.Get()) pm->SetFlyHight(UFO_Database::At(Data->HightChange, Mass));
  _isBot = GetEntity().GetBehaviour<Player_Input>() == nullptr;
  // With the same level at both ends, the routine holds a fresh saucer at its level's height and
  // size instead of easing.
  StartRoutine(Growing(kGrowTime, Mass, Mass));
  SyncItemMass();
  if (auto* hub = EventManager::Instance()) {
    hub->OnEndGameAction.Subscribe(this, &Player_ColliderManager::StopShowAnoncer);
    m_subscribed = true;
    hub->OnUFOSpawnAction.Raise(this);
  }
}

::CollectAnoncer* Player_ColliderManager::FreeAnoncer() {
  // A switched-off pop-up is a free one, as DestroyGO leaves it. References to destroyed pop-ups
  // are dropped only when a new one is added.
  for (auto& ref : m_anoncers)
    if (::CollectAnoncer* a = ref.Get(); a && !a->GetEntity().ActiveSelf()) return a;
  if (!CollectAnoncer.build) return nullptr;
  bt::Entity* popup = GetScene().Instantiate(CollectAnoncer);
  auto* a = popup ? popup->GetBehaviour<::CollectAnoncer>() : nullptr;
  if (!a) return nullptr;
  a->Pooled = true;
  std::erase_if(m_anoncers, [](const bt::Ref<::CollectAnoncer>& ref) { return !ref; });
  m_anoncers.emplace_back(a);
  return a;
}

void Player_ColliderManager::OnDestroy() {
  StopAllRoutines();
  for (auto& ref : m_anoncers)
    if (::CollectAnoncer* a = ref.Get()) GetScene().Destroy(&a->GetEntity());
  m_anoncers.clear();
  auto* hub = EventManager::Instance();
  if (!hub) return;
  if (m_subscribed) hub->OnEndGameAction.Unsubscribe(this, &Player_ColliderManager::StopShowAnoncer);
  hub->OnUFODestroyAction.Raise(this);
}

void Player_ColliderManager::StopShowAnoncer() { ScoreAnoncerCanShow = false; }

void Player_ColliderManager::SyncItemMass() {
  if (auto* item = GetEntity().GetBehaviour<AbductedItem>()) item->SetMass(Mass);
}

void Player_ColliderManager::Grow(float points) {
  if (!Enabled() || !Data) return;
  // AddingScore comes on top of every grant. Progress keeps fractions while the score cuts them:
  // 2.75 points with an AddingScore of 1 give 3.75 progress but 3 score.
  float sum = static_cast<float>(AddingScore) + points;
  m_growProgress += sum;
  m_score += static_cast<int>(sum);
  if (!_isBot) ShowAnoncer();
  // At most one level is gained per call, however many points come in.
  if (m_growProgress >= m_growProgressTarget && Mass < MassMax) {
    Mass += 1;
    SyncItemMass();
    m_growProgress = 0.0f;  // points beyond the target are dropped
    m_growProgressTarget = UFO_Database::At(Data->GrowStepProgress, Mass);
    StartRoutine(Growing(kGrowTime, Mass - 1, Mass));
    if (!_isBot) {
      UFO_Feedback::PlaySFX("Grow");
      if (bt::ParticleSystem* burst = LevelUpBurst.Get()) burst->Play();
      if (auto* hub = EventManager::Instance()) hub->OnPlayerGrowAction.Raise(Mass);
    }
  }
}

void Player_ColliderManager::Grow(bool active, int size) {
  int next = active ? Mass + size : Mass - size;
  // The new level counts for the beam at once, while the look takes kGrowTime to follow. Score and
  // progress aren't touched.
  StartRoutine(Growing(kGrowTime, Mass, next));
  Mass = next;
}

bt::Routine Player_ColliderManager::Growing(float timer, int prevMass, int nextMass) {
  if (!Data) co_return;
  float e = 0.0f;
  bt::Ref<bt::Entity> pivot;
  if (bt::Camera* cam = bt::Camera::Main(GetScene())) pivot = cam->GetEntity().Parent();
  const UFO_Database& d = *Data;
  while (e <= timer) {
    float f = e / timer;
    if (auto* pm = m_pm.Get())
      pm->SetFlyHight(bt::Mathf::Lerp(UFO_Database::At(d.HightChange, prevMass), UFO_Database::At(d.HightChange, nextMass), f));
    // Halfway between sizes 1 and 1.4 the scale is 1.2.
    float size = bt::Mathf::Lerp(UFO_Database::At(d.SizeChange, prevMass), UFO_Database::At(d.SizeChange, nextMass), f);
    GetEntity().SetLocalScale(bt::Vector3::One() * size);
    if (!_isBot)
      if (bt::Entity* p = pivot.Get()) {
        float cam = bt::Mathf::Lerp(UFO_Database::At(d.CameraScale, prevMass), UFO_Database::At(d.CameraScale, nextMass), f);
        p->SetLocalScale(bt::Vector3::One() * cam);
      }
    e += GetTime().DeltaTime();
    co_await bt::WaitFrame{};
  }
}

void Player_ColliderManager::ShowAnoncer() {
  // Points earned during the pause are gathered: after a pop-up at score 13, gains of 4 and 5 in
  // the pause and 2 after it show as +11.
  if (!(ScoreStart < m_score && ScoreAnoncerCanShow)) return;
  bt::Camera* cam = bt::Camera::Main(GetScene());
  if (auto* a = FreeAnoncer()) {
    a->Score = m_score - ScoreStart;
    bt::Vector3 at = GetEntity().Position() + bt::Vector3{0.0f, static_cast<float>(Mass) * 1.5f, 0.0f};
    if (cam) a->SetScreenPosition(cam->WorldToScreenPoint(at));
    if (auto* model = GetEntity().GetBehaviourInChildren<UFO_Logic>()) a->TextColor = model->LightColor;
    // A new pop-up starts showing with its first frame; one taken again starts now.
    if (!a->GetEntity().ActiveSelf()) {
      // Play builds its text and colour from Score and TextColor, so both are set before it.
      a->GetEntity().SetActive(true);
      a->Play();
    }
  }
  ScoreAnoncerCanShow = false;
  ScoreStart = m_score;
  Invoke("AnoncerTimer", kAnoncerPause, [this] { ScoreAnoncerCanShow = true; });
}
