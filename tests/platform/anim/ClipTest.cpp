/*
 * Plays animation clips on a small window with an icon inside and checks the values they write and
 * the events they send. The fixture's graph goes from Shown to Hiding on a trigger and on to
 * Hidden when the clip has run through, with handlers bound to the clip's two events. Tests either
 * step the engine in 0.05 s frames or apply a clip directly at a chosen time, which needs no
 * animator at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

using bt::AnimationCurve;
using bt::AnimatorGraph;
using bt::ClipProperty;

// A window that fades out over 0.25 s, tells "OnEndHide" at the end, then rests in Hidden.
class ClipTest : public ::testing::Test {
 protected:
  ClipTest() {
    window = engine.GetScene().CreateEntity("Window");
    group = window->AddBehaviour<bt::PanelGroup>();
    bt::Entity* icon = engine.GetScene().CreateEntity("Icon", window);
    image = icon->AddBehaviour<bt::UIImage>("rank_1");

    bt::AnimationClip hide{"Hide", 0.25f};
    // An empty path addresses the entity that holds the animator, here the window; "Icon"
    // addresses its child by name.
    hide.tracks.push_back({"", ClipProperty::Opacity, {AnimationCurve::Linear(0, 1, 0.25f, 0)}});
    hide.tracks.push_back({"Icon", ClipProperty::Scale, {AnimationCurve::Linear(0, 1, 0.25f, 2)}});
    hide.tracks.push_back({"Icon", ClipProperty::Fill, {AnimationCurve::Linear(0, 1, 0.25f, 0)}});
    hide.events.push_back({0.25f, "OnEndHide"});
    // Added after the 0.25 s event although it is due earlier, so delivery must not depend on the
    // events being listed by time.
    hide.events.push_back({0.09f, "Switch", "rank_2"});
    graph = std::make_shared<AnimatorGraph>();
    graph->AddTrigger("Hide");
    int shown = graph->AddState("Shown");
    int hiding = graph->AddState("Hiding", "Hide");
    int hidden = graph->AddState("Hidden");
    graph->AddTransition(shown, hiding).If("Hide");
    // Exit time counts in clip lengths: 1.0 is one full pass, here 0.25 s.
    graph->AddTransition(hiding, hidden).ExitTime(1.0f);
    graph->AddClip(hide);
    animator = window->AddBehaviour<bt::Animator>();
    animator->SetGraph(graph);
    animator->BindEvent("OnEndHide", this, [this](const bt::AnimationEvent&) { ++endHides; });
    animator->BindEvent("Switch", this, [this](const bt::AnimationEvent& e) { image->SetSprite(e.stringParameter); });
  }

  bt::Engine engine;
  bt::Entity* window = nullptr;
  bt::PanelGroup* group = nullptr;
  bt::UIImage* image = nullptr;
  std::shared_ptr<AnimatorGraph> graph;
  bt::Animator* animator = nullptr;
  int endHides = 0;
};

TEST_F(ClipTest, ClipDrivesItsTracksAndEachEventFiresOnce) {
  engine.Frame(0.05f);
  animator->SetTrigger("Hide");
  engine.Frame(0.05f);  // enters Hiding at time 0
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  engine.Frame(0.05f);
  // 0.05 s of 0.25 s is a fifth of the fade, so opacity has gone from 1 to 0.8. The entering frame
  // did not advance the clip.
  EXPECT_NEAR(group->Alpha(), 0.8f, 1e-4f);
  EXPECT_EQ(image->Sprite(), "rank_1");
  engine.Frame(0.05f);  // passes 0.09 s
  EXPECT_NEAR(group->Alpha(), 0.6f, 1e-4f);
  EXPECT_EQ(image->Sprite(), "rank_2");
  // Far more frames than the clip needs, to show that the event does not fire again and that the
  // final values remain after Hidden, a state without a clip, takes over.
  engine.RunFrames(30, 0.05f);
  EXPECT_EQ(endHides, 1);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->GetEntity().LocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(ClipTest, LoopingClipDeliversItsEventOnEveryPass) {
  bt::AnimationClip spin{"Spin", 0.5f, true};
  spin.tracks.push_back({"Icon", ClipProperty::Rotation, {AnimationCurve::Linear(0, 0, 0.5f, 360)}});
  spin.events.push_back({0.25f, "Tick"});
  auto g = std::make_shared<AnimatorGraph>();
  g->AddState("Spin", "Spin");
  g->AddClip(spin);
  // Replaces the fixture's graph, so the animator now starts in Spin.
  animator->SetGraph(g);
  int ticks = 0;
  animator->BindEvent("Tick", this, [&](const bt::AnimationEvent&) { ++ticks; });
  engine.RunFrames(1 + 26, 0.05f);  // enter, then 1.3 s of play: passes 0.25, 0.75, 1.25
  EXPECT_EQ(ticks, 3);
  // Normalized time keeps counting across loops: 1.3 s / 0.5 s = 2.6, that is two full passes and
  // 0.6 of a third.
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 2.6f, 1e-3f);
}

TEST_F(ClipTest, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
  engine.GetTime().SetTimeScale(0.0f);
  // With the time scale at 0, scaled time stands still, and the clip would not reach its end
  // event.
  animator->SetUpdateMode(bt::AnimatorUpdateMode::UnscaledTime);
  animator->SetTrigger("Hide");
  engine.RunFrames(20, 0.05f);
  EXPECT_EQ(endHides, 1);
}

TEST_F(ClipTest, PositionTrackMovesARectangleByItsAnchoredPosition) {
  auto* rt = image->GetEntity().GetBehaviour<bt::RectTransform>();
  ASSERT_NE(rt, nullptr);
  bt::AnimationClip slide{"Slide", 1.0f};
  // One curve per axis: x runs from 0 to 100 in one second, y stays at 5. At 0.25 s that gives
  // (25, 5).
  slide.tracks.push_back({"Icon", ClipProperty::Position, {AnimationCurve::Linear(0, 0, 1, 100), AnimationCurve::Constant(0, 1, 5)}});
  // The keys are 1 at the start and 0 at 0.5 s. An on/off property holds a key's value until the
  // next key, so 0.49 s is still active.
  slide.tracks.push_back({"Icon", ClipProperty::Active, {AnimationCurve({{0, 1}, {0.5f, 0}})}});
  slide.Apply(*window, 0.25f);
  EXPECT_EQ(rt->AnchoredPosition(), (bt::Vector2{25, 5}));
  EXPECT_TRUE(image->GetEntity().ActiveSelf());
  slide.Apply(*window, 0.49f);
  EXPECT_TRUE(image->GetEntity().ActiveSelf()) << "switches at the key, not halfway";
  slide.Apply(*window, 0.5f);
  EXPECT_FALSE(image->GetEntity().ActiveSelf());
}

}  // namespace
