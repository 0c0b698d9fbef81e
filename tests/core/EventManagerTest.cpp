/*
 * Checks the hub through which behaviours receive frame ticks and game actions. Subscribers
 * register under an owner pointer, and Raise calls their handlers before it returns. The fixture
 * puts one hub in a fresh engine, and the hub needs a frame to start before it forwards ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/core/Engine.h"

namespace {

struct Ticker : bt::Behaviour {
  // Must be set before the first tick, because the handlers write through it unchecked.
  std::vector<std::string>* log = nullptr;
  void SelfUpdate() { log->push_back("update"); }
  void SelfLateUpdate() { log->push_back("late"); }
  void SelfFixedUpdate() { log->push_back("fixed"); }
};

class Hub : public ::testing::Test {
 protected:
  Hub() { hub = engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>(); }
  bt::Engine engine;
  EventManager* hub;
};

TEST_F(Hub, ForwardsTheTicksInSubscriptionOrder) {
  std::vector<std::string> log;
  engine.Frame(0.0f);  // the hub starts; ticks reach started behaviours only
  auto* t = engine.GetScene().CreateEntity("t")->AddBehaviour<Ticker>();
  t->log = &log;
  hub->OnLateUpdate.Subscribe(t, &Ticker::SelfLateUpdate);
  hub->OnUpdate.Subscribe(t, &Ticker::SelfUpdate);
  hub->OnUpdate.Subscribe(t, &Ticker::SelfUpdate);  // twice: called twice
  hub->OnFixedUpdate.Subscribe(t, &Ticker::SelfFixedUpdate);
  engine.Frame(0.02f);
  // Late was subscribed first yet comes last: the engine's phases order the ticks, and
  // subscription order counts only within one event.
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "update", "late"}));
  EXPECT_EQ(engine.TargetFrameRate(), 60);

  log.clear();
  // Removes one of the two equal subscriptions, so "update" is still logged once.
  hub->OnUpdate.Unsubscribe(t, &Ticker::SelfUpdate);
  hub->OnUpdate.Unsubscribe(t, &Ticker::SelfLateUpdate);  // never subscribed there: no change
  // A frame of zero length runs no fixed step, hence no "fixed" in the result.
  engine.Frame(0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "late"}));
}

TEST_F(Hub, SecondHubRemovesOnlyItsOwnBehaviour) {
  int calls = 0;
  hub->OnEndGameAction.Subscribe(this, [&] { ++calls; });
  bt::Entity* other = engine.GetScene().CreateEntity("hub2");
  // Held as a Ref because it turns false once the behaviour is destroyed, where a raw pointer
  // would dangle.
  bt::Ref<EventManager> second = other->AddBehaviour<EventManager>();
  engine.Frame(0.016f);
  EXPECT_EQ(EventManager::Instance(), hub);
  EXPECT_FALSE(second) << "the second hub's behaviour is gone";
  EXPECT_TRUE(other->IsAlive()) << "its entity stays";
  EventManager::Instance()->OnEndGameAction.Raise();
  EXPECT_EQ(calls, 1);
}

TEST_F(Hub, RaisingWithoutSubscribersDoesNothing) {
  hub->OnPlayerGrowAction.Raise(3);
  hub->OnMissionProgressAction.Raise(MissionType::play_games, 1);
  hub->OnAdsClosedAction.Raise();
  EXPECT_TRUE(hub->OnAdsClosedAction.Empty());
}

TEST_F(Hub, AHandlerChangingTheListTakesEffectNextRaise) {
  std::vector<int> seen;
  hub->OnPlayerGrowAction.Subscribe(this, [&](int level) {
    seen.push_back(level);
    hub->OnPlayerGrowAction.Subscribe(&seen, [&](int l) { seen.push_back(-l); });
  });
  hub->OnPlayerGrowAction.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  // Calls the original handler and the one added during the first raise, giving 2 and -2; the one
  // added now waits for a later raise.
  hub->OnPlayerGrowAction.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, -2}));
}

}  // namespace
