/*
 * Moves the camera rig with its target and fades the field of view between menu and play. One
 * instance claims `s_instance` in OnCreate, and OnStart hooks that instance to the hub. The hub's
 * OnUpdate drives SelfUpdate, which checks for a building in the way, moves the rig and then
 * announces the move. Round start and scene load each replace the running fade with a new one
 * through ChangeFOV.
 */
#include "ufo/CameraRoot.h"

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
  // A duplicate that is on its way out must not subscribe, or two rigs would answer the hub.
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
  // A duplicate being destroyed must leave the surviving rig registered.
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

void CameraRoot::SelfUpdate() {
  bt::Entity* target = Target.Get();
  if (!target) return;
  SeeThroughCheck();
  bt::Vector3 t = target->Position();
  GetEntity().SetPosition({t.x, 0.0f, t.z});
  if (bt::Camera* cam = Camera.Get()) cam->SetDrawnWith(target);
  pos = GetEntity().Position();
  // Raised after the move, so that listeners reading `pos` get this frame's position.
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
    // The material is switched only when the building changes, not on each frame it stays in the
    // way.
    if (building == _prevBuildingCollider.Get()) return;
    if (auto* prev = _prevBuildingCollider.Get()) prev->ChangeMat(false);
    building->ChangeMat(true);
    _prevBuildingCollider = building;
  } else if (auto* prev = _prevBuildingCollider.Get()) {
    prev->ChangeMat(false);
    _prevBuildingCollider.Reset();
  }
}
