/*
 * Checks a horizontally paging list: where its content rests, when it reports a page change and
 * which page takes a tap. The constructor records page clicks in `clicked` and page changes in
 * `changes`. Tests choose a page, let Settle run the frames, swipe or tap through UISystem, and
 * compare the records with the content's position, which at rest is -400 times the page index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/PagingList.h"
#include "platform/ui/RectMask.h"

namespace {

using bt::Vector2;

// A 400 x 300 viewport in the middle of the screen with three pages; each page is a full-page
// button.
class PagingListTest : public UIFixture {
 protected:
  PagingListTest() {
    viewport = Widget("Scroll", {500, 500}, {400, 300});
    viewport->AddBehaviour<bt::UIImage>();
    viewport->AddBehaviour<bt::RectMask>();
    list = viewport->AddBehaviour<bt::PagingList>();
    bt::Entity* content = engine.GetScene().CreateEntity("Content", viewport);
    content->AddBehaviour<bt::RectTransform>();
    // The pages get no size or place here; the tests rely on the list laying them out one viewport
    // width apart.
    for (int i = 0; i < 3; ++i) {
      bt::Entity* page = engine.GetScene().CreateEntity("Page", content);
      page->AddBehaviour<bt::UIImage>();
      page->AddBehaviour<bt::Button>()->OnClick.AddListener(this, [this, i] { clicked.push_back(i); });
    }
    list->OnPageChanged.AddListener(this, [this](int page) { changes.push_back(page); });
  }

  // Sixty frames must be enough for a slide to finish, because the tests compare ContentX with the
  // exact resting place.
  void Settle() { engine.RunFrames(60); }
  float ContentX() const { return list->Content()->AnchoredPosition().x; }

  bt::Entity* viewport = nullptr;
  bt::PagingList* list = nullptr;
  std::vector<int> changes;
  std::vector<int> clicked;
};

TEST_F(PagingListTest, StartsOnItsStartingPageWithoutReportingAChange) {
  list->SetStartingPage(2);
  Settle();
  EXPECT_EQ(list->CurrentPage(), 2);
  EXPECT_FLOAT_EQ(ContentX(), -800.0f);
  EXPECT_TRUE(changes.empty());
}

struct SwipeCase {
  const char* what;
  float dx;  // finger travel to the right [pixels]
  int startPage;
  int page;
  std::vector<int> changes;
};

class Swipe : public PagingListTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, TurnsAPageOrSnapsBack) {
  const SwipeCase& c = GetParam();
  list->SetStartingPage(c.startPage);
  Settle();
  bt::UISystem::Drag(engine, {500, 500}, {500 + c.dx, 500});
  Settle();
  EXPECT_EQ(list->CurrentPage(), c.page) << c.what;
  EXPECT_EQ(changes, c.changes) << c.what;
  EXPECT_FLOAT_EQ(ContentX(), -400.0f * static_cast<float>(c.page)) << c.what;
  EXPECT_TRUE(clicked.empty()) << "a swipe is not a click: " << c.what;
}

// The page turns somewhere between 40 and 120 pixels of travel. A drag of -150 from page 2 is long
// enough, but no page follows, so the content returns to -800 and nothing is reported.
INSTANTIATE_TEST_SUITE_P(Cases, Swipe,
                         ::testing::Values(SwipeCase{"left past the threshold", -120, 0, 1, {1}},
                                           SwipeCase{"right past the threshold", 120, 1, 0, {0}},
                                           SwipeCase{"short drag", -40, 0, 0, {}},
                                           SwipeCase{"beyond the last page", -150, 2, 2, {}}));

TEST_F(PagingListTest, GoToPageSlidesAndReportsOnce) {
  Settle();
  list->GoToPage(2);
  // Asking again for the page the list is already sliding to must not report a second change.
  list->GoToPage(2);
  // One frame is too short for the slide from 0 to -800, so the list is still moving at the next
  // check.
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(list->IsMoving());
  Settle();
  EXPECT_FALSE(list->IsMoving());
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_FLOAT_EQ(ContentX(), -800.0f);
}

TEST_F(PagingListTest, TapOnAPageClicksOnlyTheVisibleOne) {
  list->SetStartingPage(1);
  Settle();
  bt::UISystem::Tap(engine, {500, 500});
  EXPECT_EQ(clicked, (std::vector<int>{1}));
  // With page 1 at rest the viewport spans x 300 to 700 and page 2 spans 700 to 1100.
  bt::UISystem::Tap(engine, {750, 500});  // page 2 lies there, but outside the viewport
  EXPECT_EQ(clicked, (std::vector<int>{1}));
}

}  // namespace
