#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "core/CustomPrefs.h"
#include "data/RanksDatabase.h"
#include "hud/HudFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ufo/CameraRoot.h"
#include "ufo/NameIndicatorTemplates.h"
#include "ufo/UFO_NameIndicator_Element.h"
#include "ufo/UFO_NameIndicator_Logic.h"
#include "world/FX_Fire.h"

namespace {

using hudtest::HudRound;

// A round with a camera rig, the tags' canvas, a ladder of ranks and saucers on the board.
struct Tags : HudRound {
  UFO_NameIndicator_Logic* tags = nullptr;
  bt::Entity* pivot = nullptr;

  explicit Tags(int ranks = 30) {
    manager->RanksDatabase = std::make_unique<RanksDatabase>();
    for (int i = 0; i < ranks; ++i) {
      Rank rank;
      rank.RankIcon = "rank";
      rank.RankIcon += std::to_string(i);
      manager->RanksDatabase->Ranks.push_back(rank);
    }
    pivot = engine.GetScene().CreateEntity("Pivot");
    bt::Entity* cam = engine.GetScene().CreateEntity("Camera", pivot);
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 24, -18});  // 30 units from the pivot
    cam->SetLocalEulerAngles({53, 0, 0});
    cam->AddBehaviour<bt::Camera>();
    tags = NameIndicatorTemplates::BuildNameIndicators(engine.GetScene());
    tags->defaultCamDistance = 30.0f;
    Run(1);
  }
  /// Lets the saucers settle, fills the leaderboard and gives each saucer its tag.
  void SpawnTags() {
    Run(1);
    board->StartUpdateLeaderBoard();
    tags->SpawnIndicators(board->AllLeaderBoardItems);
  }
  UFO_NameIndicator_Element* Tag(size_t i) const { return tags->indicators[i].Get(); }
  std::string RankOf(size_t i) const { return Tag(i)->rankIcon->Sprite(); }
};

TEST(UFO_NameIndicator, ATagPerSaucerInItsColourFollowingItOnTheGround) {
  Tags t;
  auto* player = t.Saucer("Me", 4, true);
  auto* bot = t.Saucer("Bot", 2);
  player->GetEntity().SetPosition({10, 20, 5});
  t.SpawnTags();
  ASSERT_EQ(t.tags->indicators.size(), 2u);
  EXPECT_EQ(t.Tag(0)->name->GetText(), "Me");
  EXPECT_EQ(t.Tag(0)->name->GetColor(), t.board->AllLeaderBoardItems[0].PlayerColor);
  EXPECT_EQ(t.Tag(0)->progressImage->GetColor(), t.board->AllLeaderBoardItems[0].PlayerColor);
  t.Run(1);
  bt::Vector3 at = t.Tag(0)->GetEntity().Position();
  bt::Vector3 expected = bt::Vector3(10, 0, 5) + t.tags->Offset;
  EXPECT_NEAR((at - expected).Magnitude(), 0.0f, 1e-3f);

  // Scales with the camera's pull-back (the player's size level sets the rig's scale): the
  // camera as many times as far as at scale 1, the tags as many times as large.
  const float pulled = t.pivot->LocalScale().x;
  ASSERT_GT(pulled, 1.2f);
  EXPECT_NEAR(t.tags->canvas->GetEntity().LocalScale().x, pulled, 1e-4f);
  EXPECT_FLOAT_EQ(UFO_NameIndicator_Logic::CanvasScale(45.0f, 0.0f), 1.0f) << "no default distance: scale 1";

  // A destroyed saucer's tag goes at the next late tick.
  bt::Entity* botTag = &t.Tag(1)->GetEntity();
  bt::Ref<bt::Entity> botTagRef(botTag);
  t.engine.GetScene().Destroy(&bot->GetEntity());
  t.Run(2);
  EXPECT_EQ(t.tags->indicators.size(), 1u);
  EXPECT_FALSE(botTagRef);
}

