/*
 * Checks the on-screen countdown of collected boosters, from the text of a single number up to
 * whole lines that appear, tick and leave. The fixture tests raise pick-up events on the hub, run
 * frames, and then read the lines back through the HUD. Icons and the laser's duration are set
 * before the HUD is created, and one frame runs before the first event is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/BoosterWorld.h"
#include "boosters/UI_BoosterIndicator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace {

TEST(UI_BoosterIndicator_Line, ShowsWholeSecondsOrOneDecimal) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Rounding to one decimal comes before the choice of format: 2.96 becomes 3.0 and so reads "3
  // s", not "3.0 s". In float, 4.3 - 1.0 is not exactly 3.3, so the case also covers a value with
  // a rounding error.
  for (Case c : {Case{5.0f, "5 s"}, Case{4.5f, "4.5 s"}, Case{4.3f - 1.0f, "3.3 s"}, Case{0.5f, "0.5 s"},
                 Case{12.0f, "12 s"}, Case{2.96f, "3 s"}})
    EXPECT_EQ(UI_BoosterIndicator_Line::Format(c.seconds), c.text) << c.seconds;
}

struct HudFixture : ::testing::Test {
  boostertest::BoosterWorld w;
  UI_BoosterIndicator* hud = nullptr;
  void SetUp() override {
    w.boosters->SpeedBonusIcon = "icons/boosters/speed";
    w.boosters->DBIcon = "icons/boosters/laser";
    w.boosters->DBTime = 4.5f;
    bt::Entity* canvas = w.engine.GetScene().CreateEntity("Canvas");
    canvas->AddBehaviour<bt::Canvas>();
    hud = UI_BoosterIndicator::Create(*canvas, 0.0f);
    w.Run(1);
  }
  static std::string Timer(bt::Entity* line) {
    return line->GetBehaviour<UI_BoosterIndicator_Line>()->timer->GetText();
  }
};

// A 5 s booster counts 5 s, 4 s … 1 s and goes after 5 s; a laser shows its icon and counts
// from its own time; a key adds nothing.
TEST_F(HudFixture, EachPickUpAddsACountdownLineOfItsConfiguredTime) {
  w.hub->OnPlayerEatBonusAction.Raise(BonusType::key);
  w.hub->OnPlayerEatBonusAction.Raise(BonusType::speed);
  w.hub->OnPlayerEatBonusAction.Raise(BonusType::destroy);
  w.Run(1);
  std::vector<bt::Entity*> lines = hud->Lines();
  ASSERT_EQ(lines.size(), 2u) << "no line for the key";
  bt::Ref<bt::Entity> speed(lines[0]), laser(lines[1]);
  EXPECT_EQ(speed->GetBehaviour<UI_BoosterIndicator_Line>()->icon->Sprite(), "icons/boosters/speed");
  EXPECT_EQ(laser->GetBehaviour<UI_BoosterIndicator_Line>()->icon->Sprite(), "icons/boosters/laser");
  std::vector<std::string> seen, seenLaser;
  // Six seconds of frames outlast the longer line of 5 s. A text is recorded only when it differs
  // from the last one, so a value held for many frames is listed once. The references turn false
  // when their entities are gone, which guards the reads.
  for (int f = 0; f < static_cast<int>(6.0f / boostertest::BoosterWorld::kFrame); ++f) {
    if (speed && (seen.empty() || seen.back() != Timer(speed.Get()))) seen.push_back(Timer(speed.Get()));
    if (laser && (seenLaser.empty() || seenLaser.back() != Timer(laser.Get()))) seenLaser.push_back(Timer(laser.Get()));
    w.Run(1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5 s", "4 s", "3 s", "2 s", "1 s"}));
  EXPECT_EQ(seenLaser, (std::vector<std::string>{"4.5 s", "3.5 s", "2.5 s", "1.5 s", "0.5 s"}));
  EXPECT_FALSE(speed);
  EXPECT_FALSE(laser);
  EXPECT_TRUE(hud->Lines().empty());
}

TEST_F(HudFixture, ARepeatPickUpAddsASecondLineBelowTheFirst) {
  w.hub->OnPlayerEatBonusAction.Raise(BonusType::speed);
  w.RunSeconds(1.0f);
  w.hub->OnPlayerEatBonusAction.Raise(BonusType::speed);
  w.Run(1);
  std::vector<bt::Entity*> lines = hud->Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Timer(lines[0]), "4 s");
  EXPECT_EQ(Timer(lines[1]), "5 s") << "independent of the first";
  EXPECT_LT(lines[1]->LocalPosition().y, lines[0]->LocalPosition().y);
}

}  // namespace
