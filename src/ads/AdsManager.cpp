#include "ads/AdsManager.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace Ravelin {

void AdsManager::OnCreate() {
  if (s_instance && s_instance != this) {
    GetScene().Destroy(&GetEntity());
    return;
  }
  s_instance = this;
}

void AdsManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace Ravelin
