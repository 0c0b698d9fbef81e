/*
 * Steps an engine by hand with fixed frame times and checks in which frame routines, delayed calls
 * and timed destroys end. Routine bodies and callbacks bump counters or store the frame number,
 * and the tests read these between runs of frames. Nothing waits on a real clock, so the outcome
 * depends only on the number of frames, their length and the time scale. The later tests ask for
 * countdowns from inside a frame tick, where the frame in which counting starts matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Engine.h"

namespace {

class Waiter : public bt::Behaviour {
 public:
  // Each counter is bumped only after a wait has ended, so zero means the body never got past it.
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
    // Lets a frame go by first, so that the stop comes from a resumed routine and not from within
    // StartRoutine.
    co_await bt::WaitFrame{};
    StopAllRoutines();  // stopping the running routine from inside must be safe
    co_await bt::WaitFrame{};
    // Not to be reached: a count above zero would mean the stopped routine was resumed.
    ++frames;
  }
};

struct RoutineFixture : ::testing::Test {
  // Must stay above w, whose initialiser uses it: members are initialised in the order they are
  // declared.
  bt::Engine engine;
  Waiter* w = engine.GetScene().CreateEntity("w")->AddBehaviour<Waiter>();
};

TEST_F(RoutineFixture, ScaledWaitsStandAtTimeScaleZeroRealWaitsRun) {
  engine.GetTime().SetTimeScale(0.0f);
  w->StartRoutine(w->Scaled(0.5f));
  w->StartRoutine(w->Real(0.5f));
  // 60 frames of 1/60 s make one second of real time, twice the real wait, while scaled time
  // stands still.
  engine.RunFrames(60, 1.0f / 60.0f);
  EXPECT_EQ(w->scaledDone, 0);
  EXPECT_EQ(w->realDone, 1);
  engine.GetTime().SetTimeScale(1.0f);
  // 30 frames would make exactly 0.5 s and leave the result to float rounding; the 31st puts it
  // clearly past.
  engine.RunFrames(31, 1.0f / 60.0f);
  EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(RoutineFixture, ScaledWaitEndsOnTime) {
  w->StartRoutine(w->Scaled(0.1f));
  // Four frames count 0.08 s of the 0.1 s; the fifth brings it to the due time.
  engine.RunFrames(4, 0.02f);
  EXPECT_EQ(w->scaledDone, 0);
  engine.RunFrames(1, 0.02f);
  EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(RoutineFixture, DelayedCallSurvivesStopAllButNotDestroy) {
  w->Invoke("Later", 0.1f, [this] { ++w->delayed; });
  w->StartRoutine(w->CountFrames());
  // Comes before the first frame, so the routine never gets past its first wait and frames stays
  // 0.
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
  // The count of owners is the probe: it returns to 1 only when no stored call holds a copy of the
  // lambda any more.
  auto held = std::make_shared<int>(0);
  w->InvokeRepeating("Tick", 0.02f, 0.02f, [this, held] { ++w->delayed; });
  // First due after 0.02 s and then every 0.02 s, so three frames give three calls.
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(w->delayed, 3);
  w->CancelInvoke("Tick");
  EXPECT_EQ(held.use_count(), 1) << "the cancelled call let go of its capture";
  w->delayed = 0;
  w->Invoke("Once", 0.02f, [this, held] { ++w->delayed; });
  EXPECT_FALSE(w->IsInvoking("Tick"));
  // One frame would do for the call; the other four would show a repeat left over from the earlier
  // one.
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
    // Captures the pointer by value and not the behaviour, so a call that ran after the destroy
    // would still be counted without touching a freed object.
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
  // Switching the entity on again does not resume the routine: the count stays at 3.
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
      co_await bt::WaitRoutine{inner};
      ++*after;
    }
    bt::Routine Cond(bool* flag) { co_await bt::WaitUntil{[flag] { return *flag; }}; }
  };
  auto* c = w->GetEntity().AddBehaviour<Chain>();
  bt::RoutineId inner = c->StartRoutine(c->Cond(&flag));
  c->StartRoutine(c->Outer(inner, &after));
  // With the flag false the inner routine keeps waiting, and the outer one, which waits for its
  // id, is held with it.
  engine.RunFrames(5, 0.02f);
  EXPECT_EQ(after, 0);
  flag = true;
  engine.RunFrames(2, 0.02f);
  EXPECT_EQ(after, 1);
}

// Every countdown asked for during a frame tick, and how many frames later it ends at 0.02 s
// frames: counting starts with the next frame, the same for routines, delayed calls and timed
// destroys.
struct CountdownCase {
  const char* name;
  int framesLater;
};
// Found by the test library by its argument type, so failures print the case name.
void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }

class StartsInItsFirstTick : public bt::Behaviour {
 public:
  StartsInItsFirstTick(std::string kind, int64_t* endedIn) : m_kind(std::move(kind)), m_endedIn(endedIn) {
    RequestTicks(bt::kTickUpdate);
  }
  void Update() override {
    // Update is called every frame; without this guard each one would start a new countdown and
    // overwrite the recorded frame.
    if (m_asked) return;
    m_asked = true;
    auto ended = [this] { *m_endedIn = GetTime().FrameCount(); };
    if (m_kind == "WaitFrame") StartRoutine(After(bt::WaitFrame{}));
    if (m_kind == "WaitSeconds") StartRoutine(After(bt::WaitSeconds{0.1f}));
    if (m_kind == "WaitSecondsRealtime") StartRoutine(After(bt::WaitSecondsRealtime{0.1f}));
    // False on the first check and true from the second. The lambda is mutable because it counts
    // in its own copy.
    if (m_kind == "WaitUntil") StartRoutine(After(bt::WaitUntil{[checks = 0]() mutable { return checks++ > 0; }}));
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
    // Records the frame in which the target is switched off on its way to being destroyed.
    void OnDisable() override { *endedIn = GetTime().FrameCount(); }
    int64_t* endedIn;
  };
  // The wait is taken by value, so it lives in the coroutine's own frame for as long as the
  // routine is suspended.
  template <class Wait>
  bt::Routine After(Wait wait) {
    co_await wait;
    *m_endedIn = GetTime().FrameCount();
  }
  std::string m_kind;
  int64_t* m_endedIn;
  bool m_asked = false;
};

class Countdowns : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdowns, CountFromTheNextFrame) {
  // No frame has this number, so -1 means the countdown has not ended.
  int64_t endedIn = -1;
  bt::Engine engine;
  engine.GetScene().CreateEntity("starter")->AddBehaviour<StartsInItsFirstTick>(GetParam().name, &endedIn);
  // The longest case should end in frame 6, so 12 frames also leave room to see one that ends
  // late.
  engine.RunFrames(12, 0.02f);  // asked for in frame 1
  EXPECT_EQ(endedIn, 1 + GetParam().framesLater);
}

// 0.1 s at 0.02 s a frame takes 5 frames. Waits without a duration end in the next frame.
INSTANTIATE_TEST_SUITE_P(Routine, Countdowns,
                         ::testing::Values(CountdownCase{"WaitFrame", 1}, CountdownCase{"WaitUntil", 1},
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
  // Frame 2 counts 0.02 s and frames 3 to 12 count nothing. The remaining 0.08 s takes frames 13
  // to 16.
  EXPECT_EQ(endedIn, 16);
}

}  // namespace
