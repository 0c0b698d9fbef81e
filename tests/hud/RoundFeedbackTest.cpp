// The round's display as a player reads it: the first rounds' steering hint, the kill line
// ("Noah took Lea") and the gems lifted this round beside the balance.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/PrefsScope.h"
#include "hud/UI_DragHint.h"
#include "hud/UI_KillFeed.h"
#include "hud/UI_RoundGems.h"
#include "platform/input/Input.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetBuilder.h"
#include "ufo/UfoWorld.h"
#include "ui/Localization.h"

namespace {

using ufotest::UfoWorld;

// A UfoWorld with an empty game panel for the widget under test. Members are built in this order
// and destroyed in reverse, so the preferences scope is in place before the world and outlasts it.
struct HudWorld {
  PrefsScope prefs;
  UfoWorld w;
  bt::Entity* panel = nullptr;

  explicit HudWorld(int roundsBefore = 0) {
    // The count is stored before any widget is created, so the drag hint a test makes afterwards
    // finds it.
    prefs.Store().SetInt("LevelStarts", roundsBefore);
    // The English rows of the texts these widgets look up.
    for (const char* key : {UI_DragHint::kText, UI_KillFeed::kTook}) Localization::CurrentDictionary.emplace(key, key);
    bt::WidgetBuilder ui(w.engine.GetScene());
    panel = &ui.AddPanel(ui.AddCanvas("GameCanvas", 5), "GamePanel")->GetEntity();
  }
};

TEST(DragHint, ShowsInANewPlayersFirstTwoRoundsUntilTheFirstDrag) {
  struct Case {
    int roundsBefore;
    bool shown;
  };
  // The limit goes by rounds already started: 0 and 1 still show the hint, 2 and 3 do not.
  for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    HudWorld h(c.roundsBefore);
    UI_DragHint* hint = UI_DragHint::Create(*h.panel);
    h.w.Saucer(true, 2, {0, 30, 0});
    // The world runs for three seconds with a player's saucer but no round, which must not bring
    // up the hint.
    h.w.RunSeconds(3.0f);
    EXPECT_FALSE(hint->Showing()) << "not before the round runs";
    h.w.StartRound();
    h.w.Run(2);
    EXPECT_EQ(hint->Showing(), c.shown) << c.roundsBefore << " rounds before";
    EXPECT_EQ(hint->Label->GetEntity().ActiveInHierarchy(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(hint->Label->GetText(), UI_DragHint::kText);
    bt::Input& input = h.w.engine.Service<bt::Input>();
    input.FeedPointerDown(0, {640, 360});
    h.w.Run(1);
    EXPECT_TRUE(hint->Showing()) << "a finger at rest has not steered yet";
    input.FeedPointerMove(0, {700, 360});
    h.w.Run(1);
    EXPECT_FALSE(hint->Showing()) << "gone at the first steering input";
    input.FeedPointerUp(0, {700, 360});
    h.w.RunSeconds(1.0f);
    EXPECT_FALSE(hint->Showing()) << "and stays gone";
    EXPECT_FALSE(hint->Hand->ActiveInHierarchy());
  }
}

// Four bots taken one after another: the newest line on top, three at most, each gone 3 s
// after it came.
TEST(KillFeed, EachSaucerTakenShowsALineThreeAtMostForThreeSeconds) {
  HudWorld h;
  UI_KillFeed* feed = UI_KillFeed::Create(*h.panel, 400, 240, 120);
  bt::Entity* player = h.w.Saucer(true, 6, {0, 30, 0});
  player->SetName("Noah");
  const std::array<std::string, 4> names = {"Lea", "Mia", "Jon", "Ada"};
  std::array<bt::Vector3, 4> places;
  for (size_t i = 0; i < names.size(); ++i) {
    // The bots stand 20 units apart, at x = 20, 40, 60 and 80, so the beam can take them one at a
    // time.
    places[i] = {20.0f * static_cast<float>(i + 1), 30, 0};
    h.w.Saucer(false, 2, places[i])->SetName(names[i]);
  }
  h.w.RunSeconds(3.0f);  // all at flight height
  UfoWorld::Beam(player)->StartEating();
  for (bt::Vector3 at : places) {
    player->SetPosition({at.x, player->Position().y, at.z});
    h.w.RunSeconds(0.7f);  // searched, lifted in half a second
  }
  // Four stops of 0.7 s last 2.8 s, less than a line's 3 s. Lea's line is therefore gone because
  // of the limit of three, not its age.
  EXPECT_EQ(feed->Shown(), (std::array<std::string, 3>{"Noah took Ada", "Noah took Jon", "Noah took Mia"}));
  EXPECT_EQ(feed->Lines[0]->GetText(), "Noah took Ada");
  EXPECT_GT(feed->Lines[0]->GetColor().a, 0.99f);
  // Ada's line came during the last stop, so three more seconds outlast it too and all three slots
  // are empty.
  h.w.RunSeconds(3.0f);
  EXPECT_EQ(feed->Shown(), (std::array<std::string, 3>{}));
  for (const auto& line : feed->Lines) EXPECT_EQ(line->GetColor().a, 0.0f);
}

TEST(RoundGems, CountUpBesideTheBalanceAsGemsAreLifted) {
  HudWorld h;
  bt::WidgetBuilder ui(h.w.engine.GetScene());
  UI_RoundGems* gems = UI_RoundGems::Create(*ui.AddRect(h.panel, "Gems", {1, 1}, {0, 0}, {220, 72}));
  bt::Entity* player = h.w.Saucer(true, 3, {0, 30, 0});
  h.w.RunSeconds(3.0f);
  EXPECT_EQ(gems->text->GetText(), "") << "none lifted yet";
  // Two gems at x = 0 and x = 0.5, close enough to the player at x = 0 for one beam to lift both
  // within the 0.3 s below.
  for (int i = 0; i < 2; ++i) h.w.Item(AbductedItemType::gem, 1, {0.5f * static_cast<float>(i), 0.5f, 0});
  UfoWorld::Beam(player)->StartEating();
  h.w.RunSeconds(0.3f);
  EXPECT_EQ(gems->text->GetText(), "+2");
}

}  // namespace
