/*
 * Checks the order and timing rules of a multicast callback list and of a simpler listener list
 * built for adding, removing and clearing. A table of scripts subscribes and unsubscribes two
 * listeners that write to one log, then a single raise shows who is called and in what order.
 * Separate tests change the list during a raise and raise again from inside a handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Action.h"

namespace {

struct Listener {
  // Shared by both listeners of a case, so the log also shows the order between them.
  std::vector<std::string>* log;
  std::string name;
  void A(int v) { log->push_back(name + ".A" + std::to_string(v)); }
  void B(int v) { log->push_back(name + ".B" + std::to_string(v)); }
};

struct Case {
  const char* what;
  // Sets up the subscriptions; the raise with 7 is left to the test body.
  void (*script)(bt::Action<int>&, Listener&, Listener&);
  std::vector<std::string> expected;
};

class ActionRules : public ::testing::TestWithParam<Case> {};

TEST_P(ActionRules, RaiseCallsInOrder) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  bt::Action<int> action;
  GetParam().script(action, x, y);
  action.Raise(7);
  EXPECT_EQ(log, GetParam().expected) << GetParam().what;
}

// In the case with registrations x, y, x, removing the last match leaves x.A7, y.A7; removing the
// first would give y.A7, x.A7. An unsubscribe needs both target and method to match, so the same
// method on another listener, or another method on the same one, removes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionRules,
    ::testing::Values(
        Case{"empty action does nothing", [](bt::Action<int>&, Listener&, Listener&) {}, {}},
        Case{"subscription order",
             [](bt::Action<int>& a, Listener& x, Listener& y) {
               a.Subscribe(&y, &Listener::B);
               a.Subscribe(&x, &Listener::A);
             },
             {"y.B7", "x.A7"}},
        Case{"subscribed twice is called twice",
             [](bt::Action<int>& a, Listener& x, Listener&) {
               a.Subscribe(&x, &Listener::A);
               a.Subscribe(&x, &Listener::A);
             },
             {"x.A7", "x.A7"}},
        Case{"unsubscribe removes the last matching registration",
             [](bt::Action<int>& a, Listener& x, Listener& y) {
               a.Subscribe(&x, &Listener::A);
               a.Subscribe(&y, &Listener::A);
               a.Subscribe(&x, &Listener::A);
               a.Unsubscribe(&x, &Listener::A);
             },
             {"x.A7", "y.A7"}},
        Case{"unsubscribe matches target and method",
             [](bt::Action<int>& a, Listener& x, Listener&) {
               a.Subscribe(&x, &Listener::A);
               a.Subscribe(&x, &Listener::B);
               a.Unsubscribe(&x, &Listener::A);
             },
             {"x.B7"}},
        Case{"unsubscribing one that is not there changes nothing",
             [](bt::Action<int>& a, Listener& x, Listener& y) {
               a.Subscribe(&x, &Listener::A);
               a.Unsubscribe(&y, &Listener::A);
               a.Unsubscribe(&x, &Listener::B);
             },
             {"x.A7"}}));

TEST(Action, ChangesDuringRaiseApplyToTheNextRaise) {
  std::vector<std::string> log;
  Listener x{&log, "x"};
  bt::Action<int> action;
  // The value is unused; its address identifies the lambda's registration, which has no method
  // pointer to match, when it is removed.
  int owner = 0;
  action.Subscribe(&owner, [&](int v) {
    log.push_back("first" + std::to_string(v));
    action.Subscribe(&x, &Listener::A);
    action.Unsubscribe(&owner);
  });
  action.Subscribe(&log, [&](int) { log.push_back("second"); });
  action.Raise(1);
  // The raise works through the list as it stood at the start: x, added on the way, is not called
  // yet, and "second" is still called after "first" has removed itself.
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "second"}));
  log.clear();
  action.Raise(2);
  // "first" is gone, and x comes after "second" because it subscribed later.
  EXPECT_EQ(log, (std::vector<std::string>{"second", "x.A2"}));
}

TEST(Action, ReentrantRaise) {
  bt::Action<int> action;
  int depth = 0, calls = 0;
  action.Subscribe(&depth, [&](int v) {
    ++calls;
    if (v > 0) action.Raise(v - 1);
  });
  action.Raise(3);
  // The handler is called with 3, 2, 1 and 0, and the last call does not raise again.
  EXPECT_EQ(calls, 4);
}

TEST(BoundEvent, AddRemoveClear) {
  bt::BoundEvent<> click;
  int a = 0, b = 0;
  click.AddListener(&a, [&] { ++a; });
  click.AddListener(&b, [&] { ++b; });
  click.RemoveListener(&a);
  click.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  click.RemoveAllListeners();
  click.Invoke();
  // Still 1 from the first Invoke; invoking the emptied event does nothing.
  EXPECT_EQ(b, 1);
}

}  // namespace
