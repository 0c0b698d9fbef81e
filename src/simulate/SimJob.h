// One job of a balancing study: an independent round (seed, map level, difficulty row) or a
// career (rounds in sequence from a fresh player state). A job travels as one text line of
// key=value words, so a plan can be handed to any scheduler and each line run on its own:
//   job=7 seed=1007 map_level=20 difficulty=3
//   job=2 career=2 seed=5002 rounds=300
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SimJob {
  /// The job's place in its plan; rows are merged in this order.
  int index = 0;
  uint64_t seed = 1;
  /// Independent round: the town a player of this level gets.
  int mapLevel = 0;
  /// Independent round: the bots' difficulty row ("Difficulty" in the player's store).
  int difficulty = 0;
  /// >= 0: a career, numbered within its plan, of `rounds` rounds.
  int career = -1;
  int rounds = 1;

  bool IsCareer() const { return career >= 0; }
  std::string Line() const;
  /// Reads a line made by Line(); a missing, unknown or malformed word is refused.
  static std::optional<SimJob> Parse(const std::string& line, std::string* error);
};

/// What a study asks for; the plan spreads it over jobs.
struct SimPlanRequest {
  /// Independent rounds, spread evenly over every map level and difficulty row given.
  int rounds = 0;
  std::vector<int> mapLevels;
  std::vector<int> difficulties;
  /// Careers of `careerRounds` rounds each.
  int careers = 0;
  int careerRounds = 0;
  uint64_t seed = 1;
};

std::vector<SimJob> PlanJobs(const SimPlanRequest& request);
