#include "ufo/CameraRoot.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/SingleInstance.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "ufo/Player_ColliderManager.h"
#include "world/BuildingCollider.h"

void CameraRoot::OnCreate() {
  GetScene().MarkPersistent(&GetEntity());
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
}

void CameraRoot::OnStart() {
  if (s_instance != this) return;
  if (auto* hub = EventManager::Instance()) {
    hub->OnUpdate.Subscribe(this, &CameraRoot::SelfUpdate);
    hub->OnGameStartedAction.Subscribe(this, &CameraRoot::CameraDown);
    hub->OnSceneLoadedAction.Subscribe(this, &CameraRoot::CameraUp);
    hub->OnUFOSpawnAction.Subscribe(this, &CameraRoot::OnSaucerSpawn);
    hub->OnUFODestroyAction.Subscribe(this, &CameraRoot::OnSaucerDestroy);
    m_subscribed = true;
  }
  CameraUp();
}

void CameraRoot::OnDestroy() {
  if (m_subscribed)
    if (auto* hub = EventManager::Instance()) {
      hub->OnUpdate.Unsubscribe(this, &CameraRoot::SelfUpdate);
      hub->OnGameStartedAction.Unsubscribe(this, &CameraRoot::CameraDown);
      hub->OnSceneLoadedAction.Unsubscribe(this, &CameraRoot::CameraUp);
      hub->OnUFOSpawnAction.Unsubscribe(this, &CameraRoot::OnSaucerSpawn);
      hub->OnUFODestroyAction.Unsubscribe(this, &CameraRoot::OnSaucerDestroy);
    }
  if (s_instance == this) s_instance = nullptr;
}

void CameraRoot::CameraUp() {
  StopAllRoutines();
  StartRoutine(ChangeFOV(MenuFOV, 1.0f));
}

void CameraRoot::CameraDown() {
  StopAllRoutines();
  StartRoutine(ChangeFOV(StandartFOV, 2.0f));
}

// `k` falls from 1 to 0 at `rate` per second and blends from the current field of view, so a fade
// that cuts off another does not jump. From 65 to 50 at rate 2 the view is at 57.5 after a quarter
// of a second.
bt::Routine CameraRoot::ChangeFOV(float target, float rate) {
  bt::Camera* cam = Camera.Get();
  if (!cam) co_return;
  float k = 1.0f;
  float start = cam->FieldOfView();
  while (k > 0.0f) {
    // The camera may be destroyed while the routine waits, so the reference is resolved again each
    // frame.
    if (!(cam = Camera.Get())) co_return;
    cam->SetFieldOfView(target + (start - target) * k);
    k -= GetTime().DeltaTime() * rate;
    co_await bt::WaitFrame{};
  }
}

float CameraRoot::PullBackFor(float aspect) {
  if (aspect <= 0.0f || aspect >= kLandscapeAspect) return 1.0f;
  return std::min(std::sqrt(kLandscapeAspect / aspect), kMaxPullBack);
}

void CameraRoot::Shake(float strength) { m_shake = std::min(1.0f, m_shake + std::max(0.0f, strength)); }

// The camera keeps its authored angle; only its distance from the pivot changes, and a shake
// moves it across its view. The ease runs on real time so a window turned upright while paused
// settles too.
void CameraRoot::PlaceCamera() {
  bt::Camera* cam = Camera.Get();
  if (!cam) return;
  bt::Entity& camEntity = cam->GetEntity();
  const float want = PullBackFor(cam->Aspect());
  if (m_fitted.Get() != cam) {
    m_fitted = cam;
    m_cameraPlace = camEntity.LocalPosition();
    m_pullBack = want;
  } else {
    const float dt = GetTime().UnscaledDeltaTime();
    m_pullBack = want + (m_pullBack - want) * bt::Mathf::Exp(-dt / kShapeEase);
    if (std::fabs(m_pullBack - want) < 2e-3f) m_pullBack = want;  // the last step, too small to see
  }
  bt::Vector3 place = m_cameraPlace * m_pullBack;
  if (m_shake > 0.0f) {
    const float dt = GetTime().UnscaledDeltaTime();
    m_shakeTime += dt;
    // Two unrelated frequencies per axis read as a tremor rather than a swing; each axis reaches
    // 1.5 of its own units, so together they stay within `reach`.
    const float t = m_shakeTime, reach = kShakeAmplitude * m_shake * m_shake;
    const float unit = reach / (1.5f * std::sqrt(2.0f));
    const bt::Vector3 across{(bt::Mathf::Sin(t * 47.0f) + 0.5f * bt::Mathf::Sin(t * 83.0f)) * unit, 0.0f, 0.0f};
    const bt::Vector3 up{0.0f, (bt::Mathf::Sin(t * 59.0f + 1.3f) + 0.5f * bt::Mathf::Sin(t * 97.0f)) * unit, 0.0f};
    place += camEntity.LocalRotation() * (across + up);
    m_shake = std::max(0.0f, m_shake - kShakeDecay * dt);
  }
  if (camEntity.LocalPosition() != place) camEntity.SetLocalPosition(place);
}

