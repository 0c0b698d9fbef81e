#include "services/AppIntegration.h"

#include "core/SingleInstance.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/services/GameServices.h"

namespace Ravelin {

void AppIntegration::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
  bt::GameServices& services = GetEngine().Service<bt::GameServices>();
  // The result is not used: a failed silent sign-in leaves the player signed out, and the
  // leaderboard button signs in with a prompt.
  if (!services.IsSignedIn()) services.SignIn(false);
}

void AppIntegration::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace Ravelin
