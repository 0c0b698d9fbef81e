// Figures for the UI and animation services: the draw list and a press over a menu-sized
// widget tree, rich-text parsing of text full of '<', and a frame's evaluation of many animators.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace {

// `panels` full-screen panels, each with 10 buttons of an image and a label: 20 graphics per
// panel plus its background.
void BuildMenu(bt::Engine& engine, int panels) {
  // The same size as the canvas's reference resolution, so width and height both have a ratio of
  // 1.
  engine.Service<bt::Input>().SetScreenSize(1080, 1920);
  bt::Scene& scene = engine.GetScene();
  bt::Entity* root = scene.CreateEntity("Canvas");
  root->AddBehaviour<bt::Canvas>()->SetReferenceResolution({1080, 1920}, 0.5f);
  for (int p = 0; p < panels; ++p) {
    bt::Entity* panel = scene.CreateEntity("Panel", root);
    auto* rt = panel->AddBehaviour<bt::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    panel->AddBehaviour<bt::UIImage>()->SetColor({0, 0, 0, 0.3f});
    // Just the last panel created blocks input; with one panel, it is that one.
    panel->AddBehaviour<bt::PanelGroup>()->SetBlocksInput(p == panels - 1);
    for (int b = 0; b < 10; ++b) {
      bt::Entity* button = scene.CreateEntity("Button", panel);
      auto* brt = button->AddBehaviour<bt::RectTransform>();
      // Offsets run from -800 to 640. Buttons 120 high at steps of 160 leave gaps of 40, and
      // button 5 gets offset 0.
      brt->SetAnchoredPosition({0, -800.0f + 160.0f * static_cast<float>(b)});
      brt->SetSizeDelta({600, 120});
      button->AddBehaviour<bt::UIImage>("icons/ui/rounded");
      button->AddBehaviour<bt::Button>();
      bt::Entity* label = scene.CreateEntity("Label", button);
      auto* lrt = label->AddBehaviour<bt::RectTransform>();
      lrt->SetAnchors({0, 0}, {1, 1});
      lrt->SetSizeDelta({-20, -20});
      auto* text = label->AddBehaviour<bt::Text>("<b>PLAY</b> now");
      text->SetBestFit(true);
    }
  }
}

// Text of `n` '<' and one '>' at the end (no tag in it): the time per character stays flat
// as n grows when parsing is linear.
void BM_ParseRichTextOfAngles(benchmark::State& state) {
  const std::string text = std::string(static_cast<size_t>(state.range(0)), '<') + ">";
  for (auto _ : state) benchmark::DoNotOptimize(bt::Text::ParseRichText(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseRichTextOfAngles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

// The menu is built before the loop and no engine frame is run, so the time is that of
// BuildDrawList. The item count is assigned, not summed, and so stands for a single list.
void BM_UIDrawList(benchmark::State& state) {
  bt::Engine engine;
  BuildMenu(engine, static_cast<int>(state.range(0)));
  auto& ui = engine.Service<bt::UISystem>();
  size_t items = 0;
  for (auto _ : state) items = ui.BuildDrawList().size();
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_UIDrawList)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_UIPressFrame(benchmark::State& state) {
  bt::Engine engine;
  BuildMenu(engine, static_cast<int>(state.range(0)));
  auto& input = engine.Service<bt::Input>();
  // Requested before the loop, so that any work of the first request stays out of the timing.
  engine.Service<bt::UISystem>();
  for (auto _ : state) {
    // Press and release are each followed by a frame of their own, so the reported time covers two
    // frames. The point is the middle of the 1080 x 1920 screen, and both events use it.
    input.FeedPointerDown(0, {540, 960});
    engine.Frame(1.0f / 60);
    input.FeedPointerUp(0, {540, 960});
    engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_UIPressFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// A bot-like graph: six activity states with state behaviours, triggers from any state.
class Counter : public bt::StateBehaviour {
 public:
  int updates = 0;
  // Does no more than an increment, so the figure reflects the cost of running the animators and
  // calling their behaviours, not of activity logic.
  void OnStateUpdate(bt::Animator&, const bt::AnimatorStateInfo&) override { ++updates; }
};

void BM_AnimatorsFrame(benchmark::State& state) {
  auto graph = std::make_shared<bt::AnimatorGraph>();
  const char* names[] = {"Stay", "Walk", "Chase", "Hunt", "Retreat", "Inactive"};
  // A trigger and a state share each name: setting "Hunt" is the condition of the transition into
  // the "Hunt" state from any state. A name missing from either loop would break that pairing.
  for (const char* n : names) graph->AddTrigger(n);
  for (const char* n : names) {
    int s = graph->AddState(n);
    graph->AddBehaviour<Counter>(s);
    graph->AddTransition(bt::AnimatorGraph::kAnyState, s).If(n);
  }
  bt::Engine engine;
  std::vector<bt::Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto* a = engine.GetScene().CreateEntity("Bot")->AddBehaviour<bt::Animator>();
    // All animators share one graph, so its construction cost and its size do not grow with the
    // bot count.
    a->SetGraph(graph);
    animators.push_back(a);
  }
  int frame = 0;
  // The index offsets the frame, so with 60 bots two switch in each frame. Bot 0 is set to "Stay"
  // at frame 0 and "Walk" at frame 30; bot 1 gets "Walk" at frame 29 and "Chase" at frame 59. The
  // modulo 5 leaves "Inactive" out of the rotation.
  for (auto _ : state) {
    // Every bot switches activity every 30 frames, spread over the frames.
    for (size_t i = 0; i < animators.size(); ++i)
      if ((frame + static_cast<int>(i)) % 30 == 0) animators[i]->SetTrigger(names[(frame / 30 + i) % 5]);
    engine.Frame(1.0f / 60);
    ++frame;
  }
}
BENCHMARK(BM_AnimatorsFrame)->Arg(60)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
