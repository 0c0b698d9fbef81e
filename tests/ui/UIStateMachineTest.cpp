/*
 * Tests the screen flow from a GameUIState request to the panel the player sees, then the graph
 * loader and the entity pool. A request raised on the hub makes UIManager set an animator trigger;
 * the animator takes it on a later frame, and the new state's behaviours cross-fade the panels
 * held by ScreenList. Because of that delay, tests run time after a request before they read alpha
 * or input flags. The later tests use their own engine, without the fixture.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/WidgetBuilder.h"
#include "ui/Pool.h"
#include "ui/ScreenList.h"
#include "ui/ScreensVisited.h"
#include "ui/SwitchPanels.h"
#include "ui/UIManager.h"
#include "ui/UIRoot.h"

namespace {

constexpr float kDt = 0.05f;

// The UI root with the shipped screen graph and one bare panel per screen of a game scene.
class UIStateMachine : public ::testing::Test {
 protected:
  // The hub exists before the UI root is made, and the root before any panel is registered. The
  // closing frame lets the state machine start, so each test begins under the fade panel.
  UIStateMachine() {
    bt::Scene& scene = engine.GetScene();
    hub = scene.CreateEntity("hub")->AddBehaviour<EventManager>();
    list = UIRoot::Ensure(scene);
    bt::WidgetBuilder ui(scene);
    bt::Entity* canvas = ui.AddCanvas("Screens", 0);
    // The fade screen is left out because the UI root already provides it.
    for (int i = 0; i < ScreenList::kScreenCount; ++i)
      if (i != ScreenList::kFade) list->Register(i, ui.AddPanel(canvas, "screen" + std::to_string(i)));
    hub->OnGameStartedAction.Subscribe(this, [this] {
      // The entry records the order of events: if the Play trigger were already set when the round
      // starts, the text would differ and the test on that order would fail.
      log.push_back(Animator()->IsTriggerSet("Play") ? "started after Play" : "started");
    });
    hub->OnReloadSceneAction.Subscribe(this, [this] { log.push_back("reload"); });
    engine.Frame(kDt);
  }

  bt::Animator* Animator() { return UIManager::Instance()->GetAnimator(); }
  void Request(GameUIState state) { hub->OnGameUIStateChange.Raise(state); }
  void Run(float seconds) { engine.RunSeconds(seconds, kDt); }
  float Alpha(int screen) { return list->Group(screen)->Alpha(); }
  /// The screen a player sees and can press: fully shown and taking input.
  bool Shown(int screen) {
    bt::PanelGroup* g = list->Group(screen);
    return g->Alpha() == 1.0f && g->Interactable() && g->BlocksInput();
  }
  // Not the opposite of Shown: a panel in the middle of a fade is neither. All three values
  // matter, since a transparent panel that still blocks input would swallow presses meant for the
  // one below.
  bool Inert(int screen) {
    bt::PanelGroup* g = list->Group(screen);
    return g->Alpha() == 0.0f && !g->Interactable() && !g->BlocksInput();
  }

  bt::Engine engine;
  EventManager* hub;
  ScreenList* list;
  std::vector<std::string> log;
};

TEST_F(UIStateMachine, FadePanelCoversTheLoadThenTheMenuFadesIn) {
  EXPECT_EQ(Alpha(ScreenList::kFade), 1.0f);
  EXPECT_TRUE(Inert(ScreenList::kMenu)) << "a screen registered under the fade starts hidden";
  Request(GameUIState::menu);
  // Half a second is twice the quarter-second cross-fade, so screens have settled. The other tests
  // use the same wait.
  Run(0.5f);
  EXPECT_TRUE(Shown(ScreenList::kMenu));
  EXPECT_EQ(Alpha(ScreenList::kFade), 0.0f);
  EXPECT_FALSE(list->Group(ScreenList::kFade)->BlocksInput()) << "presses reach the menu";
}

TEST_F(UIStateMachine, PlayStartsTheRoundBeforeItsTriggerAndSwitchesToTheGame) {
  Request(GameUIState::menu);
  Run(0.5f);
  Request(GameUIState::game);
  // Checked before any frame has run, so the round's start must happen inside the request itself.
  EXPECT_EQ(log, std::vector<std::string>{"started"}) << "OnGameStartedAction comes first";
  EXPECT_EQ(UIManager::Instance()->trigger, "Play");
  engine.Frame(kDt);  // the trigger is taken at the next evaluation
  EXPECT_TRUE(Animator()->IsInState("Game"));
  // With the frame above at most 0.15 s of the 0.25 s fade has passed, so the game panel is only
  // partly visible. The further 0.3 s below completes it.
  Run(0.1f);
  EXPECT_GT(Alpha(ScreenList::kGame), 0.0f);
  EXPECT_LT(Alpha(ScreenList::kGame), 1.0f) << "a quarter-second cross-fade";
  EXPECT_FALSE(list->Group(ScreenList::kMenu)->Interactable()) << "the menu takes no press while it fades";
  Run(0.3f);
  EXPECT_TRUE(Shown(ScreenList::kGame));
  EXPECT_EQ(Alpha(ScreenList::kMenu), 0.0f);
}

TEST_F(UIStateMachine, SettingsGoesBackToTheMenu) {
  Request(GameUIState::menu);
  Run(0.5f);
  Request(GameUIState::settings);
  Run(0.5f);
  EXPECT_TRUE(Shown(ScreenList::kSettings));
  EXPECT_EQ(list->lastScreen, ScreenList::kSettings);
  Request(GameUIState::back);
  Run(0.5f);
  EXPECT_TRUE(Shown(ScreenList::kMenu));
  EXPECT_TRUE(Inert(ScreenList::kSettings));
}

TEST_F(UIStateMachine, VisitedScreensAreNamedOnceInTheOrderFirstShown) {
  // The two back requests return to the menu, so it is shown three times in this walk yet appears
  // once in the list, at its first place.
  for (GameUIState state : {GameUIState::menu, GameUIState::settings, GameUIState::back, GameUIState::shop,
                            GameUIState::back, GameUIState::game, GameUIState::endgame}) {
    Request(state);
    Run(0.5f);
  }
  ScreensVisited::Note("missions");  // a window over the end screen
  // The menu is already in the list, so noting it again adds nothing.
  ScreensVisited::Note("menu");
  EXPECT_EQ(ScreensVisited::Names(),
            (std::vector<std::string>{"menu", "settings", "shop", "game", "endgame", "missions"}));
  Request(GameUIState::fade);
  Run(1.5f);
  EXPECT_EQ(ScreensVisited::Names().size(), 6u) << "the fade between rounds is no screen";
  // After clearing, the menu counts as new again although it was listed before.
  ScreensVisited::Clear();
  Request(GameUIState::menu);
  Run(0.5f);
  EXPECT_EQ(ScreensVisited::Names(), std::vector<std::string>{"menu"});
}

TEST_F(UIStateMachine, FadeAsksForTheNextRoundOnceWhenTheFadePanelCoversTheScreen) {
  Request(GameUIState::menu);
  Run(0.5f);
  Request(GameUIState::game);
  Run(0.5f);
  Request(GameUIState::endgame);
  Run(0.5f);
  ASSERT_TRUE(Shown(ScreenList::kEndGame));
  // Drops the "started" entry from entering the game, so only what the fade causes is left to
  // compare.
  log.clear();
  Request(GameUIState::fade);
  // 0.3 s is less than half of the 2/3 s fade. With the 0.7 s further down the total is one
  // second, which is past its end.
  Run(0.3f);
  EXPECT_FALSE(list->Group(ScreenList::kEndGame)->Interactable()) << "collect cannot be pressed twice";
  EXPECT_GT(Alpha(ScreenList::kFade), 0.0f);
  EXPECT_TRUE(log.empty()) << "no reload before the fade has run its 2/3 s";
  Run(0.7f);
  EXPECT_TRUE(Animator()->IsInState("Reload"));
  // The state stays current for many frames here, so a reload raised on each update would fill the
  // log with repeats.
  Run(3.0f);  // however long the switch stays current
  EXPECT_EQ(log, std::vector<std::string>{"reload"});
  EXPECT_EQ(Alpha(ScreenList::kFade), 1.0f) << "the reload happens under the fade panel";
  EXPECT_EQ(list->lastScreen, ScreenList::kFade);
  // The next scene's menu comes out of the fade.
  Request(GameUIState::menu);
  Run(0.5f);
  EXPECT_TRUE(Shown(ScreenList::kMenu));
  EXPECT_EQ(log, std::vector<std::string>{"reload"}) << "entering another state asks for nothing";
}

TEST_F(UIStateMachine, RequestOutsideTheStatesIsIgnoredAndRepeatsNothing) {
  Request(GameUIState::menu);
  Run(0.5f);
  bt::LogCapture capture;
  // A value outside the enumeration is logged and dropped. The stored trigger name keeps the last
  // valid request, "Menu", but the animator must not receive it a second time.
  Request(static_cast<GameUIState>(42));
  EXPECT_TRUE(capture.Contains("no screen request"));
  EXPECT_EQ(UIManager::Instance()->trigger, "Menu");
  EXPECT_FALSE(Animator()->IsTriggerSet("Menu")) << "the last trigger is not set again";
}

TEST_F(UIStateMachine, ScreenOfAGoneSceneReadsAsNone) {
  Request(GameUIState::menu);
  Run(0.5f);
  // The list has to notice that its panel is gone. After the next frame it returns null, where a
  // plain stored pointer would point at a destroyed entity.
  engine.GetScene().Destroy(&list->Group(ScreenList::kSettings)->GetEntity());
  engine.Frame(kDt);
  EXPECT_EQ(list->Group(ScreenList::kSettings), nullptr);
  Request(GameUIState::settings);  // an absent screen: the menu fades out, nothing breaks
  Run(0.5f);
  // The screen number is recorded even without a panel, so the later back request still finds its
  // way from settings to the menu.
  EXPECT_EQ(list->lastScreen, ScreenList::kSettings);
  Request(GameUIState::back);
  Run(0.5f);
  EXPECT_TRUE(Shown(ScreenList::kMenu));
}

// A switch to the screen already shown leaves it shown and pressable.
TEST(SwitchPanelsAlone, SwitchToTheSameScreenEndsShown) {
  bt::Engine engine;
  bt::Entity* root = engine.GetScene().CreateEntity("root");
  auto* list = root->AddBehaviour<ScreenList>();
  bt::WidgetBuilder ui(engine.GetScene());
  // Makes the outgoing and the incoming screen the same panel. Fading it out as the old screen
  // must not win over showing it as the new one.
  list->lastScreen = ScreenList::kMenu;
  list->Register(ScreenList::kMenu, ui.AddPanel(ui.AddCanvas("c", 0), "menu"));
  auto graph = std::make_shared<bt::AnimatorGraph>();
  graph->AddState("Idle");
  int same = graph->AddState("Same");
  graph->AddBehaviour<SwitchPanels>(same, [](SwitchPanels& s) { s.NextN = ScreenList::kMenu; });
  auto* animator = root->AddBehaviour<bt::Animator>();
  animator->SetGraph(graph);
  // The graph has no transition, so the state with the switch is entered directly; "Idle" only
  // gives the animator another state.
  animator->Play("Same");
  engine.RunSeconds(1.0f, kDt);
  bt::PanelGroup* menu = list->Group(ScreenList::kMenu);
  EXPECT_EQ(menu->Alpha(), 1.0f);
  EXPECT_TRUE(menu->Interactable());
}

// The behaviour is JSON text placed into an otherwise valid graph, so the fault can only come from
// that entry. The fault is a part of the message expected first in the list.
struct BadGraph {
  const char* name;
  const char* behaviour;
  const char* fault;
};

class UIGraphFaults : public ::testing::TestWithParam<BadGraph> {};

TEST_P(UIGraphFaults, AreNamedWithTheirEntry) {
  bt::Engine engine;
  std::string pattern = (std::filesystem::temp_directory_path() / "beamtown-uigraph-XXXXXX").string();
  // mkdtemp replaces the six X characters in the given buffer, so it needs writable memory, and
  // the real folder name is in the string only after the call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  std::filesystem::create_directories(dir + "/anim");
  // The pieces join into a graph with one state, "A", that has one behaviour. The temporary stream
  // closes at the end of the statement, so the file is complete before the loader opens it.
  std::ofstream(dir + "/anim/ui.json") << R"({"states": [{"name": "A", "behaviours": [)" << GetParam().behaviour
                                       << "]}]}";
  engine.Service<bt::Assets>().SetRoot(dir);
  std::vector<std::string> faults;
  EXPECT_EQ(UIRoot::LoadGraph(engine.Service<bt::Assets>(), faults), nullptr);
  // An assertion and not an expectation, because the lines below read the first element.
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().find("anim/ui.json"), std::string::npos) << faults.front();
  EXPECT_NE(faults.front().find(GetParam().fault), std::string::npos) << faults.front();
  std::filesystem::remove_all(dir);
}

// The number 7 lies outside the screen range, a fade needs its FadeN, and a TransitionSpeed of 0
// would never finish. A wrong field is named by its path, counted from zero, as in
// "states[0].behaviours[0].NextN".
INSTANTIATE_TEST_SUITE_P(
    Entries, UIGraphFaults,
    ::testing::Values(BadGraph{"ScreenOutOfRange", R"({"type": "SwitchPanels", "NextN": 7})", "states[0].behaviours[0].NextN"},
                      BadGraph{"FadeWithoutScreen", R"({"type": "FadeScreen"})", "FadeN"},
                      BadGraph{"StoppedFade", R"({"type": "FadeScreen", "FadeN": 6, "TransitionSpeed": 0})",
                               "TransitionSpeed"},
                      BadGraph{"UnknownBehaviour", R"({"type": "Spin"})", "unknown state behaviour"}),
    [](const auto& info) { return std::string(info.param.name); });

// No root is set here, so the graph comes from the asset service's default folder.
TEST(UIGraph, ShippedGraphLoads) {
  bt::Engine engine;
  std::vector<std::string> faults;
  EXPECT_NE(UIRoot::LoadGraph(engine.Service<bt::Assets>(), faults), nullptr);
  // The message is evaluated only when the check fails, and then the list has a first element.
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// Carries no behaviour of its own; it gives the pool a component type to look for and return.
struct Pooled : bt::Behaviour {};

TEST(Pool, ReusesAnEntityPutBackWithoutMovingIt) {
  bt::Engine engine;
  bt::Template tmpl{"pooled", [](bt::Entity& e) { e.AddBehaviour<Pooled>(); }};
  bt::Entity* parent = engine.GetScene().CreateEntity("parent");
  // The pool is static, so entities from an earlier engine must not be handed out here. The call
  // at the end empties it again while this engine is still alive.
  Quillon::Utils::Pool::Clear();
  Pooled* first = Quillon::Utils::Pool::Instantiate<Pooled>(engine.GetScene(), tmpl, {1, 2, 3},
                                                            bt::Quaternion::Identity(), parent);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetEntity().Name(), "pooled");
  // The pool knows the name "pooled", so the entity is switched off and kept, not destroyed.
  Quillon::Utils::Pool::Destroy(&first->GetEntity());
  EXPECT_FALSE(first->GetEntity().ActiveSelf());
  // Position and parent differ from the first call on purpose: the reused entity must keep (1, 2,
  // 3) and its old parent, so a caller who needs another place has to set it afterwards.
  Pooled* again = Quillon::Utils::Pool::Instantiate<Pooled>(engine.GetScene(), tmpl, {9, 9, 9},
                                                            bt::Quaternion::Identity(), nullptr);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->GetEntity().ActiveSelf());
  EXPECT_EQ(again->GetEntity().Position(), bt::Vector3(1, 2, 3)) << "the arguments are not applied to a reused one";
  EXPECT_EQ(again->GetEntity().Parent(), parent);
  bt::Entity* stranger = engine.GetScene().CreateEntity("stranger");
  bt::Ref<bt::Entity> ref(stranger);
  Quillon::Utils::Pool::Destroy(stranger);  // no pool has its name: destroyed
  // The frame lets the destruction take effect before the reference is checked.
  engine.Frame(kDt);
  EXPECT_FALSE(ref);
  Quillon::Utils::Pool::Clear();
}

}  // namespace
