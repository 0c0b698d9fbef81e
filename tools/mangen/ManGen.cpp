// beamtown_mangen: writes the game's man page (section 6) from the same flag tables that
// `beamtown --help` and `beamtown simulate --help` print, so the page lists every flag.
//
//   beamtown_mangen FILE   write the page to FILE
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "CliFlags.h"
#include "platform/config/GameVersion.h"

namespace {

// Text as roff reads it literally: backslashes and hyphens escaped, no line taken for a request.
std::string Roff(std::string_view text) {
  // roff takes a line that starts with a dot or an apostrophe as a request. The zero-width \& in
  // front stops that and prints nothing, so ".cfg" becomes "\&.cfg". Only the first character is
  // tested, so pass one line at a time.
  std::string out = !text.empty() && (text[0] == '.' || text[0] == '\'') ? "\\&" : "";
  for (char c : text) {
    // One pass over the input, so the backslashes added here are not escaped again: "--seed"
    // becomes "\-\-seed".
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  return out;
}

void Flags(std::string& page, std::span<const CliFlagGroup> groups) {
  for (const CliFlagGroup& group : groups) {
    // An empty title writes no subsection heading, and the flags then fall straight under the
    // section the caller opened last.
    if (*group.title) page.append(".SS ").append(Roff(group.title)).append("\n");
    // An empty value marks a flag that takes none. .BI alternates fonts and joins its arguments
    // without a space, so the name is quoted with a trailing one: --seed with value N gives .BI
    // "\-\-seed " N.
    for (const CliFlag& flag : group.flags) {
      // The flag in bold, its value's placeholder in italics.
      if (*flag.value) page.append(".TP\n.BI \"").append(Roff(flag.name)).append(" \" ").append(Roff(flag.value));
      else page.append(".TP\n.B ").append(Roff(flag.name));
      // The first newline ends the tag line of .TP; the text after it becomes the indented body.
      page.append("\n").append(Roff(flag.text)).append("\n");
    }
  }
}

std::string Page() {
  std::string page;
  // .TH has to precede every section. Its date argument stays empty, so the page does not change
  // with the day it is built.
  page += ".TH BEAMTOWN 6 \"\" \"Beamtown " + Roff(bt::GameVersion()) + "\" \"Games\"\n";
  page += ".nh\n.ad l\n";  // flag names stay whole, lines ragged rather than stretched
  page += ".SH NAME\nbeamtown \\- steer a flying saucer over a town and abduct what lies under its beam\n";
  page += ".SH SYNOPSIS\n.B beamtown\n.RI [ flags ]\n.br\n.B beamtown simulate\n.RI [ flags ]\n";
  // Only the prose passes through Roff; requests such as .PP stay outside, or their leading dot
  // would be escaped and they would print as text.
  page += ".SH DESCRIPTION\n" +
          Roff("Beamtown is a single-player 3D arcade game. You steer a flying saucer across a generated town "
               "seen from above; its beam abducts what lies under it and is smaller than the saucer: people, cows, "
               "cars, trees, buildings, gems, keys and boosters. Every abduction grows the saucer and adds to the "
               "score. Rival saucers flown by bots do the same, and saucers abduct one another. A round is timed "
               "and ranked by score; around the rounds sit ranks, daily missions, a tournament, a chest room and "
               "a skin shop.") +
          "\n.PP\n" +
          Roff("Press and drag anywhere (mouse or touch) to steer; W A S D, the arrow keys or a game controller's "
               "left stick steer too. Escape or P pauses, F11 toggles fullscreen.") +
          "\n";
  page += ".SH OPTIONS\n";
  Flags(page, AppFlagGroups());
  page += ".SH SIMULATOR\n" + Roff(std::string("beamtown simulate: ") + SimulateSummary()) + "\n";
  Flags(page, SimulateFlagGroups());
  page += ".SH FILES\n";
  page += ".TP\n.I $XDG_DATA_HOME/beamtown/preferences.sqlite\n" +
          Roff("The player's store: progress, settings and queued requests (default ~/.local/share/beamtown/; "
               "--data-dir moves it).") +
          "\n";
  page += ".TP\n.I $XDG_CONFIG_HOME/beamtown/window.cfg\n" +
          Roff("The window's size, place and fullscreen state (default ~/.config/beamtown/).") + "\n";
  page += ".TP\n.I share/beamtown/\n" +
          Roff("The game's assets beside its installation prefix, with settings.cfg, the build settings. "
               "The game reads them and never writes there.") +
          "\n";
  page += ".SH EXIT STATUS\n" +
          Roff("0 on success; 1 when the game cannot start (a settings file or the data assets have a fault); "
               "2 for a wrong flag or a refused replay; 3 when a replay's result differs from the recorded one.") +
          "\n";
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: beamtown_mangen FILE\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << Page();
  // Closing flushes the buffer, so the test below catches a failed open, write or flush alike.
  out.close();
  if (!out) {
    std::fprintf(stderr, "beamtown_mangen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
