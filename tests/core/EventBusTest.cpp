/*
 * Covers an event bus keyed by event type and a singleton base for behaviours, both of which hold
 * static state that outlives an engine. The bus fixture therefore empties the listener table
 * around its tests, while the singleton tests use separate service types. Listeners are tied to an
 * owning behaviour, so destroying its entity ends delivery to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventAggregator.h"
#include "core/OnSomeEatedEvent.h"
#include "core/Singleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using Orbitra::EventAggregator;

struct Score {
  int points;
};
struct Listener : bt::Behaviour {};

class Bus : public ::testing::Test {
 protected:
  Bus() { EventAggregator::ClearGlobalListeners(""); }
  // The destructor body runs before the engine member is destroyed, so the handlers go while their
  // owners still exist.
  ~Bus() override { EventAggregator::ClearGlobalListeners(""); }
  Listener* Make(const std::string& name) { return engine.GetScene().CreateEntity(name)->AddBehaviour<Listener>(); }
  bt::Engine engine;
};

TEST_F(Bus, DeliversToLiveListenersAndDropsDestroyedOnes) {
  std::vector<std::string> got;
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventAggregator::AddListener<Score>(a, [&](const Score& s) { got.push_back(std::string("a") + std::to_string(s.points)); });
  EventAggregator::AddListener<Score>(b, [&](const Score& s) { got.push_back(std::string("b") + std::to_string(s.points)); });
  // An owner has one handler per event type and the first one stays: the Invoke below yields "a1",
  // not "again".
  EventAggregator::AddListener<Score>(a, [&](const Score&) { got.push_back("again"); });  // already there
  EventAggregator::Invoke(Score{1});
  EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_EQ(EventAggregator::DebugInfo(), "тип на который подписаны объекты Score\na (Listener)\nb (Listener)\n\n");

  engine.GetScene().Destroy(&a->GetEntity());
  engine.Frame(0.016f);
  got.clear();
  // A destroyed owner remains in the table as a null row until the next Invoke of that type, which
  // skips it and removes the row.
  EXPECT_EQ(EventAggregator::DebugInfo(), "тип на который подписаны объекты Score\nnull\nb (Listener)\n\n");
  EventAggregator::Invoke(Score{2});
  EXPECT_EQ(got, (std::vector<std::string>{"b2"}));
  EXPECT_EQ(EventAggregator::DebugInfo(), "тип на который подписаны объекты Score\nb (Listener)\n\n");

  EventAggregator::RemoveListener<Score>(b);
  got.clear();
  EventAggregator::Invoke(Score{3});
  EXPECT_TRUE(got.empty());
}

TEST_F(Bus, UnknownTypesDoNothingAndSceneUnloadEmptiesTheBus) {
  EventAggregator::Invoke(Orbitra::OnSomeEatedEvent{});
  // Neither raising nor removing may create an entry for an unknown type, and a null owner is
  // accepted here; the count of 0 checks both.
  EventAggregator::RemoveListener<Orbitra::OnSomeEatedEvent>(nullptr);
  EXPECT_EQ(EventAggregator::TypeCount(), 0u);

  engine.Scenes().Register("GameScene", [](bt::Scene&) {});
  Listener* a = Make("a");
  int calls = 0;
  EventAggregator::AddListener<Orbitra::OnSomeEatedEvent>(a, [&](const auto&) { ++calls; });
  EventAggregator::AddListener<Score>(a, [&](const auto&) { ++calls; });
  EXPECT_EQ(EventAggregator::TypeCount(), 2u);
  // Loading a scene drops the handlers of both event types at once, so the later Invoke finds
  // nobody to call.
  engine.Scenes().LoadSceneNow("GameScene");
  EXPECT_EQ(EventAggregator::TypeCount(), 0u);
  EventAggregator::Invoke(Score{1});
  EXPECT_EQ(calls, 0);
}

// One singleton type per test: their state is per type and lasts for the process.
struct FirstService : Singleton<FirstService> {};
struct FoundService : Singleton<FoundService> {};
struct DoubledService : Singleton<DoubledService> {};

TEST(Singleton, CreatesOnFirstUseAndRefusesAfterDestroy) {
  bt::Engine engine;
  bt::LogCapture log;
  FirstService* made = FirstService::Instance(engine.GetScene());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetEntity().Name(), "(singleton) FirstService");
  EXPECT_TRUE(made->GetEntity().IsPersistent());
  EXPECT_TRUE(log.Contains("[Singleton] An instance of FirstService is needed in the scene, so "
                           "'(singleton) FirstService (Entity)' was created with DontDestroyOnLoad."));
  EXPECT_TRUE(FirstService::InstanceCreated);
  EXPECT_EQ(FirstService::Instance(engine.GetScene()), made);

  // Destroying the instance closes the type for the rest of the process: later calls return null
  // instead of creating another, which is why this type cannot be reused by another test.
  engine.GetScene().Destroy(&made->GetEntity());
  engine.Frame(0.016f);
  log.Clear();
  // Two calls, because the refusal is logged on each call and not just the first; the count of 2
  // below depends on it.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(FirstService::Instance(engine.GetScene()), nullptr);
  EXPECT_EQ(log.Count("[Singleton] Instance 'FirstService' already destroyed on application quit. Won't create "
                      "again - returning null."),
            2u);
}

TEST(Singleton, UsesTheOneInTheSceneAndComplainsAboutTwo) {
  bt::Engine engine;
  bt::LogCapture log;
  // Placed before the first Instance call, so the lookup adopts this behaviour instead of creating
  // an entity.
  auto* placed = engine.GetScene().CreateEntity("Sender")->AddBehaviour<FoundService>();
  EXPECT_EQ(FoundService::Instance(engine.GetScene()), placed);
  EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Sender"));

  engine.GetScene().CreateEntity("one")->AddBehaviour<DoubledService>();
  engine.GetScene().CreateEntity("two")->AddBehaviour<DoubledService>();
  EXPECT_NE(DoubledService::Instance(engine.GetScene()), nullptr);
  EXPECT_TRUE(log.Contains("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                           "Reopening the scene might fix it."));
  // Two candidates still give a usable pointer, but the flag stays false because nothing was
  // created.
  EXPECT_FALSE(DoubledService::InstanceCreated);
}

}  // namespace
