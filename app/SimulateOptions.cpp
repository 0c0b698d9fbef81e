/*
 * Turns the words after "simulate" into a SimulateOptions and builds the matching usage text. One
 * pass over the words fills the options, stopping at the first fault; the checks across flags come
 * after it, once everything given is known. The same flag groups feed the usage text and the test
 * for known flags.
 */
#include "SimulateOptions.h"

#include "CliFlags.h"

#include <cstring>
#include <string>

#include "platform/core/TextParse.h"

const char* SimulateUsage() {
  // Static, so the pointer returned stays valid after the call; the text is built once.
  static const std::string text = "Usage: beamtown simulate [study] [--jobs N] [--out DIR]\n" +
                                  Wrap(SimulateSummary(), 2) + FormatFlagGroups(SimulateFlagGroups());
  return text.c_str();
}

std::optional<SimulateOptions> ParseSimulateOptions(int argc, char** argv, std::string* error) {
  SimulateOptions o;
  bool careers = false;  // --careers was given
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const char* v = nullptr;
    // Moves i onto the value, so the loop does not read it again as a flag.
    auto value = [&]() {
      if (i + 1 >= argc) {
        *error = flag + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    // Serves int and uint64_t fields alike. The number is stored before its minimum is tested,
    // which does no harm, as a failure discards all the options.
    auto whole = [&](auto& out, long minimum, const char* what) {
      if (!value()) return false;
      if (!bt::ParseWhole(v, out) || static_cast<long>(out) < minimum) {
        *error = flag + " takes " + what;
        return false;
      }
      return true;
    };
    bool ok = true;
    if (flag != "-h" && !IsListedFlag(SimulateFlagGroups(), flag)) {
      *error = "unknown simulate flag " + flag;
      return std::nullopt;
    }
    if (flag == "--help" || flag == "-h") o.help = true;
    else if (flag == "--plan") o.plan = true;
    else if (flag == "--no-report") o.report = false;
    else if (flag == "--rounds") ok = whole(o.rounds, 1, "a whole number >= 1");
    else if (flag == "--career") ok = whole(o.careerRounds, 1, "a whole number >= 1");
    else if (flag == "--careers") {
      ok = whole(o.careers, 1, "a whole number >= 1");
      careers = true;
    }
    else if (flag == "--jobs") ok = whole(o.jobs, 1, "a whole number >= 1");
    else if (flag == "--seed") ok = whole(o.seed, 0, "a whole number");
    else if (flag == "--map-level") ok = whole(o.mapLevels.emplace_back(), 0, "a whole number >= 0");
    else if (flag == "--difficulty") ok = whole(o.difficulties.emplace_back(), 0, "a whole number >= 0");
    else if (flag == "--job") ok = value() && !(o.job = v).empty();
    else if (flag == "--out") ok = value() && !(o.out = v).empty();
    else if (flag == "--data-dir") ok = value() && !(o.dataDir = v).empty();
    else if (flag == "--assets") ok = value() && !(o.assetsDir = v).empty();
    else if (flag == "--config") ok = value() && !(o.configPath = v).empty();
    else if (flag == "--merge") {
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.merge.emplace_back(argv[++i]);
      // The files end at the next word starting with "--": "--merge a b --out d" takes a and b.
      if (o.merge.empty()) {
        *error = "--merge needs one or more row files";
        return std::nullopt;
      }
    } else {
      *error = "unknown simulate flag " + flag;
      return std::nullopt;
    }
    if (!ok) {
      // An empty value, as in --out "", fails without a message of its own and gets this one.
      if (error->empty()) *error = flag + " needs a value";
      return std::nullopt;
    }
  }
  // Returned before the checks below, so --help alone is not refused for lacking --rounds or
  // --career.
  if (o.help) return o;
  const int modes = (o.plan ? 1 : 0) + (o.job.empty() ? 0 : 1) + (o.merge.empty() ? 0 : 1);
  if (modes > 1) {
    *error = "--plan, --job and --merge are separate steps; give one of them";
    return std::nullopt;
  }
  // Zero can only mean not given, since both flags refuse values below 1.
  if (o.job.empty() && o.merge.empty() && o.rounds == 0 && o.careerRounds == 0) {
    *error = "say what to play: --rounds N, --career N, or both";
    return std::nullopt;
  }
  // The count defaults to 8, so only the careers flag tells whether --careers was given.
  if (careers && o.careerRounds == 0) {
    *error = "--careers K needs --career N (the rounds of each career)";
    return std::nullopt;
  }
  if (o.out.empty()) o.out = "sim-out";
  return o;
}
