// Silent sign-in to the game services at start; the first one created stays, later ones go.
#pragma once

#include "platform/core/Behaviour.h"

namespace Ravelin {

class AppIntegration : public bt::Behaviour {
 public:
  static AppIntegration* Instance() { return s_instance; }
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline AppIntegration* s_instance = nullptr;
};

}  // namespace Ravelin
