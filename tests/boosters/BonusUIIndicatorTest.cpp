/*
 * Pins down where the marker for an off-screen booster sits and which way its arrow turns, first
 * as plain geometry and then in a running round. The table tests call Place() with a screen point,
 * screen size, margin and optional keep-clear rectangles, so they need no scene. The later tests
 * drop a pick-up, take the pointer it created and call Show() before looking at the markers.
 * Markers are updated by frames, so a change to the scene shows up after the next Run().
 */
#include <gtest/gtest.h>

#include <string>

#include "boosters/Bonus.h"
#include "boosters/BonusUIIndicator.h"
#include "boosters/BoosterWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetBuilder.h"

namespace {

constexpr bt::Vector2 kScreen{1280, 720};
constexpr float kRadius = 80.0f;

struct PlaceCase {
  const char* name;
  bt::Vector3 screenPoint;
  bt::Vector2 edge;
  float arrow;  // degrees
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

// The marker's centre is held kRadius inside the screen, so x stays within 80..1200 and y within
// 80..640. The arrow is the angle from that centre to the point: for (-100, 900) the marker sits
// at (80, 640), the offset is (-180, 260) and the angle 124.695 degrees.
TEST_P(Placement, EdgeMarkerIsClampedAndTurnedTowardsTheBooster) {
  const PlaceCase& c = GetParam();
  BonusUIIndicator::Placement p = BonusUIIndicator::Place(c.screenPoint, kScreen, kRadius);
  EXPECT_FLOAT_EQ(p.edge.x, c.edge.x);
  EXPECT_FLOAT_EQ(p.edge.y, c.edge.y);
  EXPECT_NEAR(p.arrowDegrees, c.arrow, 0.01f);
  EXPECT_EQ(p.behind, c.screenPoint.z < 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    BonusUIIndicator, Placement,
    ::testing::Values(PlaceCase{"OnScreenStaysPut", {600, 300, 10}, {600, 300}, 0.0f},
                      PlaceCase{"RightOfTheScreen", {2000, 300, 10}, {1200, 300}, 0.0f},
                      PlaceCase{"BelowTheScreen", {640, -500, 10}, {640, 80}, -90.0f},
                      PlaceCase{"PastTheUpperLeftCorner", {-100, 900, 10}, {80, 640}, 124.695f},
                      // Behind the camera the point is mirrored through the screen's middle:
                      // what projects above the screen lies below it, and the arrow turns round.
                      PlaceCase{"BehindProjectedAbove", {640, 1000, -5}, {640, 80}, 270.0f},
                      PlaceCase{"BehindProjectedRight", {1500, 360, -5}, {80, 360}, 180.0f}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The HUD's panels as keep-clear rectangles: a leaderboard at the top left, counters at the
// top right, a thin banner along the bottom; the marker reaches 40 pixels round its centre.
class KeepClear : public ::testing::TestWithParam<PlaceCase> {};

// A rectangle counts as grown by the marker's reach of 40, and the marker takes the shortest way
// out that stays within the margin. The leaderboard grows to x -40..340 and y 380..760, so (200,
// 640) moves 140 right to x = 340 rather than 260 down. The banner grows to y = 70, which leaves
// the bottom edge at y = 80 free.
TEST_P(KeepClear, EdgeMarkerSlidesToTheNearestFreeSideOfTheHud) {
  const PlaceCase& c = GetParam();
  const std::vector<bt::Rect> hud{{0, 420, 300, 300}, {1060, 560, 220, 160}, {0, 0, 1280, 30}};
  BonusUIIndicator::Placement p = BonusUIIndicator::Place(c.screenPoint, kScreen, kRadius, hud, 40.0f);
  EXPECT_FLOAT_EQ(p.edge.x, c.edge.x);
  EXPECT_FLOAT_EQ(p.edge.y, c.edge.y);
  EXPECT_NEAR(p.arrowDegrees, c.arrow, 0.01f) << "the arrow points from where the marker ends up";
}

// In the last case (1100, -200) is mirrored to (180, 920), clamped to (180, 640) and pushed to
// (340, 640). The angle from there to the unmirrored point is -47.86 degrees, and half a turn
// makes it 132.14.
INSTANTIATE_TEST_SUITE_P(
    BonusUIIndicator, KeepClear,
    ::testing::Values(PlaceCase{"FreeEdgeStaysPut", {640, -500, 10}, {640, 80}, -90.0f},
                      PlaceCase{"UnderTheLeaderboardSlidesAlongTheTop", {200, 900, 10}, {340, 640}, 118.3008f},
                      PlaceCase{"LeftEdgeSlidesBelowTheLeaderboard", {-300, 500, 10}, {80, 380}, 162.4744f},
                      PlaceCase{"TopRightCornerSlidesBelowTheCounters", {1500, 900, 10}, {1200, 520}, 51.7098f},
                      PlaceCase{"BehindTheCameraToo", {1100, -200, -5}, {340, 640}, 132.1376f}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(BonusUIIndicator, WithNoFreeSpotTheMarkerKeepsItsClampedPlace) {
  const std::vector<bt::Rect> all{{0, 0, 1280, 720}};
  EXPECT_FLOAT_EQ(BonusUIIndicator::Place({2000, 300, 10}, kScreen, kRadius, all, 40.0f).edge.x, 1200.0f);
}

TEST(BonusUIIndicator, DistanceIsAWholeNumberOfMetresWithoutLeadingZero) {
  struct Case {
    float distance;
    const char* text;
  };
  // Halves round up, so 12.5 gives 13, and a distance that rounds to 0 leaves the number out
  // altogether.
  for (Case c : {Case{0.4f, " m"}, Case{0.6f, "1 m"}, Case{12.5f, "13 m"}, Case{187.2f, "187 m"}})
    EXPECT_EQ(BonusUIIndicator::DistanceText(c.distance), c.text) << c.distance;
}

// In a round: hidden until handed out, the edge marker only while the booster is off screen.
TEST(BonusUIIndicator, ShowsTheEdgeMarkerOnlyWhileTheBoosterIsOffScreen) {
  boostertest::BoosterWorld w;
  bt::Entity* near = w.Drop(BonusType::size, {0, 0, 0});
  w.Run(2);
  BonusUIIndicator* pointer = near->GetBehaviour<Bonus>()->Indicator.Get();
  ASSERT_NE(pointer, nullptr);
  EXPECT_FALSE(pointer->IsShown());
  EXPECT_FALSE(pointer->canvas->GetEntity().ActiveSelf()) << "hidden until the pool hands it out";
  pointer->Show();
  w.Run(2);
  EXPECT_TRUE(pointer->OnScreen->ActiveSelf());
  EXPECT_FALSE(pointer->OffScreen->ActiveSelf());
  near->SetPosition({600, 0, 0});
  w.Run(2);
  EXPECT_FALSE(pointer->OnScreen->ActiveSelf());
  EXPECT_TRUE(pointer->OffScreen->ActiveSelf());
  EXPECT_EQ(pointer->OffScreenDistance->GetText().back(), 'm');
  w.hub->OnEndGameAction.Raise();
  EXPECT_FALSE(pointer->IsShown()) << "hidden at the end of the round";
}

// The pointer reads the screen's keep-clear rectangles: a panel down the right side pushes
// the edge marker of a booster far to the right out of it, and only while the panel shows.
TEST(BonusUIIndicator, EdgeMarkerKeepsClearOfAShownKeepClearPanel) {
  boostertest::BoosterWorld w;
  bt::WidgetBuilder ui(w.engine.GetScene());
  bt::Entity* panel = ui.AddStretched(ui.AddCanvas("Hud", 5), "RightPanel");
  panel->GetBehaviour<bt::RectTransform>()->SetAnchors({0.6f, 0}, {1, 1});
  ui.KeepClear(panel);
  panel->SetActive(false);
  bt::Entity* far = w.Drop(BonusType::speed, {600, 0, 0});
  w.Run(2);
  BonusUIIndicator* pointer = far->GetBehaviour<Bonus>()->Indicator.Get();
  ASSERT_NE(pointer, nullptr);
  pointer->Show();
  const bt::UISystem& screen = w.engine.Service<bt::UISystem>();
  // Both rectangles are read afresh at each call, because the marker moves between the two checks.
  auto marker = [&] { return screen.ScreenRect(*pointer->OffScreen->GetBehaviour<bt::RectTransform>()).Center(); };
  auto panelLeft = [&] { return screen.ScreenRect(*panel->GetBehaviour<bt::RectTransform>()).x; };
  w.Run(3);
  ASSERT_TRUE(pointer->OffScreen->ActiveSelf());
  // No frame runs between showing the panel and the next check, so the marker is still where it
  // was put while the panel was hidden.
  panel->SetActive(true);
  EXPECT_GT(marker().x, panelLeft()) << "a hidden panel leaves the marker at the right edge";
  w.Run(1);
  EXPECT_LT(marker().x, panelLeft()) << "a shown one pushes it out to the left";
}

}  // namespace
