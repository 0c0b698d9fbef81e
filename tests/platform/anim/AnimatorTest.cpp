/*
 * Drives an animator state machine through whole engine frames and compares what it did with what
 * the graph allows. The fixture builds a small trigger graph whose states carry recorders writing
 * into one shared journal; a test sets triggers, steps frames, then looks at the current state,
 * the trigger flags or the journal. A second, parameterised suite builds its own graph with int,
 * float and bool conditions to show which of several open transitions wins. Parameters are acted
 * on during a frame, so a test has to set them first, run a frame and then look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace {

using bt::AnimatorGraph;
using Journal = std::vector<std::string>;

// Writes "State:enter", "State:update" and "State:exit" into a journal.
class Recorder : public bt::StateBehaviour {
 public:
  // Not owned. The setup callback passed to AddBehaviour fills it in, and that must happen before
  // the first state callback, which uses it unchecked.
  Journal* journal = nullptr;
  void OnStateEnter(bt::Animator&, const bt::AnimatorStateInfo& s) override { journal->push_back(s.name + ":enter"); }
  void OnStateUpdate(bt::Animator&, const bt::AnimatorStateInfo& s) override { journal->push_back(s.name + ":update"); }
  void OnStateExit(bt::Animator&, const bt::AnimatorStateInfo& s) override { journal->push_back(s.name + ":exit"); }
};

// Sets a trigger from its frame tick, then records in the late frame tick which state the
// animator is in: shows that the animation step sits between the two.
class TickProbe : public bt::Behaviour {
 public:
  TickProbe() { RequestTicks(bt::kTickUpdate | bt::kTickLateUpdate); }
  // Has to be set before the next frame runs, since LateUpdate uses it without a check.
  bt::Animator* animator = nullptr;
  std::string trigger;
  std::string seenInLateUpdate;
  void Update() override {
    // An empty string means there is nothing to set. Clearing it afterwards makes the probe fire
    // once per assignment instead of on each later frame.
    if (!trigger.empty()) animator->SetTrigger(trigger);
    trigger.clear();
  }
  void LateUpdate() override { seenInLateUpdate = animator->GetCurrentStateInfo().name; }
};

// Stay (default), Walk, Hunt and Retreat. "Walk" and "Hunt" lead from any state (Hunt not
// into itself); "Retreat" only from Hunt.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    graph = std::make_shared<AnimatorGraph>();
    for (const char* t : {"Walk", "Hunt", "Retreat"}) graph->AddTrigger(t);
    // The order matters: Stay comes first and is the state the animator starts in, and the indices
    // 0 to 3 are what lets a later test find Hunt's recorder at position 2.
    for (const char* s : {"Stay", "Walk", "Hunt", "Retreat"}) {
      int i = graph->AddState(s);
      // The callback points a Recorder at the fixture's journal, so the recorders of different
      // animators sharing this graph would write into the same list.
      graph->AddBehaviour<Recorder>(i, [this](Recorder& r) { r.journal = &journal; });
    }
    // Walk is added before Hunt, which decides between them when both triggers are set at once.
    graph->AddTransition(AnimatorGraph::kAnyState, graph->FindState("Walk")).If("Walk");
    graph->AddTransition(AnimatorGraph::kAnyState, graph->FindState("Hunt")).If("Hunt").ToSelf(false);
    graph->AddTransition(graph->FindState("Hunt"), graph->FindState("Retreat")).If("Retreat");
    entity = engine.GetScene().CreateEntity("Bot");
    animator = entity->AddBehaviour<bt::Animator>();
  }
  // Runs the frame that enters Stay and then empties the journal, so a test sees just its own
  // events. Without the clear, journals would begin with "Stay:enter".
  void Start() {
    animator->SetGraph(graph);
    engine.Frame(kDt);
    journal.clear();
  }
  static constexpr float kDt = 1.0f / 60.0f;

  Journal journal;  // outlives the engine
  bt::Engine engine;
  std::shared_ptr<AnimatorGraph> graph;
  bt::Entity* entity = nullptr;
  bt::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerFromAnyStateLeadsIntoItsStateAndIsConsumed) {
  Start();
  for (const char* from : {"Stay", "Walk", "Retreat"}) {
    // Play reaches the starting state without a trigger, so Retreat can be tried without passing
    // through Hunt first.
    animator->Play(from);
    engine.Frame(kDt);
    ASSERT_TRUE(animator->IsInState(from));
    animator->SetTrigger("Hunt");
    engine.Frame(kDt);
    EXPECT_TRUE(animator->IsInState("Hunt")) << "from " << from;
    EXPECT_FALSE(animator->IsTriggerSet("Hunt")) << "from " << from;
  }
  engine.Frame(kDt);
  EXPECT_TRUE(animator->IsInState("Hunt")) << "a consumed trigger does not fire again";
}

TEST_F(AnimatorTest, TriggerResetBeforeEvaluationDoesNothing) {
  Start();
  animator->SetTrigger("Walk");
  animator->ResetTrigger("Walk");
  engine.Frame(kDt);
  EXPECT_TRUE(animator->IsInState("Stay"));
  // The single update shows that the frame did run and that no transition was taken in it.
  EXPECT_EQ(journal, (Journal{"Stay:update"}));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionCanTakeIt) {
  Start();
  animator->SetTrigger("Retreat");  // only Hunt leads on with it
  engine.RunFrames(3);
  EXPECT_TRUE(animator->IsInState("Stay"));
  EXPECT_TRUE(animator->IsTriggerSet("Retreat"));
  animator->SetTrigger("Hunt");
  // Two frames for two steps: Hunt is taken from Stay, then the Retreat trigger that has been
  // waiting since the start leads on from Hunt.
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_TRUE(animator->IsInState("Retreat"));
  EXPECT_FALSE(animator->IsTriggerSet("Retreat"));
}

TEST_F(AnimatorTest, AnyStateTransitionMayBeBarredFromReenteringItsState) {
  Start();
  animator->SetTrigger("Hunt");
  engine.Frame(kDt);
  journal.clear();
  animator->SetTrigger("Hunt");
  engine.Frame(kDt);
  // The transition into Hunt is barred here, so the state is merely updated, with no exit or
  // enter.
  EXPECT_EQ(journal, (Journal{"Hunt:update"}));
  animator->SetTrigger("Walk");
  engine.Frame(kDt);
  // A trigger stays set until a transition takes it, so the second Hunt trigger is still waiting
  // at this point. Both any-state transitions are therefore open in Walk, and Walk wins because it
  // was added to the graph first.
  animator->SetTrigger("Walk");  // "Walk" may re-enter Walk
  engine.Frame(kDt);
  EXPECT_EQ(journal, (Journal{"Hunt:update", "Hunt:exit", "Walk:enter", "Walk:exit", "Walk:enter"}));
}

TEST_F(AnimatorTest, StateBehavioursAreEnteredUpdatedAndLeftInOrder) {
  // Start() is not used here because it would clear "Stay:enter" from the journal.
  animator->SetGraph(graph);
  engine.Frame(kDt);
  engine.Frame(kDt);
  animator->SetTrigger("Walk");
  engine.Frame(kDt);
  engine.Frame(kDt);
  // One frame at a time: enter Stay; update Stay; exit Stay and enter Walk; update Walk. The frame
  // that changes state updates neither the old state nor the new one.
  EXPECT_EQ(journal, (Journal{"Stay:enter", "Stay:update", "Stay:exit", "Walk:enter", "Walk:update"}));
}

TEST_F(AnimatorTest, TriggerSetInTheFrameTickIsTakenBeforeTheLateFrameTick) {
  Start();
  auto* probe = entity->AddBehaviour<TickProbe>();
  probe->animator = animator;
  engine.Frame(kDt);  // the probe starts
  probe->trigger = "Walk";
  engine.Frame(kDt);
  EXPECT_EQ(probe->seenInLateUpdate, "Walk");
}

TEST_F(AnimatorTest, DeactivatedEntityStartsOverFromTheDefaultState) {
  Start();
  animator->SetTrigger("Walk");
  engine.Frame(kDt);
  // Nothing leads from Walk with Retreat, so this trigger would stay set; deactivating the entity
  // has to drop it along with the current state.
  animator->SetTrigger("Retreat");
  entity->SetActive(false);
  engine.Frame(kDt);
  entity->SetActive(true);
  EXPECT_FALSE(animator->IsTriggerSet("Retreat"));
  engine.Frame(kDt);
  EXPECT_TRUE(animator->IsInState("Stay"));
}

TEST_F(AnimatorTest, EachAnimatorOwnsItsStateBehaviours) {
  Start();
  auto* other = engine.GetScene().CreateEntity("Other")->AddBehaviour<bt::Animator>();
  // No frame follows, so the state behaviours must exist as soon as the graph is set.
  other->SetGraph(graph);
  auto mine = animator->GetBehaviours<Recorder>();
  auto theirs = other->GetBehaviours<Recorder>();
  ASSERT_EQ(mine.size(), 4u);
  ASSERT_EQ(theirs.size(), 4u);
  EXPECT_NE(mine[0], theirs[0]);
  // Behaviours are listed in state order: Stay 0, Walk 1, Hunt 2, Retreat 3.
  EXPECT_EQ(animator->StateBehaviours(graph->FindState("Hunt")).front(), mine[2]);
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOnce) {
  Start();
  int warnings = 0;
  // The sink holds a reference to the local counter, so it has to be removed before the test ends.
  // The comparison adds 1 for a warning and 0 for other levels.
  int sink = bt::Log::AddSink([&](bt::LogLevel level, const std::string&) { warnings += level == bt::LogLevel::Warning; });
  animator->SetTrigger("Fly");
  animator->SetTrigger("Fly");
  animator->SetBool("Walk", true);  // a trigger, not a bool
  auto* bare = engine.GetScene().CreateEntity("Mesh")->AddBehaviour<bt::Animator>();
  bare->SetInteger("MoveState", 1);  // no graph yet: ignored quietly
  bt::Log::RemoveSink(sink);
  // One warning covers both "Fly" calls and one covers the wrong type for "Walk"; the animator
  // without a graph adds none.
  EXPECT_EQ(warnings, 2);
  engine.Frame(kDt);
  // Had SetBool set the trigger of the same name, this frame would have led to Walk.
  EXPECT_TRUE(animator->IsInState("Stay"));
}

// ---- conditions on values ------------------------------------------------------------------

struct ConditionCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture and get the animator as
  // an argument.
  void (*set)(bt::Animator&);
  const char* state;
};

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, PickTheFirstTransitionWhoseConditionsAllHold) {
  auto g = std::make_shared<AnimatorGraph>();
  g->AddInt("MoveState");
  g->AddFloat("Speed");
  g->AddBool("Dead");
  int stand = g->AddState("Stand");
  int walk = g->AddState("Walk");
  int run = g->AddState("Run");
  int dead = g->AddState("Dead");
  g->AddTransition(AnimatorGraph::kAnyState, dead).If("Dead").ToSelf(false);
  // Must stand before the looser transition to Walk. With MoveState 1 and Speed 2.5 both hold, and
  // the earlier one is taken; in the other order Run could not be reached.
  g->AddTransition(stand, run).Equals("MoveState", 1).Greater("Speed", 2.0f);
  g->AddTransition(stand, walk).Equals("MoveState", 1);
  // No case sets Speed below -1, so this transition stays closed throughout the table.
  g->AddTransition(stand, stand).NotEqual("MoveState", 0).Less("Speed", -1.0f);
  bt::Engine engine;
  auto* a = engine.GetScene().CreateEntity("Human")->AddBehaviour<bt::Animator>();
  a->SetGraph(g);
  // Enters Stand before the case sets its values, so that the next frame chooses among the
  // transitions out of Stand.
  engine.Frame(0.02f);
  GetParam().set(*a);
  engine.Frame(0.02f);
  EXPECT_EQ(a->GetCurrentStateInfo().name, GetParam().state) << GetParam().what;
}

// In the last case MoveState 1 by itself would lead to Walk, but the any-state transition on Dead
// is tried before those of the current state.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conditions,
    ::testing::Values(ConditionCase{"nothing set", [](bt::Animator&) {}, "Stand"},
                      ConditionCase{"int matches", [](bt::Animator& a) { a.SetInteger("MoveState", 1); }, "Walk"},
                      ConditionCase{"int and float match",
                                    [](bt::Animator& a) {
                                      a.SetInteger("MoveState", 1);
                                      a.SetFloat("Speed", 2.5f);
                                    },
                                    "Run"},
                      ConditionCase{"float alone is not enough", [](bt::Animator& a) { a.SetFloat("Speed", 9.0f); }, "Stand"},
                      ConditionCase{"any state goes first",
                                    [](bt::Animator& a) {
                                      a.SetInteger("MoveState", 1);
                                      a.SetBool("Dead", true);
                                    },
                                    "Dead"}));

}  // namespace
