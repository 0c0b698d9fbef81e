// The flag tables of the beamtown command: `--help` and the man page are both printed from
// them, so the two cannot disagree.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct CliFlag {
  const char* name;   // "--seed"
  const char* value;  // the value's placeholder ("N"), "" for a switch
  const char* text;   // what it does, one paragraph (the printers wrap it)
};

struct CliFlagGroup {
  const char* title;  // "" for a group without a heading
  std::span<const CliFlag> flags;
};

/// The groups as `--help` prints them: a heading line each, then one flag a line, the text
/// starting at a fixed column and wrapped to lines of at most `width` characters.
std::string FormatFlagGroups(std::span<const CliFlagGroup> groups, size_t width = 100);

/// `text` as lines of at most `width` characters, each indented by `indent` spaces.
std::string Wrap(std::string_view text, size_t indent, size_t width = 100);

/// Whether `flag` is a row of the groups: a parser refuses a flag that --help would not list.
bool IsListedFlag(std::span<const CliFlagGroup> groups, std::string_view flag);

/// The game's own flags (`beamtown [flags]`).
std::span<const CliFlagGroup> AppFlagGroups();
/// The flags of `beamtown simulate`, and the lines that say what it does.
std::span<const CliFlagGroup> SimulateFlagGroups();
const char* SimulateSummary();
