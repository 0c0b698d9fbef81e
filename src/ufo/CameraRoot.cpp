#include "ufo/CameraRoot.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "world/BuildingCollider.h"

void CameraRoot::OnCreate() {
  GetScene().MarkPersistent(&GetEntity());
  if (s_instance && s_instance != this) {
    GetScene().Destroy(this);
    return;
  }
  s_instance = this;
}

void CameraRoot::OnStart() {
  if (s_instance != this) return;
  if (auto* hub = EventManager::Instance()) {
    hub->OnUpdate.Subscribe(this, &CameraRoot::SelfUpdate);
    hub->OnGameStartedAction.Subscribe(this, &CameraRoot::CameraDown);
    hub->OnSceneLoadedAction.Subscribe(this, &CameraRoot::CameraUp);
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

bt::Routine CameraRoot::ChangeFOV(float target, float rate) {
  bt::Camera* cam = Camera.Get();
  if (!cam) co_return;
  float k = 1.0f;
  float start = cam->FieldOfView();
  while (k > 0.0f) {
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

// The camera keeps its authored angle; only its distance from the pivot changes. The ease runs
// on real time so a window turned upright while paused settles too.
void CameraRoot::FitScreenShape() {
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
    m_pullBack = want + (m_pullBack - want) * std::exp(-dt / kShapeEase);
    if (std::fabs(m_pullBack - want) < 2e-3f) m_pullBack = want;  // the last step, too small to see
  }
  const bt::Vector3 place = m_cameraPlace * m_pullBack;
  if (camEntity.LocalPosition() != place) camEntity.SetLocalPosition(place);
}

void CameraRoot::SelfUpdate() {
  FitScreenShape();
  bt::Entity* target = Target.Get();
  if (!target) return;
  SeeThroughCheck();
  bt::Vector3 t = target->Position();
  GetEntity().SetPosition({t.x, 0.0f, t.z});
  if (bt::Camera* cam = Camera.Get()) cam->SetDrawnWith(target);
  pos = GetEntity().Position();
  if (auto* hub = EventManager::Instance()) hub->OnCameraRootMove.Raise();
}

void CameraRoot::SeeThroughCheck() {
  bt::Camera* cam = Camera.Get();
  bt::Entity* target = Target.Get();
  if (!cam || !target) return;
  bt::Vector3 from = cam->GetEntity().Position();
  bt::Vector3 dir = (target->Position() - from).Normalized();
  // Trigger volumes (a saucer's laser range, respawn points) are not in the way of the view.
  auto hit = GetEngine().Service<bt::PhysicsWorld>().Raycast(bt::Ray{from, dir}, 1000.0f, bt::kAllLayers,
                                                             bt::QueryTriggers::Ignore);
  if (!hit) return;
  BuildingCollider* building = hit->collider ? hit->collider->GetEntity().GetBehaviour<BuildingCollider>() : nullptr;
  if (building) {
    if (building == _prevBuildingCollider.Get()) return;
    if (auto* prev = _prevBuildingCollider.Get()) prev->ChangeMat(false);
    building->ChangeMat(true);
    _prevBuildingCollider = building;
  } else if (auto* prev = _prevBuildingCollider.Get()) {
    prev->ChangeMat(false);
    _prevBuildingCollider.Reset();
  }
}
