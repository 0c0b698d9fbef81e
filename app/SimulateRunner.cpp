// beamtown simulate: the balancing simulator. A study is planned as job lines (one per
// independent round, one per career); worker processes of this executable run the jobs
// (`simulate --job LINE`, real headless autoplay rounds), and their rows are merged into
// the report folder: rounds.csv, summary.json and report.html.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Runners.h"
#include "SimulateOptions.h"
#include "data/Bots_Database.h"
#include "data/ChunksDatabase.h"
#include "data/DataRoster.h"
#include "data/RanksDatabase.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/process/Process.h"
#include "simulate/SimJob.h"
#include "simulate/SimRow.h"
#include "simulate/SimSummary.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// What a study needs of the data: the map sets' levels, the difficulty rows, the rank names.
struct StudyData {
  // One entry per map set, in the roster's order; Plan uses the whole list when the flags name no
  // level.
  std::vector<int> mapLevels;
  // Valid rows run from 0 to difficultyRows - 1.
  int difficultyRows = 0;
  std::vector<std::string> rankNames;
};

// Loads the whole roster, then copies out the few values a study uses, because the roster is local
// and gone on return. Asset faults are printed here, so the caller only has to stop.
std::optional<StudyData> LoadStudyData(const SimulateOptions& options) {
  DataFaults faults;
  DataRoster roster;
  if (!LoadDataRoster(options.assetsDir, roster, faults)) {
    std::fprintf(stderr, "simulate: the data assets have faults:\n%s\n", faults.Text().c_str());
    return std::nullopt;
  }
  StudyData data;
  for (const ChunksSet& set : roster.ChunksDatabase->PlayerLevels) data.mapLevels.push_back(set.Level);
  data.difficultyRows = static_cast<int>(roster.Bots_Database->spawnChances.size());
  for (const Rank& rank : roster.RanksDatabase->Ranks) data.rankNames.push_back(rank.Name);
  return data;
}

// Turns the flags into a plan request, with an empty list widened to every level or row of the
// data. An empty result means a refused flag, already reported, and RunSimulate exits with 2.
std::optional<std::vector<SimJob>> Plan(const SimulateOptions& options, const StudyData& data) {
  SimPlanRequest request;
  request.rounds = options.rounds;
  // The careers option is 8 by default, so it counts only when careerRounds is positive; otherwise
  // a study of independent rounds would ask for careers too.
  request.careers = options.careerRounds > 0 ? options.careers : 0;
  request.careerRounds = options.careerRounds;
  request.seed = options.seed;
  request.mapLevels = options.mapLevels.empty() ? data.mapLevels : options.mapLevels;
  request.difficulties = options.difficulties;
  // Tested before the default rows are filled in below, so only rows given by flags can be
  // refused. With 5 rows in the table, 4 passes and 5 is an error.
  for (int row : request.difficulties)
    if (row >= data.difficultyRows) {
      std::fprintf(stderr, "simulate: --difficulty %d is past the last row of the bots' table (%d)\n", row,
                   data.difficultyRows - 1);
      return std::nullopt;
    }
  if (request.difficulties.empty())
    for (int row = 0; row < data.difficultyRows; ++row) request.difficulties.push_back(row);
  return PlanJobs(request);
}

// ---------------------------------------------------------------------------------------------
// One job: real headless autoplay rounds from a fresh player store, one row per round.