// A tall screen pulls the camera back to show more town; a tag keeps the share of the screen's
// short side it has on a landscape screen instead of growing with the screen's height.
TEST(UFO_NameIndicator, KeepsItsScreenSizeWhenTheScreenStandsUpright) {
  Tags t;
  t.Saucer("Me", 4, true);
  t.SpawnTags();
  bt::Input& input = t.engine.Service<bt::Input>();
  bt::Camera* camera = bt::Camera::Main(t.engine.GetScene());
  struct Shape {
    int width, height;
  };
  auto tagPixels = [&](Shape shape) {
    input.SetScreenSize(shape.width, shape.height);
    // The rig as the game's camera root leaves it on this screen: pulled back along its view.
    t.engine.GetScene().Find("Camera")->SetLocalPosition(bt::Vector3{0, 24, -18} * CameraRoot::PullBackFor(camera->Aspect()));
    t.Run(1);
    const bt::Entity& tag = t.Tag(0)->GetEntity();
    const float scale = t.tags->canvas->GetEntity().LocalScale().x;
    const bt::Vector3 low = camera->WorldToScreenPoint(tag.Position());
    const bt::Vector3 high = camera->WorldToScreenPoint(tag.Position() + camera->GetEntity().Up() * scale);
    return (high - low).Magnitude();
  };
  const float landscape = tagPixels({1280, 720});
  for (Shape upright : {Shape{720, 1280}, Shape{1080, 2400}}) {
    const float tall = tagPixels(upright) * 720.0f / static_cast<float>(upright.width);
    EXPECT_NEAR(tall, landscape, 0.05f * landscape) << upright.width << "x" << upright.height;
  }
}

TEST(UFO_NameIndicator, ShownWhileTheRoundRunsAndTheFireOutAtTheEnd) {
  Tags t;
  t.Saucer("Me", 4, true);
  t.SpawnTags();
  EXPECT_FALSE(t.tags->canvas->Enabled()) << "hidden before the round starts";
  t.StartRound();
  EXPECT_TRUE(t.tags->canvas->Enabled());
  t.round->ForceEndGame(true);
  EXPECT_FALSE(t.tags->canvas->Enabled());
  EXPECT_FALSE(t.Tag(0)->fire->GetEntity().ActiveSelf());
}

// A bot's rank is the player's level plus a random draw from -2 to 1, kept on the ladder. At level
// 0 the draws -2, -1 and 0 end at rank 0 and only 1 gives rank 1; at level 10 the four draws give
// 8, 9, 10 and 11.
TEST(UFO_NameIndicator, AtLevelZeroBotsWearTheFirstOrSecondRank) {
  Tags t;
  Ravelin::CustomPrefs::SetInt("PlayerLevel", 0);
  std::set<std::string> seen;
  // One element without a saucer is enough here, as SetRank needs just the stored level and the
  // ladder of the fixture.
  bt::Entity* e = t.engine.GetScene().Instantiate(NameIndicatorTemplates::Indicator());
  auto* element = e->GetBehaviour<UFO_NameIndicator_Element>();
  // Comparing the whole set needs each possible rank to turn up at least once; with four outcomes,
  // 200 draws make a miss very unlikely unless the draw is badly skewed.
  for (int i = 0; i < 200; ++i) {
    element->SetRank(true);
    seen.insert(element->rankIcon->Sprite());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"rank0", "rank1"}));
  // Without the bot flag there is no draw: the icon is that of the player's own level.
  element->SetRank(false);
  EXPECT_EQ(element->rankIcon->Sprite(), "rank0");
  Ravelin::CustomPrefs::SetInt("PlayerLevel", 10);
  // Ranks 0 and 1 from the first loop would otherwise stay in the set and fail the comparison.
  seen.clear();
  for (int i = 0; i < 200; ++i) {
    element->SetRank(true);
    seen.insert(element->rankIcon->Sprite());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"rank8", "rank9", "rank10", "rank11"})) << "never two above";
}

