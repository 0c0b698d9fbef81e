/*
 * Spreads a study request over numbered jobs and turns a job into a text line and back. PlanJobs
 * puts the independent rounds first and the careers after them in one numbering. Line writes only
 * the words for the job's kind, and Parse requires exactly that set, in any order.
 */
#include "simulate/SimJob.h"

#include <map>
#include <sstream>

#include "platform/core/TextParse.h"

std::string SimJob::Line() const {
  std::ostringstream out;
  out << "job=" << index;
  if (IsCareer()) out << " career=" << career << " seed=" << seed << " rounds=" << rounds;
  else out << " seed=" << seed << " map_level=" << mapLevel << " difficulty=" << difficulty;
  return out.str();
}

// The error pointer must be valid, as each refusal writes through it; on success it is left
// untouched.
std::optional<SimJob> SimJob::Parse(const std::string& line, std::string* error) {
  std::map<std::string, std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    // The split is at the first equals sign, so a further one stays in the value and then fails
    // the number check.
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) {
      *error = "job word \"" + word + "\" is not key=value";
      return std::nullopt;
    }
    // emplace keeps the existing entry and reports false, which exposes a repeated key.
    if (!words.emplace(word.substr(0, eq), word.substr(eq + 1)).second) {
      *error = "job word " + word.substr(0, eq) + " is given twice";
      return std::nullopt;
    }
  }
  SimJob job;
  // The presence of this word alone decides the kind, and with it which other words are required.
  const bool career = words.count("career") > 0;
  const std::vector<std::string> keys = career ? std::vector<std::string>{"job", "career", "seed", "rounds"}
                                               : std::vector<std::string>{"job", "seed", "map_level", "difficulty"};
  for (const std::string& key : keys)
    if (!words.count(key)) {
      *error = "job line \"" + line + "\" lacks " + key + "=";
      return std::nullopt;
    }
  // Required words are all present by now, so this loop checks values and catches extras: rounds=
  // without career= matches no branch and is refused as unknown.
  for (const auto& [key, value] : words) {
    bool ok = false;
    if (key == "job") ok = bt::ParseWhole(value, job.index) && job.index >= 0;
    else if (key == "seed") ok = bt::ParseWhole(value, job.seed);
    else if (key == "career") ok = bt::ParseWhole(value, job.career) && job.career >= 0;
    else if (key == "rounds" && career) ok = bt::ParseWhole(value, job.rounds) && job.rounds >= 1;
    else if (key == "map_level" && !career) ok = bt::ParseWhole(value, job.mapLevel) && job.mapLevel >= 0;
    else if (key == "difficulty" && !career) ok = bt::ParseWhole(value, job.difficulty) && job.difficulty >= 0;
    else {
      *error = "job line \"" + line + "\" has an unknown word " + key + "=";
      return std::nullopt;
    }
    if (!ok) {
      *error = "job word " + key + "=" + value + " is not a whole number in range";
      return std::nullopt;
    }
  }
  return job;
}

std::vector<SimJob> PlanJobs(const SimPlanRequest& request) {
  std::vector<SimJob> jobs;
  const size_t levels = request.mapLevels.size();
  const size_t rows = request.difficulties.size();
  if (levels > 0 && rows > 0)
    for (int i = 0; i < request.rounds; ++i) {
      // Consecutive rounds walk every map level, then the next difficulty row.
      const size_t cell = static_cast<size_t>(i) % (levels * rows);
      SimJob job;
      job.index = static_cast<int>(jobs.size());
      job.seed = request.seed + static_cast<uint64_t>(i);
      // With 3 levels and 2 difficulties, round 4 is cell 4: level index 4 % 3 = 1, difficulty
      // index 4 / 3 = 1. Round 6 wraps to cell 0.
      job.mapLevel = request.mapLevels[cell % levels];
      job.difficulty = request.difficulties[cell / levels];
      jobs.push_back(job);
    }
  // Careers of zero rounds are not planned at all, as Parse would refuse them.
  for (int k = 0; k < request.careers && request.careerRounds > 0; ++k) {
    SimJob job;
    job.index = static_cast<int>(jobs.size());
    job.career = k;
    // Career seeds continue after those of the rounds: from seed 1 with 100 rounds, the rounds use
    // 1 to 100 and career 0 gets 101, so no two jobs of a plan share a seed.
    job.seed = request.seed + static_cast<uint64_t>(request.rounds + k);
    job.rounds = request.careerRounds;
    jobs.push_back(job);
  }
  return jobs;
}
