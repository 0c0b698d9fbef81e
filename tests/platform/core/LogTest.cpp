// Log lines carry outside values (remote settings, server replies, stored names): escaped, such
// a value can neither forge a line of its own nor send the terminal a control sequence.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, EscapesControlCharactersAndIndentsWhatFollowsANewline) {
  struct Case {
    const char* name;
    std::string value;
    std::string logged;
  };
  const Case cases[] = {
      {"ForgedLine", "50\n[error] Preference store wiped", "50\n    [error] Preference store wiped"},
      {"TerminalColour", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {"CarriageReturnAndBell", "a\rb\a", "a\\x0db\\x07"},
      {"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"TabAndUtf8Stay", "Zo\xc3\xab\tok", "Zo\xc3\xab\tok"},
  };
  for (const Case& c : cases) {
    bt::LogCapture log;
    bt::Log::Warning("Remote setting DelayBetweenAdsInSeconds = {}", c.value);
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Lines()[0], "Remote setting DelayBetweenAdsInSeconds = " + c.logged) << c.name;
  }
}

}  // namespace