struct RankCase {
  const char* label;
  // The level and the draw are added, then held between 0 and ranks - 1: 1 - 2 = -1 becomes 0, 5 -
  // 2 = 3 stays, and 29 + 1 = 30 becomes 29. With no ranks at all the result is 0, not -1.
  int level, draw, ranks, expected;
};
class RankLevels : public ::testing::TestWithParam<RankCase> {};
TEST_P(RankLevels, StayOnTheLadder) {
  const RankCase& c = GetParam();
  EXPECT_EQ(UFO_NameIndicator_Element::RankLevel(c.level, c.draw, c.ranks), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Draws, RankLevels,
                         ::testing::Values(RankCase{"BelowTheFirst", 1, -2, 30, 0}, RankCase{"Near", 5, -2, 30, 3},
                                           RankCase{"AboveTheTop", 29, 1, 30, 29}, RankCase{"NoLadder", 4, 1, 0, 0},
                                           RankCase{"StoredAtIntMax", std::numeric_limits<int>::max(), 2, 30, 29},
                                           RankCase{"StoredAtIntMin", std::numeric_limits<int>::min(), -2, 30, 0}),
                         [](const ::testing::TestParamInfo<RankCase>& info) { return std::string(info.param.label); });

struct FireCase {
  const char* label;
  // Alpha is kills over maxKills, capped at 1: 2 of 5 gives 0.4, and 8 of 5 stays at 1. A maximum
  // of 0 cannot be divided by, so there no kills gives 0 and any kill gives 1.
  int kills, maxKills;
  float alpha;
};
class FireAlphas : public ::testing::TestWithParam<FireCase> {};
TEST_P(FireAlphas, GrowWithKillsUpToFull) {
  const FireCase& c = GetParam();
  EXPECT_FLOAT_EQ(UFO_NameIndicator_Element::FireAlpha(c.kills, c.maxKills), c.alpha);
}
INSTANTIATE_TEST_SUITE_P(Kills, FireAlphas,
                         ::testing::Values(FireCase{"None", 0, 5, 0.0f}, FireCase{"Two", 2, 5, 0.4f},
                                           FireCase{"Five", 5, 5, 1.0f}, FireCase{"MoreThanMax", 8, 5, 1.0f},
                                           FireCase{"ZeroMaxNoKills", 0, 0, 0.0f}, FireCase{"ZeroMaxKills", 3, 0, 1.0f}),
                         [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.label); });

TEST(UFO_NameIndicator, TheBarAndTheFireFollowTheSaucer) {
  Tags t;
  auto* player = t.Saucer("Me", 0, true);
  t.SpawnTags();
  UFO_NameIndicator_Element* tag = t.Tag(0);
  const float full = tag->progressBack->Width();
  player->Grow(5.0f);  // half of the level's 10 points
  player->Kills = 2;
  t.Run(1);
  EXPECT_NEAR(tag->progress->Width(), 0.5f * full, 1e-3f);
  EXPECT_FLOAT_EQ(tag->fire->GetColor().a, 0.4f);
  const bt::Color rgb = tag->fire->GetColor();
  EXPECT_EQ((bt::Color{rgb.r, rgb.g, rgb.b, 1.0f}), (bt::Color{t.board->AllLeaderBoardItems[0].PlayerColor.r,
                                                               t.board->AllLeaderBoardItems[0].PlayerColor.g,
                                                               t.board->AllLeaderBoardItems[0].PlayerColor.b, 1.0f}));
  player->Kills = 9;
  t.Run(1);
  EXPECT_FLOAT_EQ(tag->fire->GetColor().a, 1.0f);
}

// A rival lifted off the ground by the player's beam, beside it and up towards the camera:
// its tag still faces the screen squarely, parallel to the player's, so its bar never cuts
// across the player's tag.
TEST(UFO_NameIndicator, TagsFaceTheScreenSquarelyWhileARivalIsLifted) {
  Tags t;
  auto* player = t.Saucer("Me", 4, true);
  auto* rival = t.Saucer("Bot", 2);
  player->GetEntity().SetPosition({0, 0, 0});
  rival->GetEntity().SetPosition({4, 0, 1});
  t.SpawnTags();
  const bt::Entity& camera = bt::Camera::Main(t.engine.GetScene())->GetEntity();
  for (float height : {0.0f, 6.0f, 14.0f}) {
    rival->GetEntity().SetPosition({2, height, 0.5f});  // drawn up and in
    t.Run(1);
    for (size_t i = 0; i < 2; ++i) {
      const bt::Entity& tag = t.Tag(i)->GetEntity();
      EXPECT_NEAR(bt::Vector3::Dot(tag.Forward(), camera.Forward()), 1.0f, 1e-4f) << "tag " << i << " at height " << height;
      EXPECT_NEAR(bt::Vector3::Dot(tag.Up(), camera.Up()), 1.0f, 1e-4f) << "tag " << i << " at height " << height;
    }
  }
}

}  // namespace
