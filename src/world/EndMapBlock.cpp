#include "world/EndMapBlock.h"

#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kBodyLifetime = 0.25f;
constexpr float kBehaviourLifetime = 0.3f;
}  // namespace

void EndMapBlock::OnStart() { StartRoutine(Settle()); }

bt::Routine EndMapBlock::Settle() {
  co_await bt::WaitSeconds{kBodyLifetime};
  if (auto* body = GetEntity().GetBehaviour<bt::Rigidbody>()) GetScene().Destroy(body);
  GetScene().Destroy(this, kBehaviourLifetime);
}

void EndMapBlock::OnCollisionEnter(const bt::Collision& /*collision*/) { GetScene().Destroy(&GetEntity()); }
