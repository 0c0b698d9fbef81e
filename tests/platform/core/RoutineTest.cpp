/*
 * Checks when coroutines, delayed calls and timed destroys end, and what happens when they are
 * stopped or change the scheduler halfway. Each test starts its waits through a behaviour, drives
 * the engine with a fixed frame length and then reads a counter or the number of the frame in
 * which a wait ended. Expected values follow from dividing the wait by the frame length, so
 * changing one means changing the other. Routines and callbacks write to the tests' variables
 * through pointers or references, so these variables must live until that work has ended or the
 * engine is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Engine.h"

namespace {

// Each routine counts only after its wait, so a counter tells that the wait ended, not merely that
// the routine was started.
class Waiter : public bt::Behaviour {
 public:
  int scaledDone = 0;
  int realDone = 0;
  int frames = 0;
  int delayed = 0;
  bt::Routine Scaled(float s) {
    co_await bt::WaitSeconds{s};
    ++scaledDone;
  }
  bt::Routine Real(float s) {
    co_await bt::WaitSecondsRealtime{s};
    ++realDone;
  }
  bt::Routine CountFrames() {
    for (;;) {
      co_await bt::WaitFrame{};
      ++frames;
    }
  }
  bt::Routine StopSelf() {
    co_await bt::WaitFrame{};
    StopAllRoutines();  // stopping the running routine from inside must be safe
    // A coroutine that is running cannot be destroyed, so the stop leaves the body to go on to
    // this wait and takes hold here. The line after it is never reached, which is why a test can
    // expect frames to stay 0.
    co_await bt::WaitFrame{};
    ++frames;
  }
};

struct RoutineFixture : ::testing::Test {
  // The engine must be declared before w, because members are initialised in order and w is made
  // in its scene.
  bt::Engine engine;
  Waiter* w = engine.GetScene().CreateEntity("w")->AddBehaviour<Waiter>();
};

TEST_F(RoutineFixture, ScaledWaitsStandAtTimeScaleZeroRealWaitsRun) {
  engine.GetTime().SetTimeScale(0.0f);
  w->StartRoutine(w->Scaled(0.5f));
  w->StartRoutine(w->Real(0.5f));
  // Sixty frames make one real second, twice the real wait, while scaled time gains nothing.
  engine.RunFrames(60, 1.0f / 60.0f);
  EXPECT_EQ(w->scaledDone, 0);
  EXPECT_EQ(w->realDone, 1);
  engine.GetTime().SetTimeScale(1.0f);
  // Half a second takes 30 of these frames; the one to spare absorbs rounding in the summed float
  // steps.
  engine.RunFrames(31, 1.0f / 60.0f);
  EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(RoutineFixture, ScaledWaitEndsOnTime) {
  w->StartRoutine(w->Scaled(0.1f));
  // Four frames count 0.08 s, short of the 0.1 s asked for; the fifth reaches it.
  engine.RunFrames(4, 0.02f);
  EXPECT_EQ(w->scaledDone, 0);
  engine.RunFrames(1, 0.02f);
  EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(RoutineFixture, DelayedCallSurvivesStopAllButNotDestroy) {
  w->Invoke("Later", 0.1f, [this] { ++w->delayed; });
  w->StartRoutine(w->CountFrames());
  // Stopped before a frame has run, the routine never gets past its first wait, so frames stays 0.
  // The delayed call is not a routine and still falls in the fifth of the ten frames.
  w->StopAllRoutines();
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(w->delayed, 1);
  EXPECT_EQ(w->frames, 0);
  w->Invoke("Later", 0.1f, [this] { ++w->delayed; });
  w->CancelInvoke("Later");
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(w->delayed, 1);
}

// Ended calls keep their storage for the next: a call made in a used slot must neither repeat
// like the one before it nor keep alive what an ended call held.
TEST_F(RoutineFixture, DelayedCallAfterARepeatingOneRunsOnceAndEndedCallsLetGo) {
  // The use count shows who still holds the capture: 1 means that only this local is left and the
  // scheduler keeps no copy.
  auto held = std::make_shared<int>(0);
  w->InvokeRepeating("Tick", 0.02f, 0.02f, [this, held] { ++w->delayed; });
  engine.RunFrames(3, 0.02f);
  // The first call falls after 0.02 s and the next ones 0.02 s apart, which is one for each of the
  // three frames.
  EXPECT_EQ(w->delayed, 3);
  w->CancelInvoke("Tick");
  EXPECT_EQ(held.use_count(), 1) << "the cancelled call let go of its capture";
  w->delayed = 0;
  w->Invoke("Once", 0.02f, [this, held] { ++w->delayed; });
  EXPECT_FALSE(w->IsInvoking("Tick"));
  // Five frames would give five calls if the new call had inherited the 0.02 s repeat of the
  // cancelled one.
  engine.RunFrames(5, 0.02f);
  EXPECT_EQ(w->delayed, 1) << "the new call runs once";
  EXPECT_FALSE(w->IsInvoking("Once"));
  EXPECT_EQ(held.use_count(), 1) << "the call that ran let go of its capture";
}

// Asks for a call due this frame, then is destroyed in the same tick, as a pickup collected
// on the frame its timer runs out.
class ExpiresAndGoes : public bt::Behaviour {
 public:
  ExpiresAndGoes(int* calls, bool wholeEntity) : m_calls(calls), m_wholeEntity(wholeEntity) {
    RequestTicks(bt::kTickUpdate);
  }
  void Update() override {
    // The lambda copies the pointer to the counter instead of capturing this, so a call that
    // wrongly ran after the destroy would be counted rather than touch a freed behaviour.
    Invoke("Expire", 0.0f, [calls = m_calls] { ++*calls; });
    if (m_wholeEntity) GetScene().Destroy(&GetEntity());
    else GetScene().Destroy(this);
  }

 private:
  int* m_calls;
  bool m_wholeEntity;
};

TEST(DelayedCalls, NoneRunsOnABehaviourDestroyedBeforeItFalls) {
  for (bool wholeEntity : {false, true}) {
    int calls = 0;
    bt::Engine engine;
    engine.GetScene().CreateEntity("pickup")->AddBehaviour<ExpiresAndGoes>(&calls, wholeEntity);
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(calls, 0) << (wholeEntity ? "entity destroyed" : "behaviour destroyed");
  }
}

TEST_F(RoutineFixture, DeactivatingTheEntityEndsRoutines) {
  w->StartRoutine(w->CountFrames());
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(w->frames, 3);
  w->GetEntity().SetActive(false);
  // Switching the entity on again does not resume the routine: the count stays at the 3 frames
  // from before.
  w->GetEntity().SetActive(true);
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(w->frames, 3);
}

TEST_F(RoutineFixture, StoppingFromInsideIsSafe) {
  w->StartRoutine(w->StopSelf());
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(w->frames, 0);
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, WaitUntilAndWaitRoutine) {
  bool flag = false;
  int after = 0;
  struct Chain : bt::Behaviour {
    bt::Routine Outer(bt::RoutineId inner, int* after) {
      // The outer routine knows the inner one only by its id and goes on once that one has ended.
      co_await bt::WaitRoutine{inner};
      ++*after;
    }
    bt::Routine Cond(bool* flag) { co_await bt::WaitUntil{[flag] { return *flag; }}; }
  };
  auto* c = w->GetEntity().AddBehaviour<Chain>();
  bt::RoutineId inner = c->StartRoutine(c->Cond(&flag));
  c->StartRoutine(c->Outer(inner, &after));
  engine.RunFrames(5, 0.02f);
  EXPECT_EQ(after, 0);
  flag = true;
  // The flag ends the inner routine, and the outer one follows. Two frames leave room for the
  // outer one to notice only in the frame after.
  engine.RunFrames(2, 0.02f);
  EXPECT_EQ(after, 1);
}

// ---- re-entrance ----------------------------------------------------------------------------

// Runs `fn` when the last copy is dropped: a routine local or a call's capture with a
// destructor that reaches the scheduler.
std::shared_ptr<void> OnRelease(std::function<void()> fn) {
  // A shared_ptr made from a null pointer and a deleter still calls the deleter when its last
  // owner goes. Copies of a capture share one count, so fn runs once however many copies were
  // made.
  return std::shared_ptr<void>(nullptr, [fn = std::move(fn)](void*) { fn(); });
}

// A routine whose local, on its way out, stops the routines of its own behaviour and of another.
struct StopsOnItsWayOut : bt::Behaviour {
  struct Guard {
    bt::Behaviour* self;
    Waiter* partner;
    int* released;
    // Runs while the routine that holds the guard is being ended, so the first stop reaches back
    // to that same routine. Destroying its locals a second time would bring released to 2.
    ~Guard() {
      ++*released;
      self->StopAllRoutines();
      partner->StopAllRoutines();
    }
  };
  bt::Routine Hold(Waiter* partner, int* released) {
    Guard guard{this, partner, released};
    // The loop has no way out, so the guard is destroyed only when the routine is ended from
    // outside.
    for (;;) co_await bt::WaitFrame{};
  }
};

struct EndCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the list capture nothing; they get
  // what they need as arguments.
  void (*end)(bt::Engine&, StopsOnItsWayOut&, bt::RoutineId);
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase; failures then show the name instead of raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
class RoutineLocalsOnTheirWayOut : public ::testing::TestWithParam<EndCase> {};

TEST_P(RoutineLocalsOnTheirWayOut, MayStopRoutinesAndAreDestroyedOnce) {
  bt::Engine engine;
  Waiter* partner = engine.GetScene().CreateEntity("partner")->AddBehaviour<Waiter>();
  auto* holder = engine.GetScene().CreateEntity("holder")->AddBehaviour<StopsOnItsWayOut>();
  int released = 0;
  partner->StartRoutine(partner->CountFrames());
  bt::RoutineId id = holder->StartRoutine(holder->Hold(partner, &released));
  // These frames bring the guard to life inside the routine and the partner's count to 2. The
  // three frames after the end would take it to 5 if the nested stop were lost.
  engine.RunFrames(2, 0.02f);
  GetParam().end(engine, *holder, id);
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(partner->frames, 2) << "the nested stop took effect";
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineLocalsOnTheirWayOut,
    ::testing::Values(
        EndCase{"StopRoutine", [](bt::Engine&, StopsOnItsWayOut& h, bt::RoutineId id) { h.StopRoutine(id); }},
        EndCase{"Deactivate", [](bt::Engine&, StopsOnItsWayOut& h, bt::RoutineId) { h.GetEntity().SetActive(false); }},
        EndCase{"Destroy", [](bt::Engine& e, StopsOnItsWayOut& h, bt::RoutineId) { e.GetScene().Destroy(&h.GetEntity()); }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineFixture, ACallsCaptureMayCancelCallsOnItsWayOut) {
  int released = 0;
  int other = 0;
  w->Invoke("Other", 0.1f, [&other] { ++other; });
  // The body is empty on purpose: the work is done by the capture's destructor. This call falls in
  // frame 1 and lets go of its capture, which cancels "Other" well before its turn in frame 5.
  w->Invoke("Once", 0.02f, [this, &released, guard = OnRelease([this, &released] {
                              ++released;
                              w->CancelInvoke("Other");
                            })] {});
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(other, 0) << "cancelled from the capture's destructor";
  EXPECT_FALSE(w->IsInvoking("Other"));
}

// A WaitUntil condition that changes the scheduler's lists: the routines after it still wait
// for what they wait for (here ten seconds), and what the condition did takes effect.
struct ConditionCase {
  const char* name;
  bool keepsItsRoutine;  // the routine of the condition goes on to its end
};
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }
class ConditionsThatChangeRoutines : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionsThatChangeRoutines, LeaveTheOtherWaitsAlone) {
  bt::Engine engine;
  bt::Scene& scene = engine.GetScene();
  Waiter* early = scene.CreateEntity("early")->AddBehaviour<Waiter>();
  Waiter* owner = scene.CreateEntity("owner")->AddBehaviour<Waiter>();
  Waiter* late = scene.CreateEntity("late")->AddBehaviour<Waiter>();
  Waiter* started = scene.CreateEntity("started")->AddBehaviour<Waiter>();
  // The case's name also selects what the condition does. A name that matches none of the
  // comparisons below leaves a condition that only returns true.
  const std::string kind = GetParam().name;
  int passed = 0;
  early->StartRoutine(early->Scaled(0.0f));  // ends in frame 1, just before the condition is asked
  bt::RoutineId conditioned = bt::kNoRoutine;
  // The answer is true in each case, so the routine reaches its end unless the side effect has
  // ended it first. It captures conditioned by reference because the id is assigned only when
  // StartRoutine returns, before the condition is first asked in the next frame.
  auto condition = [&]() -> bool {
    if (kind == "DestroysItsOwner") scene.Destroy(&owner->GetEntity());
    if (kind == "StopsItsRoutine") owner->StopRoutine(conditioned);
    if (kind == "StartsARoutine") started->StartRoutine(started->Scaled(0.0f));
    return true;
  };
  // The lambda captures nothing and takes its data as parameters, which are copied into the
  // coroutine's frame. Captures would live in the temporary lambda, which is gone by the time the
  // routine resumes.
  conditioned = owner->StartRoutine([](bt::WaitUntil wait, int* passed) -> bt::Routine {
    co_await wait;
    ++*passed;
  }(bt::WaitUntil{condition}, &passed));
  late->StartRoutine(late->Scaled(10.0f));
  // Only 0.6 s pass, so the ten-second wait can end here only if it was mixed up with another
  // entry.
  engine.RunFrames(30, 0.02f);
  EXPECT_EQ(late->scaledDone, 0) << "a wait of ten seconds";
  EXPECT_EQ(early->scaledDone, 1);
  EXPECT_EQ(passed, GetParam().keepsItsRoutine ? 1 : 0);
  EXPECT_EQ(started->scaledDone, kind == "StartsARoutine" ? 1 : 0);
  EXPECT_EQ(engine.Routines().RunningCount(), 1u) << "only the long wait is left";
}

INSTANTIATE_TEST_SUITE_P(Routine, ConditionsThatChangeRoutines,
                         ::testing::Values(ConditionCase{"DestroysItsOwner", false},
                                           ConditionCase{"StopsItsRoutine", false},
                                           ConditionCase{"StartsARoutine", true}),
                         [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

// Every countdown asked for during a frame tick, and how many frames later it ends at 0.02 s
// frames: counting starts with the next frame, the same for routines, delayed calls and timed
// destroys. A condition is first looked at in the next frame: WaitUntil holds from its second
// look on, WaitUntilHeld from the first.
struct CountdownCase {
  const char* name;
  int framesLater;
};
void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }

class StartsInItsFirstTick : public bt::Behaviour {
 public:
  // The kind has to match one of the names tested in Update; otherwise nothing is started and the
  // frame number stays at -1.
  StartsInItsFirstTick(std::string kind, int64_t* endedIn) : m_kind(std::move(kind)), m_endedIn(endedIn) {
    RequestTicks(bt::kTickUpdate);
  }
  void Update() override {
    if (m_asked) return;
    m_asked = true;
    auto ended = [this] { *m_endedIn = GetTime().FrameCount(); };
    if (m_kind == "WaitFrame") StartRoutine(After(bt::WaitFrame{}));
    if (m_kind == "WaitSeconds") StartRoutine(After(bt::WaitSeconds{0.1f}));
    if (m_kind == "WaitSecondsRealtime") StartRoutine(After(bt::WaitSecondsRealtime{0.1f}));
    // The counter lives in the lambda itself: the first look reads 0 and answers false, the second
    // reads 1 and answers true, hence two frames.
    if (m_kind == "WaitUntil") StartRoutine(After(bt::WaitUntil{[checks = 0]() mutable { return checks++ > 0; }}));
    if (m_kind == "WaitUntilHeld") StartRoutine(After(bt::WaitUntil{[] { return true; }}));
    if (m_kind == "Invoke") Invoke("Ended", 0.1f, ended);
    if (m_kind == "InvokeNow") Invoke("Ended", 0.0f, ended);
    if (m_kind == "Destroy") {
      bt::Entity* target = GetScene().CreateEntity("target");
      target->AddBehaviour<ReportsDestroy>(m_endedIn);
      GetScene().Destroy(target, 0.1f);
    }
  }

 private:
  struct ReportsDestroy : bt::Behaviour {
    explicit ReportsDestroy(int64_t* endedIn) : endedIn(endedIn) {}
    // Being disabled is part of being destroyed, so this records the frame in which the timed
    // destroy took effect.
    void OnDisable() override { *endedIn = GetTime().FrameCount(); }
    int64_t* endedIn;
  };
  template <class Wait>
  bt::Routine After(Wait wait) {
    // The wait is taken by value, so it stays in the coroutine's frame for as long as the routine
    // is suspended.
    co_await wait;
    *m_endedIn = GetTime().FrameCount();
  }
  std::string m_kind;
  int64_t* m_endedIn;
  bool m_asked = false;
};

class Countdowns : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdowns, CountFromTheNextFrame) {
  // Declared before the engine so that it outlives it: the target's OnDisable may still write here
  // during teardown.
  int64_t endedIn = -1;
  bt::Engine engine;
  engine.GetScene().CreateEntity("starter")->AddBehaviour<StartsInItsFirstTick>(GetParam().name, &endedIn);
  engine.RunFrames(12, 0.02f);  // asked for in frame 1
  // The request is made in frame 1, so 0.1 s at 0.02 s a frame ends in frame 1 + 5 = 6, well
  // within the twelve frames run.
  EXPECT_EQ(endedIn, 1 + GetParam().framesLater);
}

INSTANTIATE_TEST_SUITE_P(Routine, Countdowns,
                         ::testing::Values(CountdownCase{"WaitFrame", 1}, CountdownCase{"WaitUntil", 2},
                                           CountdownCase{"WaitUntilHeld", 1},
                                           CountdownCase{"InvokeNow", 1}, CountdownCase{"WaitSeconds", 5},
                                           CountdownCase{"WaitSecondsRealtime", 5}, CountdownCase{"Invoke", 5},
                                           CountdownCase{"Destroy", 5}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

TEST(Countdowns, ScaledOnesStandAtTimeScaleZeroAndEndOnTheirDueTime) {
  int64_t endedIn = -1;
  bt::Engine engine;
  engine.GetScene().CreateEntity("starter")->AddBehaviour<StartsInItsFirstTick>("Destroy", &endedIn);
  engine.RunFrames(2, 0.02f);  // asked for in frame 1, 0.02 s counted
  engine.GetTime().SetTimeScale(0.0f);
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(endedIn, -1);
  engine.GetTime().SetTimeScale(1.0f);
  engine.RunFrames(4, 0.02f);
  // Frame 2 counted 0.02 s and frames 3 to 12 none. The remaining 0.08 s take frames 13 to 16.
  EXPECT_EQ(endedIn, 16);
}

}  // namespace
