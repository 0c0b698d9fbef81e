/*
 * Holds the flag tables of the game and of its simulate command, and lays such tables out as
 * aligned, wrapped help text. The formatter pads each flag's head to a fixed column and hands the
 * description to a word wrapper, which Wrap also uses for plain paragraphs. The option parser
 * looks flags up in the same rows, so adding or removing a row changes both what is printed and
 * what is accepted. The tables are constants with static storage, so the spans handed out stay
 * valid for the whole run.
 */
#include "CliFlags.h"

#include <string_view>

namespace {

// Descriptions start after this many characters, which leaves 78 per line at the default width of
// 100.
constexpr size_t kTextColumn = 22;

// Appends `text` starting at `column` (>= indent), breaking between words so no line passes
// `width`; continued lines start at `indent`.
void AppendWrapped(std::string& out, std::string_view text, size_t column, size_t indent, size_t width) {
  // True while the current line has no word from this call yet; it decides whether a space goes
  // before the next word.
  bool first = true;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    // With no space left, find gives npos and substr takes the whole rest as the last word.
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    // The 1 is the space before the word: at column 95 and width 100 a word of 4 ends exactly at
    // 100 and stays, one of 5 moves down. A word that starts a line is never broken or moved, so
    // one longer than the room runs past the width.
    if (!first && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  // Empty text still ends its line, so a flag without a description keeps a row of its own.
  out += '\n';
}

}  // namespace

// The first line's indent is written here, and the column starts at indent to count it; later
// lines get theirs from AppendWrapped. The result ends with a newline.
std::string Wrap(std::string_view text, size_t indent, size_t width) {
  std::string out(indent, ' ');
  AppendWrapped(out, text, indent, indent, width);
  return out;
}

// Compares whole names, case included, and ignores the value placeholder, so the caller must know
// which flags take a value.
bool IsListedFlag(std::span<const CliFlagGroup> groups, std::string_view flag) {
  for (const CliFlagGroup& group : groups)
    for (const CliFlag& row : group.flags)
      if (flag == row.name) return true;
  return false;
}

std::string FormatFlagGroups(std::span<const CliFlagGroup> groups, size_t width) {
  std::string out;
  for (const CliFlagGroup& group : groups) {
    // Tests the first character for an empty title; title, like a flag's value below, must
    // therefore never be null.
    if (*group.title) out += std::string(group.title) + ":\n";
    for (const CliFlag& flag : group.flags) {
      std::string head = std::string("  ") + flag.name + (*flag.value ? std::string(" ") + flag.value : "");
      // A long head takes a line of its own.
      if (head.size() + 2 > kTextColumn) head += "\n" + std::string(kTextColumn, ' ');
      else head.append(kTextColumn - head.size(), ' ');
      // The head is now filled up to the text column: "  --seed N" has 10 characters and gets 12
      // blanks. A head of up to 20 shares the line with its text, which keeps at least two blanks
      // between them.
      out += head;
      AppendWrapped(out, flag.text, kTextColumn, kTextColumn, width);
    }
  }
  return out;
}

namespace {

// Rows print in this order. Each name must match the string compared in ParseAppOptions, which
// refuses a flag missing here before reaching its branch.
constexpr CliFlag kAppFlags[] = {
    {"--help", "", "show this text"},
    {"--version", "", "print the game's version and exit"},
    {"--headless", "", "run without a window (simulation, tests, benchmarks)"},
    {"--frames", "N", "run N frames, then exit"},
    {"--seconds", "S", "run S seconds, then exit (simulated headless, real in a window; not together with --frames)"},
    {"--fixed-step", "", "window: step 1/60 s per frame as headless runs do (replays a seed)"},
    {"--stats", "", "print median and p95 frame time, draw calls and instances at exit"},
    {"--check-markers", "",
     "headless: every 30 frames count booster edge markers that overlap each other, the HUD, the banner or the "
     "player's saucer; print at exit"},
    {"--seed", "N", "seed of the game's random generator (default 1)"},
    {"--autoplay", "", "play the whole loop: press play, fly the saucer, take the reward"},
    {"--rounds", "N", "play N rounds in one run (each a new load of the game scene), then exit"},
    {"--map-level", "N", "play the town a player of level N gets (0 = the first town)"},
    {"--check-data", "", "validate the data assets and exit (non-zero on a fault)"},
    {"--assets", "DIR", "read assets from DIR (default: share/beamtown beside the installed game, else the build's own)"},
    {"--data-dir", "DIR", "keep the player's store in DIR"},
    {"--config", "FILE", "read build settings from FILE"},
    {"--screenshot", "FILE", "render, write a PNG of the last frame to FILE and exit"},
    {"--fullscreen", "", "start the window fullscreen (F11 toggles)"},
    {"--no-vsync", "", "do not wait for the display's refresh"},
    {"--size", "WxH",
     "window size in pixels (default: as the window was left, else 1280x720; 720x1280 for a phone's view)"},
    {"--ad-test", "", "open the advertisement test screen over the game"},
    {"--watch-ad", "", "the same, and watch a rewarded video as soon as one is ready"},
    {"--record", "FILE", "write a replay of the run (its start, every frame's input) to FILE"},
    {"--replay", "FILE",
     "play the replay in FILE back (headless or in the window) and compare its result lines with the recorded ones: "
     "exit 0 when equal, 3 when not"},
    {"--clock", "WHEN",
     "start the calendar clock of a fixed-step run (headless, --fixed-step) at WHEN, a UTC time "
     "YYYY-MM-DDTHH:MM:SSZ, in the UTC time zone (default: now, in the local zone)"},
};
// One group with an empty title, so the game's help prints no heading.
constexpr CliFlagGroup kAppGroups[] = {{"", kAppFlags}};

// Some names, such as --rounds and --map-level, also occur in the game's table with another
// meaning, so a lookup must use the groups of its own command.
constexpr CliFlag kStudyFlags[] = {
    {"--rounds", "N", "N independent rounds, spread over the map levels and difficulty rows"},
    {"--career", "N", "careers of N rounds each from a fresh player state"},
    {"--careers", "K", "how many careers (default 8)"},
    {"--map-level", "L", "independent rounds on this map level only (repeatable; default every set)"},
    {"--difficulty", "R", "independent rounds on this difficulty row only (repeatable; default all)"},
    {"--seed", "S", "first seed of the study (default 1)"},
};
// A placeholder such as "FILE..." is only printed; nothing in the table enforces how many values
// follow.
constexpr CliFlag kRunningFlags[] = {
    {"--jobs", "N", "worker processes (default: the core count)"},
    {"--out", "DIR", "the report folder (default sim-out)"},
    {"--no-report", "", "leave out report.html"},
    {"--plan", "", "print one job line per round (per career) and exit"},
    {"--job", "LINE", "run one job line and print its rows of rounds.csv (no header)"},
    {"--data-dir", "DIR", "with --job: keep the player's store in DIR (default: a fresh folder)"},
    {"--merge", "FILE...", "merge row files (from --job runs) into --out and write the report"},
    {"--assets", "DIR", "as for the game"},
    {"--config", "FILE", "as for the game"},
    {"--help", "", "show this text"},
};
constexpr CliFlagGroup kSimulateGroups[] = {{"Study", kStudyFlags}, {"Running", kRunningFlags}};

}  // namespace

std::span<const CliFlagGroup> AppFlagGroups() { return kAppGroups; }
std::span<const CliFlagGroup> SimulateFlagGroups() { return kSimulateGroups; }

// One unbroken line without a final newline; folding it to a width is left to the printer, as Wrap
// does.
const char* SimulateSummary() {
  return "Plays many headless autoplay rounds in parallel worker processes and writes DIR/rounds.csv, "
         "DIR/summary.json and DIR/report.html (plots by tools/sim_report.py).";
}
