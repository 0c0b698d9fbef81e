// The balancing simulator's job lines, rows and summary.
#include <gtest/gtest.h>

#include "simulate/SimJob.h"
#include "simulate/SimRow.h"
#include "simulate/SimSummary.h"

namespace {

// Nine rounds and two careers make eleven jobs, with the rounds at indexes 0 to 8 and the careers
// after them. Each is written as a line, parsed, and written again; equal lines show that no
// printed field was lost.
TEST(SimPlan, EveryJobLineReadsBackAsItsJob) {
  SimPlanRequest request;
  request.rounds = 9;
  request.mapLevels = {0, 20};
  request.difficulties = {1, 4};
  request.careers = 2;
  request.careerRounds = 300;
  request.seed = 40;
  std::vector<SimJob> jobs = PlanJobs(request);
  ASSERT_EQ(jobs.size(), 11u);
  for (const SimJob& job : jobs) {
    std::string error;
    auto read = SimJob::Parse(job.Line(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Line(), job.Line());
    EXPECT_EQ(read->index, job.index);
    EXPECT_EQ(read->seed, job.seed);
    EXPECT_EQ(read->IsCareer(), job.IsCareer());
  }
  // Rounds walk every map level of a row, then the next row, and wrap; seeds never repeat.
  const std::vector<std::pair<int, int>> cells = {{0, 1}, {20, 1}, {0, 4}, {20, 4}, {0, 1}};
  // Two map levels by two difficulties give four cells, so the fifth round is back at the first
  // cell.
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(jobs[i].mapLevel, cells[i].first) << i;
    EXPECT_EQ(jobs[i].difficulty, cells[i].second) << i;
  }
  // Strictly rising seeds are stronger than distinct ones and cover rounds and careers in one
  // sequence.
  for (size_t i = 1; i < jobs.size(); ++i) EXPECT_GT(jobs[i].seed, jobs[i - 1].seed);
  EXPECT_EQ(jobs[9].career, 0);
  EXPECT_EQ(jobs[10].career, 1);
  EXPECT_EQ(jobs[10].rounds, 300);
}

// One bad job line with a fragment of the error it must cause. The name also becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct RefusedLine {
  const char* name;
  const char* line;
  const char* says;
};

// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// struct's bytes.
void PrintTo(const RefusedLine& c, std::ostream* os) { *os << c.name; }

class SimJobRefuses : public testing::TestWithParam<RefusedLine> {};