void CameraRoot::SelfUpdate() {
  PlaceCamera();
  bt::Entity* target = Target.Get();
  if (!target) return;
  SeeThroughCheck();
  bt::Vector3 t = target->Position();
  GetEntity().SetPosition({t.x, 0.0f, t.z});
  if (bt::Camera* cam = Camera.Get()) cam->SetDrawnWith(target);
  pos = GetEntity().Position();
  if (auto* hub = EventManager::Instance()) hub->OnCameraRootMove.Raise();
}

void CameraRoot::OnSaucerSpawn(Player_ColliderManager* saucer) {
  if (saucer) m_saucers.emplace_back(saucer);
}

void CameraRoot::OnSaucerDestroy(Player_ColliderManager* saucer) {
  std::erase_if(m_saucers, [saucer](const bt::Ref<Player_ColliderManager>& s) { return !s || s.Get() == saucer; });
}

namespace {
bool Holds(const std::vector<bt::Ref<BuildingCollider>>& list, const BuildingCollider* b) {
  return std::any_of(list.begin(), list.end(), [b](const bt::Ref<BuildingCollider>& r) { return r.Get() == b; });
}
}  // namespace

// Every building between the camera and a saucer in view fades to see-through; those no longer
// in front of one fade back. The target (the player's saucer) is looked at first.
void CameraRoot::SeeThroughCheck() {
  bt::Camera* cam = Camera.Get();
  bt::Entity* target = Target.Get();
  if (!cam || !target) return;
  m_inFront.clear();
  FindBuildingsInFrontOf(*target, *cam);
  for (const bt::Ref<Player_ColliderManager>& saucer : m_saucers)
    if (bt::Entity* e = saucer ? &saucer->GetEntity() : nullptr; e && e != target && e->ActiveInHierarchy())
      FindBuildingsInFrontOf(*e, *cam);
  for (const bt::Ref<BuildingCollider>& was : m_seeThrough)
    if (BuildingCollider* b = was.Get(); b && !Holds(m_inFront, b)) b->ChangeMat(false);
  for (const bt::Ref<BuildingCollider>& now : m_inFront)
    if (BuildingCollider* b = now.Get()) b->ChangeMat(true);
  std::swap(m_seeThrough, m_inFront);
}

// Rays from the camera to the saucer's middle and to four points of its rim: a building that
// hides only a part of it is in front of it too. Trigger volumes (a laser's range, respawn
// points) are not in the way of the view.
void CameraRoot::FindBuildingsInFrontOf(bt::Entity& saucer, const bt::Camera& cam) {
  const bt::Vector3 from = cam.GetEntity().Position();
  const bt::Vector3 at = saucer.Position();
  const bt::Vector3 onScreen = cam.WorldToScreenPoint(at);
  if (onScreen.z <= 0.0f || onScreen.x < 0.0f || onScreen.y < 0.0f || onScreen.x > static_cast<float>(cam.PixelWidth()) ||
      onScreen.y > static_cast<float>(cam.PixelHeight()))
    return;
  const auto* body = saucer.GetBehaviour<bt::SphereCollider>();
  const float rim = body ? body->Radius() * saucer.LocalScale().x : 0.0f;
  const bt::Vector3 right = cam.GetEntity().Right() * rim, up = cam.GetEntity().Up() * rim;
  auto& physics = GetEngine().Service<bt::PhysicsWorld>();
  for (bt::Vector3 point : {at, at + right, at - right, at + up, at - up}) {
    const bt::Vector3 way = point - from;
    const float distance = way.Magnitude();
    if (distance <= 0.0f) continue;
    physics.RaycastAll(bt::Ray{from, way / distance}, distance, m_hits, bt::kAllLayers, bt::QueryTriggers::Ignore);
    for (const bt::RaycastHit& hit : m_hits) {
      BuildingCollider* b = hit.collider ? hit.collider->GetEntity().GetBehaviour<BuildingCollider>() : nullptr;
      if (b && !Holds(m_inFront, b)) m_inFront.emplace_back(b);
    }
  }
}