int RunJob(const SimulateOptions& options) {
  std::string error;
  auto job = SimJob::Parse(options.job, &error);
  if (!job) {
    std::fprintf(stderr, "simulate: %s\n", error.c_str());
    return 2;
  }
  bt::Log::SetConsoleLevel(bt::LogLevel::Warning);
  const bool temporary = options.dataDir.empty();
  // The process id and job index keep jobs running side by side out of each other's store: process
  // 4120 with job 7 uses beamtown-job-4120-7.
  const fs::path dataDir = temporary ? fs::temp_directory_path() / ("beamtown-job-" + std::to_string(bt::Process::Id()) +
                                                                    "-" + std::to_string(job->index))
                                     : fs::path(options.dataDir);
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const std::string storePath = bt::SqlitePreferenceStore::DefaultPath(dataDir.string());
  // The difficulty must be in the store before the game starts, and the store handle closes with
  // this block. A career skips this and plays on from what its store holds.
  if (!job->IsCareer()) {
    // The bots of a round are drawn from the row the player's store holds.
    auto store = bt::SqlitePreferenceStore::Open(storePath);
    if (!store || !store->SetInt("Difficulty", job->difficulty)) {
      std::fprintf(stderr, "simulate: the player's store %s cannot be written\n", storePath.c_str());
      return 1;
    }
  }
  AppOptions game;
  game.headless = true;
  game.autoplay = true;
  game.seed = job->seed;
  game.rounds = job->rounds;
  // A career has no fixed map level, so it passes -1 instead of the job's value.
  game.mapLevel = job->IsCareer() ? -1 : job->mapLevel;
  game.dataDir = dataDir.string();
  game.assetsDir = options.assetsDir;
  game.configPath = options.configPath;
  int round = 0;
  bool faulty = false;
  // Each row's time runs from the previous round line. The first row is timed from here, so it
  // also includes the game's start-up.
  Clock::time_point last = Clock::now();
  int code = RunHeadless(game, [&](const std::string& line) {
    // The round is counted before the parse result is known, so a line that does not parse still
    // counts as played; the faulty flag alone then makes the job fail.
    auto row = SimRow::FromRoundLine(line, *job, ++round, SecondsSince(last), &error);
    last = Clock::now();
    if (!row) {
      std::fprintf(stderr, "simulate: %s\n", error.c_str());
      faulty = true;
      return;
    }
    std::printf("%s\n", row->Csv().c_str());
    // Stdout is buffered in blocks when it goes to a file. Without the flush, RunStudy would see
    // no new rows for its progress line until the buffer filled or the worker ended.
    std::fflush(stdout);
  });
  // Only the folder made up here is removed; one given by --data-dir belongs to the caller.
  if (temporary) fs::remove_all(dataDir, ec);
  // A run that ends normally with the wrong number of rounds must not pass as complete: 18 lines
  // for a job of 20 gives code 1. A nonzero code from the game is kept.
  if (code == 0 && round != job->rounds) {
    std::fprintf(stderr, "simulate: job %d played %d of %d rounds\n", job->index, round, job->rounds);
    code = 1;
  }
  return code != 0 ? code : (faulty ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// The report folder: rounds.csv, summary.json, the text summary and the plots.

bool ReadRows(const fs::path& file, std::vector<SimRow>& rows, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read " + file.string();
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    // With position 0, rfind matches only at the start of the line, so this is a prefix test.
    if (line.empty() || line.rfind("job,", 0) == 0) continue;  // blank lines and headers
    auto row = SimRow::FromCsv(line, error);
    if (!row) {
      *error = file.string() + ": " + *error;
      return false;
    }
    rows.push_back(std::move(*row));
  }
  return true;
}

// Found from the assets folder set at build time, not from --assets: /town/assets gives
// /town/tools/sim_report.py.
fs::path ReportScript() { return fs::path(BEAMTOWN_DEFAULT_ASSETS).parent_path() / "tools" / "sim_report.py"; }

// The system's interpreter, where Debian's python3-matplotlib is installed; else the first on PATH.
std::string Python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// The last step of both a study and a merge. It takes its own copy of the rows to sort. When the
// script fails the result is 1, but rounds.csv and summary.json are already written and stay.
int WriteReport(std::vector<SimRow> rows, const StudyData& data, const SimulateOptions& options) {
  // Makes the files independent of the order in which the rows were read. Rows with the same job
  // and round, as merged studies can have, keep their reading order.
  std::stable_sort(rows.begin(), rows.end(), [](const SimRow& a, const SimRow& b) {
    return a.job != b.job ? a.job < b.job : a.round < b.round;
  });
  const fs::path out(options.out);
  std::error_code ec;
  fs::create_directories(out, ec);
  {
    // The stream lives in this inner block so that the file is flushed and closed before the
    // report script is started on the folder.
    std::ofstream csv(out / "rounds.csv");
    csv << SimRow::CsvHeader() << '\n';
    for (const SimRow& row : rows) csv << row.Csv() << '\n';
    nlohmann::ordered_json summary = SimSummary::Make(rows, data.rankNames);
    // Stored in the JSON as well, so summary.json carries the same text that is printed below.
    summary["text"] = SimSummary::Text(summary);
    std::ofstream(out / "summary.json") << summary.dump(2) << '\n';
    if (!csv) {
      std::fprintf(stderr, "simulate: cannot write %s\n", (out / "rounds.csv").c_str());
      return 1;
    }
    std::printf("%s\n", summary["text"].get<std::string>().c_str());
  }
  std::printf("simulate: wrote %s and %s\n", (out / "rounds.csv").c_str(), (out / "summary.json").c_str());
  if (!options.report) return 0;
  // The plots: matplotlib through the report script (also `make report SIM=DIR`).
  std::string error;
  const fs::path log = out / "report.log";
  // Both output streams of the script go to one log, which is quoted if the report fails.
  auto id = bt::Process::Start({Python(), ReportScript().string(), out.string()}, log.string(), log.string(), &error);
  // A script that did not start has no id to wait for, so the exit stays empty and the branch
  // below handles both failures; a filled error text tells them apart.
  auto exit = id ? bt::Process::Wait(*id) : std::nullopt;
  if (!exit || !exit->Succeeded()) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "simulate: report.html was not made (%s):\n%s", error.empty() ? "the script failed" : error.c_str(),
                 text.c_str());
    return 1;
  }
  std::printf("simulate: wrote %s\n", (out / "report.html").c_str());
  return 0;
}

