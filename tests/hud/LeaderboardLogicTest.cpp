/*
 * Tests the leaderboard's rules through real board updates: who is listed, how ties resolve, who
 * wears the crown, and how the board settles the round's end. Each test adds saucers, runs a frame
 * for them to join, calls StartUpdateLeaderBoard, and refreshes where it needs a published list.
 * Results are read from those lists, the saucers' crowns and the round controller.
 * StartUpdateLeaderBoard also fixes the starting number of saucers, which decides whether a lone
 * survivor has won.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/HudFixture.h"

namespace {

using hudtest::HudRound;

struct BoardCase {
  std::string label;
  std::vector<int> scores;  // in order of arrival
  size_t player;            // index into scores
  std::string expected;     // the display list
};

class DisplayListTable : public ::testing::TestWithParam<BoardCase> {};

TEST_P(DisplayListTable, TopThreeAndThePlayersOwnLine) {
  const BoardCase& c = GetParam();
  HudRound r;
  for (size_t i = 0; i < c.scores.size(); ++i)
    r.Saucer(std::string(1, static_cast<char>('A' + i)), c.scores[i], i == c.player);
  r.Run(1);
  r.board->StartUpdateLeaderBoard();
  r.Refresh();
  EXPECT_EQ(r.LastList(), c.expected);
}

// Equal scores keep the order of arrival, so with five saucers at 5 the player E stays fifth and
// is listed after A, B and C. With the player in the top three the list stops at three.
INSTANTIATE_TEST_SUITE_P(
    Boards, DisplayListTable,
    ::testing::Values(BoardCase{"NinePlayerSeventh", {90, 80, 70, 60, 50, 40, 30, 20, 10}, 6, "1.A 2.B 3.C 7.G"},
                      BoardCase{"PlayerThird", {10, 30, 20, 5, 1}, 2, "1.B 2.C 3.A"},
                      BoardCase{"PlayerFirst", {5, 50, 7, 9}, 1, "1.B 2.D 3.C"},
                      BoardCase{"PlayerFourthOfFour", {9, 8, 7, 6}, 3, "1.A 2.B 3.C 4.D"},
                      BoardCase{"TwoSaucers", {3, 4}, 0, "1.B 2.A"},
                      BoardCase{"TiesKeepArrivalOrder", {5, 5, 5, 5, 5}, 4, "1.A 2.B 3.C 5.E"}),
    [](const ::testing::TestParamInfo<BoardCase>& info) { return info.param.label; });

TEST(LeaderboardLogic, TieKeepsThePreviousOrderAndTheCrown) {
  HudRound r;
  auto* a = r.Saucer("A", 10, true);
  auto* b = r.Saucer("B", 20);
  r.Run(1);
  r.board->StartUpdateLeaderBoard();
  r.Refresh();
  EXPECT_EQ(r.LastList(), "1.B 2.A");
  EXPECT_TRUE(HudRound::Crowned(b));
  EXPECT_FALSE(HudRound::Crowned(a));
  HudRound::SetScore(a, 20);  // level with the leader: no overtaking on a tie
  r.Refresh();
  EXPECT_EQ(r.LastList(), "1.B 2.A");
  EXPECT_TRUE(HudRound::Crowned(b));
  HudRound::SetScore(a, 21);
  r.Refresh();
  EXPECT_EQ(r.LastList(), "1.A 2.B");
  EXPECT_TRUE(HudRound::Crowned(a));
  EXPECT_FALSE(HudRound::Crowned(b));
}

// At a 0-0 start, and at a level start, nobody leads: the crown waits for the first lead.
TEST(LeaderboardLogic, CrownWaitsUntilSomeoneLeadsOnScore) {
  struct Case {
    int a, b;
    bool crowned;  // the top saucer wears it
  };
  // A level top, even at 5-5, leaves the crown unworn; at 0-3 B wears it. A does not lead in these
  // cases.
  for (Case c : {Case{0, 0, false}, Case{5, 5, false}, Case{0, 3, true}}) {
    HudRound r;
    auto* a = r.Saucer("A", c.a, true);
    auto* b = r.Saucer("B", c.b);
    r.Run(1);
    r.board->StartUpdateLeaderBoard();
    r.Refresh();
    EXPECT_EQ(HudRound::Crowned(a) || HudRound::Crowned(b), c.crowned) << c.a << "-" << c.b;
    EXPECT_FALSE(HudRound::Crowned(a)) << c.a << "-" << c.b;
  }
}

TEST(LeaderboardLogic, FirstRefreshMovesTheCrownFromTheFirstArrivalToTheTopScorer) {
  HudRound r;
  auto* first = r.Saucer("First", 1);
  auto* top = r.Saucer("Top", 50, true);
  r.Run(1);
  // Puts the crown on the wrong saucer by hand, so the refresh has to take it off as well as hand
  // it on.
  if (UFO_Logic* logic = first->GetEntity().GetBehaviourInChildren<UFO_Logic>()) logic->Crown->SetActive(true);
  r.board->StartUpdateLeaderBoard();
  r.Run(3);  // 0.15 s: not yet refreshed
  EXPECT_TRUE(r.published.empty());
  // Five frames of 0.05 s make 0.25 s, past the 0.2 s interval but short of a second refresh,
  // hence exactly one list.
  r.Run(2);
  ASSERT_EQ(r.published.size(), 1u);
  EXPECT_FALSE(HudRound::Crowned(first));
  EXPECT_TRUE(HudRound::Crowned(top));
}

TEST(LeaderboardLogic, ADestroyedSaucerLeavesTheBoard) {
  HudRound r;
  r.Saucer("P", 5, true);
  auto* gone = r.Saucer("Gone", 9);
  r.Saucer("Stays", 7);
  r.Run(1);
  ASSERT_EQ(r.board->AllLeaderBoardItems.size(), 3u);
  r.board->StartUpdateLeaderBoard();
  r.engine.GetScene().Destroy(&gone->GetEntity());
  r.Run(1);
  EXPECT_EQ(r.board->AllLeaderBoardItems.size(), 2u);
  r.Refresh();
  EXPECT_EQ(r.LastList(), "1.Stays 2.P");
  // The count was taken when updates started, before the saucer was destroyed, and does not shrink
  // with the board.
  EXPECT_EQ(r.board->UfoStartCount(), 3);
}

TEST(LeaderboardLogic, OutlivingTheLastRivalWinsTheRound) {
  HudRound r;
  r.StartRound();
  auto* player = r.Saucer("P", 5, true);
  auto* rival = r.Saucer("R", 9);
  r.Run(1);
  r.board->StartUpdateLeaderBoard();
  r.Refresh();
  EXPECT_FALSE(r.round->IsGameFinished());
  HudRound::SetScore(player, 30);
  r.engine.GetScene().Destroy(&rival->GetEntity());
  r.Refresh();
  ASSERT_TRUE(r.round->IsGameFinished());
  EXPECT_EQ(r.round->GameResult, "kill_all");
  EXPECT_FALSE(r.round->IsPlayerLose);
  EXPECT_EQ(r.round->PlayerPlace, 1);
  EXPECT_EQ(r.round->PlayerScore, 30);
  // The round counts places from 1 and the manager from 0, so first place is 1 there and 0 here.
  EXPECT_EQ(r.manager->PlayerPlace, 0);
}

// The start count is one, so being alone is no victory over anyone, and the round goes on through
// two refreshes.
TEST(LeaderboardLogic, ARoundBegunAloneIsNotWonAtTheFirstRefresh) {
  HudRound r;
  r.StartRound();
  r.Saucer("P", 5, true);
  r.Run(1);
  r.board->StartUpdateLeaderBoard();
  r.Refresh();
  r.Refresh();
  EXPECT_FALSE(r.round->IsGameFinished());
  EXPECT_EQ(r.LastList(), "1.P");  // the player's own line still shows
}

TEST(LeaderboardLogic, AnAbductedPlayerIsLastWithItsOwnScore) {
  HudRound r;
  r.StartRound();
  r.Saucer("A", 100);
  auto* player = r.Saucer("P", 80, true);
  for (const char* name : {"B", "C", "D"}) r.Saucer(name, 10);
  r.Run(1);
  r.board->StartUpdateLeaderBoard();
  r.Refresh();
  r.round->ForceEndGame(true);
  // By score P would be second with 80. Ended this way it is placed last of five, while its own
  // score is kept.
  EXPECT_EQ(r.round->PlayerPlace, 5);
  EXPECT_EQ(r.round->PlayerScore, player->Score());
  EXPECT_EQ(r.manager->PlayerPlace, 4);
  size_t lists = r.published.size();
  r.Refresh();
  EXPECT_EQ(r.published.size(), lists) << "the refresh stops with the round";
}

TEST(LeaderboardLogic, TimeOutPaysThePlayersPlaceByScore) {
  HudRound r;
  r.StartRound();
  r.Saucer("A", 100);
  r.Saucer("P", 80, true);
  r.Saucer("B", 90);
  r.Run(1);
  r.board->StartUpdateLeaderBoard();
  // No frame runs after StartUpdateLeaderBoard, so the place cannot come from a timed refresh.
  // Scores of 100, 90 and 80 make the player third.
  r.hub->OnEndGameAction.Raise();
  EXPECT_EQ(r.round->PlayerPlace, 3);
  EXPECT_EQ(r.round->PlayerScore, 80);
}

}  // namespace
