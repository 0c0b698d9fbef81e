#include "world/EndMapBlock.h"

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kBodyLifetime = 0.25f;
constexpr float kBehaviourLifetime = 0.3f;
/// Share of the box a neighbour must reach into: walls that only touch end to end stay.
constexpr float kOverlapShare = 0.98f;
}  // namespace

void EndMapBlock::OnStart() {
  // Walls laid over each other where two chunks meet go in their first frame, before it is
  // drawn, rather than on the contact of the first physics step. Every wall looks before any
  // goes (the starts of one build run together), so each sees all of its neighbours.
  if (OverlapsAnotherBlock()) {
    RequestTicks(bt::kTickUpdate);
    return;
  }
  StartRoutine(Settle());
}

void EndMapBlock::Update() {
  RequestTicks(bt::kTickNone);
  GetScene().Destroy(&GetEntity());
}

bool EndMapBlock::OverlapsAnotherBlock() {
  auto* box = GetEntity().GetBehaviour<bt::BoxCollider>();
  if (!box || !box->IsActiveAndEnabled()) return false;
  const bt::WorldShape shape = box->ComputeWorldShape();
  auto& physics = GetEngine().Service<bt::PhysicsWorld>();
  for (bt::Collider* c : physics.OverlapBox(shape.center, shape.half * kOverlapShare, GetEntity().Rotation(),
                                            bt::kAllLayers, bt::QueryTriggers::Ignore)) {
    bt::Entity& other = c->GetEntity();
    if (&other != &GetEntity() && other.GetBehaviour<EndMapBlock>()) return true;
  }
  return false;
}

bt::Routine EndMapBlock::Settle() {
  co_await bt::WaitSeconds{kBodyLifetime};
  if (auto* body = GetEntity().GetBehaviour<bt::Rigidbody>()) GetScene().Destroy(body);
  GetScene().Destroy(this, kBehaviourLifetime);
}

void EndMapBlock::OnCollisionEnter(const bt::Collision& /*collision*/) { GetScene().Destroy(&GetEntity()); }
