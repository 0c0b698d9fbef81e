#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "boosters/Bonus.h"
#include "boosters/BonusUIIndicator.h"
#include "boosters/BoosterMarkerLayout.h"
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
// top right, a thin banner along the bottom; markers reach 40 pixels round their centres.
const std::vector<bt::Rect> kHud{{0, 420, 300, 300}, {1060, 560, 220, 160}, {0, 0, 1280, 30}};
constexpr float kReach = 40.0f;

using Layout = BoosterMarkerLayout;

// What every layout keeps: shown markers on the edge, clear of the HUD and of each other, and
// every booster counted by exactly one shown marker.
void ExpectSound(const std::vector<Layout::Request>& requests, const std::vector<Layout::Slot>& slots,
                 const std::string& what) {
  int counted = 0;
  std::vector<bt::Vector2> shown;
  for (const Layout::Slot& s : slots) {
    if (!s.shown) continue;
    counted += s.count;
    bt::Vector2 p = s.position;
    bool onEdge = p.x == kRadius || p.y == kRadius || p.x == kScreen.x - kRadius || p.y == kScreen.y - kRadius;
    EXPECT_TRUE(onEdge) << what << ": a marker at " << p.x << "," << p.y << " is off the edge";
    for (const bt::Rect& r : kHud)
      EXPECT_FALSE(Layout::Overlaps(p, kReach, r)) << what << ": a marker at " << p.x << "," << p.y << " covers the HUD";
    for (bt::Vector2 q : shown)
      EXPECT_FALSE(Layout::Overlap(p, q, kReach)) << what << ": markers at " << p.x << "," << p.y << " and " << q.x << "," << q.y;
    shown.push_back(p);
  }
  EXPECT_EQ(counted, static_cast<int>(requests.size())) << what;
}

struct LayoutCase {
  const char* name;
  std::vector<Layout::Request> requests;
  std::vector<bt::Vector2> shownAt;  // the shown markers, in request order
  std::vector<int> counts;
};

class MarkerLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MarkerLayout, MarkersSitOnTheEdgeClearOfTheHudAndOfEachOther) {
  const LayoutCase& c = GetParam();
  std::vector<Layout::Slot> slots = Layout::Arrange(c.requests, kScreen, kRadius, kReach, kHud);
  ExpectSound(c.requests, slots, c.name);
  std::vector<bt::Vector2> at;
  std::vector<int> counts;
  for (const Layout::Slot& s : slots)
    if (s.shown) at.push_back(s.position), counts.push_back(s.count);
  ASSERT_EQ(at.size(), c.shownAt.size());
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_FLOAT_EQ(at[i].x, c.shownAt[i].x) << i;
    EXPECT_FLOAT_EQ(at[i].y, c.shownAt[i].y) << i;
  }
  EXPECT_EQ(counts, c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    BonusUIIndicator, MarkerLayout,
    ::testing::Values(LayoutCase{"FreeEdgeStaysPut", {{{640, 80}, 30}}, {{640, 80}}, {1}},
                      LayoutCase{"ApartStayApart", {{{1200, 300}, 30}, {{80, 300}, 40}}, {{1200, 300}, {80, 300}}, {1, 1}},
                      LayoutCase{"UnderTheLeaderboardSlidesDownTheEdge", {{{80, 500}, 30}}, {{80, 380}}, {1}},
                      LayoutCase{"BelowTheCountersSlidesDownTheEdge", {{{1200, 640}, 30}}, {{1200, 520}}, {1}},
                      // Two boosters the same way: one marker, counting both, at the nearer one.
                      LayoutCase{"SameWayMerge", {{{1200, 300}, 50}, {{1200, 340}, 20}}, {{1200, 340}}, {2}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Many boosters round the screen, some behind the HUD: still on the edge, clear, all counted.
TEST(BonusUIIndicator, CrowdedLayoutsStaySound) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(kRadius, kScreen.x - kRadius), y(kRadius, kScreen.y - kRadius);
  for (int layout = 0; layout < 200; ++layout) {
    std::vector<Layout::Request> requests;
    const int count = 1 + layout % 30;
    for (int i = 0; i < count; ++i) {
      bt::Vector2 p{x(random), y(random)};
      if (i % 2) p.x = i % 4 == 1 ? kRadius : kScreen.x - kRadius;
      else p.y = i % 4 == 0 ? kRadius : kScreen.y - kRadius;
      requests.push_back({p, static_cast<float>(i * 7 % 13)});
    }
    ExpectSound(requests, Layout::Arrange(requests, kScreen, kRadius, kReach, kHud), "layout " + std::to_string(layout));
    if (HasFailure()) return;
  }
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

// Two boosters far off the same way show one edge marker that counts them.
TEST(BonusUIIndicator, BoostersTheSameWayShareOneCountedMarker) {
  boostertest::BoosterWorld w;
  bt::Entity* a = w.Drop(BonusType::speed, {600, 0, 0});
  bt::Entity* b = w.Drop(BonusType::size, {500, 0, 2});
  w.Run(2);
  BonusUIIndicator* far = a->GetBehaviour<Bonus>()->Indicator.Get();
  BonusUIIndicator* near = b->GetBehaviour<Bonus>()->Indicator.Get();
  far->Show();
  near->Show();
  w.Run(3);
  EXPECT_FALSE(far->ShowsEdgeMarker());
  ASSERT_TRUE(near->ShowsEdgeMarker()) << "the nearer booster leads";
  EXPECT_EQ(near->OffScreenCount->GetText(), "2");
  EXPECT_TRUE(near->OffScreenCount->GetEntity().ActiveInHierarchy());
  b->SetPosition({-500, 0, 0});
  w.Run(3);
  EXPECT_TRUE(far->ShowsEdgeMarker()) << "apart again, each has its own";
  EXPECT_TRUE(near->ShowsEdgeMarker());
  EXPECT_FALSE(far->OffScreenCount->GetEntity().ActiveInHierarchy());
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
