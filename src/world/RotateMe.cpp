/*
 * Fixes a world-space pivot once at start and turns the entity about it every tick; the pivot does
 * not follow a prop that is moved later.
 */
#include "world/RotateMe.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "world/PropMotion.h"

void RotateMe::OnStart() {
  std::vector<bt::Renderer*> renderers = GetEntity().GetBehavioursInChildren<bt::Renderer>(true);
  if (renderers.empty()) return;  // no pivot without a model; such props are not authored
  bt::Vector3 sum;
  for (bt::Renderer* r : renderers) sum += r->WorldBounds().center;
  // A plain mean: a small model counts as much as a large one.
  center_to_ratate = sum / static_cast<float>(renderers.size());
}

void RotateMe::Update() {
  float dt = GetTime().DeltaTime();
  PropMotion::RotateAround(GetEntity(), center_to_ratate, bt::Vector3::Up(), 10.0f * dt);
  PropMotion::RotateAround(GetEntity(), center_to_ratate, bt::Vector3::Forward(), 15.0f * dt);
}
