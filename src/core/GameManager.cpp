#include "core/GameManager.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

void GameManager::OnCreate() {
  if (s_instance && s_instance != this) {
    GetScene().Destroy(&GetEntity());
    return;
  }
  s_instance = this;
}

void GameManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}
