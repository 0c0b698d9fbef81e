#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace {

// Services are built from the engine alone: the journal of the running test is reached here.
std::vector<std::string>* g_steps = nullptr;

class EarlyService : public bt::EngineService {
 public:
  using EngineService::EngineService;
  int Order() const override { return -10; }
  void OnRender() override { g_steps->push_back("early"); }
};

// Creates a service that steps before it from inside its own step, as a renderer that asks for
// the UI on its first frame.
class LateService : public bt::EngineService {
 public:
  using EngineService::EngineService;
  int Order() const override { return 10; }
  void OnRender() override {
    g_steps->push_back("late");
    GetEngine().Service<EarlyService>();
  }
};

TEST(EngineServices, ServiceCreatedDuringAStepNeitherRepeatsNorSkipsAnother) {
  std::vector<std::string> steps;
  g_steps = &steps;
  {
    bt::Engine engine;
    engine.Service<LateService>();
    engine.Frame(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"late"})) << "the new one steps from the next step on";
    steps.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"early", "late"}));
  }
  g_steps = nullptr;
}

}  // namespace