// A refusal alone is not enough: the error has to name the word at fault, so a line rejected for
// another reason fails here.
TEST_P(SimJobRefuses, ALineThatIsNotAJob) {
  std::string error;
  EXPECT_FALSE(SimJob::Parse(GetParam().line, &error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SimJobRefuses,
    testing::Values(RefusedLine{"Empty", "", "lacks job="},
                    RefusedLine{"NoDifficulty", "job=1 seed=2 map_level=0", "lacks difficulty="},
                    RefusedLine{"UnknownWord", "job=1 seed=2 map_level=0 difficulty=1 speed=3", "unknown word speed="},
                    RefusedLine{"RoundWordInCareer", "job=1 career=0 seed=2 rounds=3 difficulty=1", "unknown word"},
                    RefusedLine{"Negative", "job=1 seed=2 map_level=-1 difficulty=1", "map_level=-1"},
                    RefusedLine{"NotANumber", "job=x seed=2 map_level=0 difficulty=1", "job=x"},
                    RefusedLine{"NoRounds", "job=1 career=0 seed=2 rounds=0", "rounds=0"},
                    RefusedLine{"Twice", "job=1 job=2 seed=2 map_level=0 difficulty=1", "twice"},
                    RefusedLine{"NotKeyValue", "job=1 seed 2", "not key=value"}),
    [](const testing::TestParamInfo<RefusedLine>& info) { return info.param.name; });

// The round line is parsed into a row, and the row goes to CSV and back. The rank "SILVER, V"
// holds a comma on purpose, so the CSV must quote or escape it to keep its columns in place.
TEST(SimRow, ReadsARoundLineAndComesBackFromItsCsv) {
  const std::string line =
      R"({"seed":3,"seconds":95.5,"level":7,"score":283,"kills":1,"result":"kill_all","place":1,)"
      R"("abducted":{"human":53,"bot":1},"saucers":4,"bot_kills":3,"bots":[)"
      R"({"name":"A","idle_max_s":0.02},{"name":"B","idle_max_s":1.52},{"name":"C","idle_max_s":0.32}],)"
      R"("boosters":{"speed":2,"size":0},"map_level":2,"difficulty":6,"deaths":1,"step_s":10.0,)"
      R"("size_by_time":[2,3,5],"score_by_time":[0,17,65],"rank":"SILVER, V","player_level":5})";
  // The map level and difficulty are left unset here, so the 2 and 6 checked below must come from
  // the round line.
  SimJob job;
  job.index = 4;
  job.seed = 3;
  std::string error;
  auto row = SimRow::FromRoundLine(line, job, 1, 0.5, &error);
  ASSERT_TRUE(row) << error;
  EXPECT_EQ(row->bots, 3);
  EXPECT_EQ(row->botOnBotKills, 2);  // the bots' three kills less the one of the player
  // The longest idle time of the three bots, which is B's.
  EXPECT_DOUBLE_EQ(row->botIdleMax, 1.52);
  EXPECT_EQ(row->mapLevel, 2);
  EXPECT_EQ(row->difficulty, 6);
  auto back = SimRow::FromCsv(row->Csv(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Csv(), row->Csv());
  EXPECT_EQ(back->rank, "SILVER, V");
  // A round outside any career is marked with -1, since career numbers start at 0.
  EXPECT_EQ(back->career, -1);
  EXPECT_EQ(back->sizeByTime, (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(back->abducted.at("human"), 53);

  // Lines that are not a round's JSON and CSV rows with too few columns give no row.
  EXPECT_FALSE(SimRow::FromRoundLine("[ready]", job, 1, 0.5, &error));
  EXPECT_FALSE(SimRow::FromCsv("1,2,3", &error));
  std::string broken = row->Csv();
  // Both texts are 8 characters long, so just the number changes and the column count stays right.
  // The row must be refused for the value itself.
  broken.replace(broken.find("human:53"), 8, "human:xx");
  EXPECT_FALSE(SimRow::FromCsv(broken, &error));
}

// A minimal career row. The level is an index into the list of rank titles, starting at 0.
SimRow CareerRound(int career, int round, int level) {
  SimRow row;
  row.career = career;
  row.round = round;
  row.playerLevel = level;
  row.place = 1;
  return row;
}

TEST(SimSummary, RoundsToEachRankGroupCountFromTheRoundThatReachesIt) {
  // Titles are grouped by their first word, so five ranks make three groups, and levels 2 and 3
  // both count as SILVER.
  const std::vector<std::string> ranks = {"BRONZE II", "BRONZE I", "SILVER II", "SILVER I", "GOLD I"};
  // Career 0 reaches SILVER in its 3rd round and GOLD in its 4th; career 1 reaches SILVER only.
  std::vector<SimRow> rows = {CareerRound(0, 1, 1), CareerRound(0, 2, 1), CareerRound(0, 3, 3), CareerRound(0, 4, 4),
                              CareerRound(1, 1, 2), CareerRound(1, 2, 2)};
  // SILVER is reached in round 3 by career 0 and in round 1 by career 1, hence the minimum 1 and
  // maximum 3. GOLD is reached by career 0 alone, so its median is that single value, 4, and the
  // other career is left out of it.
  nlohmann::ordered_json summary = SimSummary::Make(rows, ranks);
  const auto& groups = summary["careers"]["rank_groups"];
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0]["group"], "BRONZE");
  EXPECT_EQ(groups[1]["group"], "SILVER");
  EXPECT_EQ(groups[1]["careers_reached"], 2);
  EXPECT_EQ(groups[1]["min"], 1.0);
  EXPECT_EQ(groups[1]["max"], 3.0);
  EXPECT_EQ(groups[2]["careers_reached"], 1);
  EXPECT_EQ(groups[2]["median"], 4.0);
  EXPECT_NE(SimSummary::Text(summary).find("GOLD after 4 rounds (4-4, 1 of 2 careers)"), std::string::npos)
      << SimSummary::Text(summary);
}

}  // namespace
