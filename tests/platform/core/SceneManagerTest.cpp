/*
 * Steps an engine by hand and checks how one scene replaces another, either at once or spread over
 * frames. Scenes are registered by name with a callback that fills them, and each test builds its
 * own engine, so no scene or subscription carries over. The held and refused cases rely on frame
 * counts, because a load started asynchronously makes progress as frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Misuse.h"

namespace {

TEST(SceneManager, ReplacingKeepsPersistentEntitiesAndRaisesNotifications) {
  bt::Engine engine;
  std::vector<std::string> events;
  auto& scenes = engine.Scenes();
  scenes.Register("Loading", [](bt::Scene& s) { s.CreateEntity("loading screen"); });
  scenes.Register("GameScene", [](bt::Scene& s) { s.CreateEntity("town"); });
  scenes.SceneLoaded.Subscribe(&events, [&](const std::string& n) { events.push_back("loaded " + n); });
  scenes.SceneUnloaded.Subscribe(&events, [&](const std::string& n) { events.push_back("unloaded " + n); });

  ASSERT_TRUE(scenes.LoadSceneNow("Loading"));
  bt::Entity* hub = engine.GetScene().CreateEntity("hub");
  engine.GetScene().MarkPersistent(hub);
  // The weak reference can still be tested after the switch destroys its entity. The hub may stay
  // a raw pointer because it was marked persistent.
  bt::Ref<bt::Entity> loadingScreen(engine.GetScene().Find("loading screen"));

  auto op = scenes.LoadSceneAsync("GameScene");
  ASSERT_TRUE(op);
  // The first frame brings progress to 0.9 with the old scene still alive; the second one
  // activates the new scene.
  engine.Frame(0.016f);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(loadingScreen);
  engine.Frame(0.016f);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(scenes.ActiveSceneName(), "GameScene");
  EXPECT_FALSE(loadingScreen);
  EXPECT_TRUE(hub->IsAlive());
  EXPECT_NE(engine.GetScene().Find("town"), nullptr);
  // A new engine already holds a scene called Untitled, so even the first load reports an unload,
  // and each unload comes before its load.
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "loaded Loading", "unloaded Loading",
                                              "loaded GameScene"}));
}

TEST(SceneManager, UnknownSceneIsRefused) {
  bt::Engine engine;
  EXPECT_EQ(engine.Scenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST(SceneManager, ActivationCanBeHeld) {
  bt::Engine engine;
  engine.Scenes().Register("GameScene", [](bt::Scene&) {});
  auto op = engine.Scenes().LoadSceneAsync("GameScene");
  op->allowSceneActivation = false;
  // Two frames would finish an unheld load, so after five the flag is what keeps it open.
  engine.RunFrames(5);
  EXPECT_FALSE(op->isDone);
  op->allowSceneActivation = true;
  engine.Frame(0.016f);
  EXPECT_TRUE(op->isDone);
}

TEST(SceneManager, LoadingNowInsideAFrameIsRefused) {
  // Replacing the scene under its own tick pass would free the behaviour that asked.
  struct LoadsNow : bt::Behaviour {
    LoadsNow() { RequestTicks(bt::kTickUpdate); }
    void Update() override { loaded = GetEngine().Scenes().LoadSceneNow("GameScene"); }
    // Starts true so that a false afterwards proves Update ran and was refused.
    bool loaded = true;
  };
  bt::Engine engine;
  int reports = 0;
  bt::ScopedMisuseHandler handler([&reports](const std::string&) { ++reports; });
  engine.Scenes().Register("GameScene", [](bt::Scene&) {});
  bt::Ref<LoadsNow> loader(engine.GetScene().CreateEntity("menu")->AddBehaviour<LoadsNow>());
  engine.Frame(0.016f);
  ASSERT_TRUE(loader);
  EXPECT_FALSE(loader->loaded);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(engine.Scenes().LoadSceneNow("GameScene")) << "outside a frame it loads";
}

}  // namespace
