/*
 * Feeds finger presses to the input system, runs frames and checks who gets them: a button, a
 * widget above it, or the world behind the UI. The fixture places one button over 400 to 600 by
 * 450 to 550 and counts its clicks, and the tests add overlays, pop-ups and labels around it. Fed
 * events take effect in the next engine frame, so a test must run one before it looks at clicks or
 * touches. A click and a press hidden from the world are checked separately, since a widget can
 * take the finger without clicking.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"

namespace {

using bt::Vector2;

class PointerRouting : public UIFixture {
 protected:
  PointerRouting() {
    buttonEntity = Widget("Play", {500, 500}, {200, 100});
    buttonEntity->AddBehaviour<bt::UIImage>("button");
    button = buttonEntity->AddBehaviour<bt::Button>();
    button->OnClick.AddListener(this, [this] { ++clicks; });
  }

  /// A full-screen group with a background image, above the button.
  bt::PanelGroup* AddOverlay() {
    bt::Entity* overlay = Widget("Dialog", {500, 500}, {1000, 1000});
    overlay->AddBehaviour<bt::UIImage>();
    return overlay->AddBehaviour<bt::PanelGroup>();
  }

  /// Presses at a point and tells whether world input could see the finger during the press.
  bool PressReachesWorld(Vector2 at) {
    // World touches are read between the press and the release, while the finger is still down.
    // The second frame handles the release, so a click has been counted by the time this returns.
    input.FeedPointerDown(0, at);
    engine.Frame(1.0f / 60);
    bool seen = !input.WorldTouches().empty();
    input.FeedPointerUp(0, at);
    engine.Frame(1.0f / 60);
    return seen;
  }

  bt::Entity* buttonEntity = nullptr;
  bt::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(PointerRouting, TapOnButtonClicksOnceAndIsTakenFromTheWorld) {
  EXPECT_FALSE(PressReachesWorld({520, 480}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(PressReachesWorld({100, 100})) << "a press beside every widget belongs to the world";
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, SecondPressInTheFrameOfTheFirstReleaseStillClicks) {
  input.FeedPointerDown(0, {500, 500});
  engine.Frame(1.0f / 60);
  input.FeedPointerUp(0, {500, 500});
  // The same pointer goes down again before the frame has handled its release. That frame finishes
  // the first click, and the second press is held back to the next one, where it shows as Began;
  // merging the two would lose a click.
  input.FeedPointerDown(0, {510, 500});  // a quick double tap: both land in one frame
  engine.Frame(1.0f / 60);
  EXPECT_EQ(clicks, 1);
  engine.Frame(1.0f / 60);
  ASSERT_EQ(input.Touches().size(), 1u);
  EXPECT_EQ(input.Touches()[0].phase, bt::TouchPhase::Began);
  input.FeedPointerUp(0, {510, 500});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouting, TapThroughTheWidgetDriverUsesTheSameRouting) {
  bt::UISystem::Tap(engine, *button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ReleaseAwayFromTheButtonDoesNotClick) {
  input.FeedPointerDown(0, {500, 500});
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(button->IsPressed());
  // Press and release must both land on the button. It was pressed in the frame before, so this
  // also checks that the pressed state is dropped although no click follows.
  input.FeedPointerMove(0, {900, 900});
  input.FeedPointerUp(0, {900, 900});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(PointerRouting, DownAndUpWithinOneFrameStillClicks) {
  input.FeedPointerDown(0, {500, 500});
  input.FeedPointerUp(0, {500, 500});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(clicks, 1);
}

struct OverlayCase {
  const char* what;
  bool blocksInput;
  bool interactable;
  float alpha;
  int clicks;
};

// The group lies beside the button in the tree, not above it as a parent, so its interactable flag
// does not disable the button. Only blocking decides: the last case is not interactable, yet the
// click gets through.
class PressUnderGroup : public PointerRouting, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(PressUnderGroup, ReachesTheButtonOnlyThroughANonBlockingGroup) {
  const OverlayCase& c = GetParam();
  bt::PanelGroup* group = AddOverlay();
  group->SetBlocksInput(c.blocksInput);
  group->SetInteractable(c.interactable);
  // Fading to 0 hides the group but must not open it to presses; the second case keeps blocking at
  // alpha 0.
  group->SetAlpha(c.alpha);
  // The world sees nothing in any case: either the overlay takes the finger or, when it lets the
  // press through, the button underneath does.
  EXPECT_FALSE(PressReachesWorld({500, 500})) << c.what;
  EXPECT_EQ(clicks, c.clicks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PressUnderGroup,
                         ::testing::Values(OverlayCase{"blocking dialog", true, true, 1.0f, 0},
                                           OverlayCase{"blocking while faded out", true, false, 0.0f, 0},
                                           OverlayCase{"dialog that lets input through", false, false, 1.0f, 1}));

struct IgnoreCase {
  const char* what;
  // A plain function pointer is enough because the lambdas below capture nothing; what they need
  // is passed in.
  void (*setUp)(bt::Button&, bt::Entity& canvas);
};

class NonInteractableButton : public PointerRouting, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(NonInteractableButton, IgnoresPressesButStillTakesTheFinger) {
  GetParam().setUp(*button, *canvasEntity);
  EXPECT_FALSE(PressReachesWorld({500, 500})) << GetParam().what;
  EXPECT_EQ(clicks, 0) << GetParam().what;
  // Press skips pointer routing altogether, so the interactable check has to be in the button's
  // own path too.
  button->Press();
  EXPECT_EQ(clicks, 0) << "code presses obey the same flag";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NonInteractableButton,
    ::testing::Values(IgnoreCase{"own flag", [](bt::Button& b, bt::Entity&) { b.SetInteractable(false); }},
                      IgnoreCase{"group above it", [](bt::Button&, bt::Entity& canvas) {
                                   // The group sits on the canvas, an ancestor of the button, and
                                   // its flag reaches down: the button's own flag is still set,
                                   // but it must act as disabled.
                                   canvas.AddBehaviour<bt::PanelGroup>()->SetInteractable(false);
                                 }}));

// A widget of no area above the button, as a pop-up growing from scale 0 is on its first frame.
struct DegenerateCase {
  const char* what;
  Vector2 size;
  float scale;
};
void PrintTo(const DegenerateCase& c, std::ostream* out) { *out << c.what; }

class DegenerateWidgetAbove : public PointerRouting, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateWidgetAbove, TakesNoPress) {
  const DegenerateCase& c = GetParam();
  // The pop-up is made after the button, so it lies on top, and its centre at 520, 500 is inside
  // the button. A hit test that let an empty rectangle contain its own centre or edge would take
  // this press.
  bt::Entity* popup = Widget("Popup", {520, 500}, c.size);
  popup->SetLocalScale({c.scale, c.scale, c.scale});
  popup->AddBehaviour<bt::UIImage>();
  popup->AddBehaviour<bt::Button>();
  EXPECT_FALSE(PressReachesWorld({520, 500})) << c.what;  // on the button, and on the pop-up's line
  EXPECT_EQ(clicks, 1) << c.what;
  // Guards the scaled case: a 1000 x 1000 pop-up tested without its zero scale would cover this
  // corner as well.
  EXPECT_TRUE(PressReachesWorld({100, 100})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, DegenerateWidgetAbove,
                         ::testing::Values(DegenerateCase{"zero size", {0, 0}, 1.0f},
                                           DegenerateCase{"zero width", {0, 100}, 1.0f},
                                           DegenerateCase{"zero height", {100, 0}, 1.0f},
                                           DegenerateCase{"scaled to zero", {1000, 1000}, 0.0f}),
                         [](const ::testing::TestParamInfo<DegenerateCase>& info) {
                           // Test names may not hold spaces, so they are dropped: "zero width"
                           // becomes "zerowidth".
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             if (*p != ' ') name += *p;
                           return name;
                         });

TEST_F(PointerRouting, TopMostOfOverlappingButtonsGetsThePress) {
  // This button spans 450 to 650 across and the first 400 to 600, so 520 lies in both and goes to
  // the later one, while 420 lies in the first alone.
  bt::Entity* second = Widget("Second", {550, 500}, {200, 100});
  second->AddBehaviour<bt::UIImage>();
  int secondClicks = 0;
  second->AddBehaviour<bt::Button>()->OnClick.AddListener(this, [&] { ++secondClicks; });
  bt::UISystem::Tap(engine, {520, 500});
  EXPECT_EQ(secondClicks, 1);
  EXPECT_EQ(clicks, 0);
  bt::UISystem::Tap(engine, {420, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, LabelOnAButtonLetsThePressReachIt) {
  // The label covers the whole button and is drawn over it, so the press meets the text first and
  // must still count for the button.
  bt::Entity* label = Widget("Label", {100, 50}, {200, 100}, buttonEntity);
  label->AddBehaviour<bt::Text>("Play");
  bt::UISystem::Tap(engine, {500, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ClearedClickEventCallsNothing) {
  button->OnClick.RemoveAllListeners();
  bt::UISystem::Tap(engine, {500, 500});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