// All files are read before anything is written, so one unreadable file leaves the report folder
// untouched.
int Merge(const SimulateOptions& options, const StudyData& data) {
  std::vector<SimRow> rows;
  std::string error;
  for (const std::string& file : options.merge)
    if (!ReadRows(file, rows, &error)) {
      std::fprintf(stderr, "simulate: %s\n", error.c_str());
      return 1;
    }
  return WriteReport(std::move(rows), data, options);
}

// ---------------------------------------------------------------------------------------------
// A whole study: the jobs spread over worker processes, with progress on the terminal.

struct Running {
  // The process id, used to poll the worker.
  int id = 0;
  // The position in the job list, which also names the job's work files.
  size_t job = 0;
};

// Counts newlines, so a row still being written is left out until it is complete. A file that
// cannot be opened counts as 0.
int CountLines(const fs::path& file) {
  std::ifstream in(file);
  return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// Rounds to whole seconds before choosing the form, so 59.6 gives 1m00s and not 60s; 42.3 gives
// 42s and 125.2 gives 2m05s.
std::string Duration(double seconds) {
  const int s = static_cast<int>(seconds + 0.5);
  char text[32];
  if (s >= 60) std::snprintf(text, sizeof text, "%dm%02ds", s / 60, s % 60);
  else std::snprintf(text, sizeof text, "%ds", s);
  return text;
}

// Keeps up to the chosen number of workers busy: each pass fills the free slots, sleeps briefly,
// collects the workers that ended and updates the progress line. Afterwards the job files are read
// back and reported, even when some jobs failed. Any failure makes the result 1.
int RunStudy(const SimulateOptions& options, const StudyData& data, const std::vector<SimJob>& jobs) {
  const std::string self = bt::Process::ExecutablePath();
  if (self.empty()) {
    std::fprintf(stderr, "simulate: the path of this executable is unknown, so no worker can be started\n");
    return 1;
  }
  // hardware_concurrency may return 0 when the count is unknown. At least one worker is needed, or
  // the loop below would wait forever without starting a job.
  const int workers = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const fs::path work = fs::path(options.out) / "work";
  std::error_code ec;
  // Files of an earlier study must go first: the old CSV of a job that is not started this time
  // would otherwise be read into the report.
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  // Job 3 gets job-3.csv for its rows, job-3.log for its stderr and, with an empty suffix, job-3
  // as its data folder.
  auto file = [&](size_t job, const char* suffix) { return work / ("job-" + std::to_string(job) + suffix); };
  int total = 0;
  for (const SimJob& job : jobs) total += job.rounds;
  std::fprintf(stderr, "simulate: %d rounds in %zu jobs on %d workers\n", total, jobs.size(), workers);
  const bool terminal = bt::Process::StderrIsTerminal();
  const Clock::time_point start = Clock::now();
  std::vector<Running> running;
  std::vector<std::string> failures;
  size_t next = 0;
  size_t end = jobs.size();  // cut short when no worker can be started
  int finishedRows = 0;
  double lastProgress = 0.0;
  while (next < end || !running.empty()) {
    while (static_cast<int>(running.size()) < workers && next < end) {
      // Given an explicit data folder, the worker does not delete it; it goes with the work folder
      // at the end.
      std::vector<std::string> argv = {self, "simulate", "--job", jobs[next].Line(), "--data-dir", file(next, "").string()};
      if (!options.assetsDir.empty()) argv.insert(argv.end(), {"--assets", options.assetsDir});
      if (!options.configPath.empty()) argv.insert(argv.end(), {"--config", options.configPath});
      std::string error;
      auto id = bt::Process::Start(argv, file(next, ".csv").string(), file(next, ".log").string(), &error);
      if (!id) {
        // A worker that cannot start says the executable itself is unusable (being rebuilt,
        // removed): the jobs left would fail alike, so the study ends with what it has.
        failures.push_back(jobs[next].Line() + ": " + error + "; " + std::to_string(jobs.size() - next - 1) +
                           " later jobs not started");
        // Ends the starting of jobs while the outer loop still waits for the running workers. If
        // index 3 of 10 jobs cannot start, end becomes 3 and the message counts 6 later jobs.
        end = next;
        break;
      }
      running.push_back({*id, next});
      ++next;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int runningRows = 0;
    for (auto it = running.begin(); it != running.end();) {
      // The exit is polled before the rows are counted. In the other order, a worker could write
      // its last row and exit between the two steps, and a good job would be taken for one with a
      // row missing.
      auto exit = bt::Process::TryWait(it->id);
      const int rows = CountLines(file(it->job, ".csv"));
      if (!exit) {
        runningRows += rows;
        ++it;
        continue;
      }
      // An ended job's rows move to the lasting total, while runningRows is rebuilt from 0 on each
      // pass, so no row is counted twice.
      finishedRows += rows;
      // A clean exit is not enough: the file must also hold exactly the planned number of rows.
      if (!exit->Succeeded() || rows != jobs[it->job].rounds)
        failures.push_back(jobs[it->job].Line() + ": " +
                           (exit->signal ? "killed by signal " + std::to_string(exit->signal)
                                         : "exit code " + std::to_string(exit->code)) +
                           ", " + std::to_string(rows) + " rows; see " + file(it->job, ".log").string());
      it = running.erase(it);
    }
    const double elapsed = SecondsSince(start);
    const bool over = next == end && running.empty();
    // A terminal line is refreshed every half second, a log only every 10 seconds; the final state
    // is printed whatever the interval.
    if (elapsed - lastProgress >= (terminal ? 0.5 : 10.0) || over) {
      lastProgress = elapsed;
      const int done = finishedRows + runningRows;
      const double rate = elapsed > 0.0 ? done / elapsed : 0.0;
      // With 50 of 200 rounds done in 100 s the rate is 0.5, so the 150 left take 300 s, shown as
      // 5m00s. Before the first row there is no rate to divide by.
      const std::string left = rate > 0.0 ? Duration((total - done) / rate) : std::string("?");
      // On a terminal the carriage return redraws the same line, and the trailing spaces cover the
      // end of a longer earlier one.
      std::fprintf(stderr, "%ssimulate: %d/%d rounds, %.2f rounds/s, %s left%s", terminal ? "\r" : "", done, total,
                   rate, left.c_str(), terminal && !over ? "   " : "\n");
    }
  }
  std::fprintf(stderr, "simulate: %zu jobs in %s\n", jobs.size(), Duration(SecondsSince(start)).c_str());
  std::vector<SimRow> rows;
  for (size_t job = 0; job < jobs.size(); ++job) {
    std::string error;
    // Jobs that never started may have no file and are already among the failures.
    if (fs::exists(file(job, ".csv")) && !ReadRows(file(job, ".csv"), rows, &error)) failures.push_back(error);
  }
  int code = WriteReport(std::move(rows), data, options);
  // The work folder is kept in this case, because the messages point to the logs in it.
  if (!failures.empty()) {
    std::fprintf(stderr, "simulate: %zu job(s) failed; their rounds are missing from the report:\n", failures.size());
    for (const std::string& failure : failures) std::fprintf(stderr, "  %s\n", failure.c_str());
    return 1;
  }
  fs::remove_all(work, ec);
  return code;
}

}  // namespace

// Picks the mode in a fixed order: help, one job, merge, plan, study. Wrong flags give 2, and data
// that does not load gives 1.
int RunSimulate(int argc, char** argv) {
  std::string error;
  auto options = ParseSimulateOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "beamtown simulate: %s\n%s", error.c_str(), SimulateUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(SimulateUsage(), stdout);
    return 0;
  }
  // Comes before the data is loaded, since a worker takes all it needs from its job line and
  // flags.
  if (!options->job.empty()) return RunJob(*options);
  auto data = LoadStudyData(*options);
  if (!data) return 1;
  // A merge plans no jobs but needs the loaded rank names for its summary.
  if (!options->merge.empty()) return Merge(*options, *data);
  auto jobs = Plan(*options, *data);
  if (!jobs) return 2;
  if (options->plan) {
    for (const SimJob& job : *jobs) std::printf("%s\n", job.Line().c_str());
    return 0;
  }
  return RunStudy(*options, *data, *jobs);
}
