/*
 * Splits marked-up strings into styled runs and compares the joined text and the number of runs
 * with a table; two further tests follow styles through nested tags and read a label whose markup
 * is switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace {

struct RichCase {
  const char* input;
  std::string plain;
  // Counts stretches of one style, not tags: "a<b>b</b>c" gives plain a, bold b and plain c, so 3.
  // A tag kept as text starts no new run.
  size_t runs;
};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, StripsKnownTagsAndKeepsTheRest) {
  const RichCase& c = GetParam();
  std::vector<bt::TextRun> runs = bt::Text::ParseRichText(c.input);
  std::string plain;
  for (const auto& r : runs) plain += r.text;
  EXPECT_EQ(plain, c.plain) << c.input;
  EXPECT_EQ(runs.size(), c.runs) << c.input;
}

// In "<b<b>x</b>>" the first "<b" meets another "<" before any ">", so it stays text: the runs are
// "<b", a bold "x" and ">", three in all.
INSTANTIATE_TEST_SUITE_P(Cases, RichText,
                         ::testing::Values(RichCase{"plain", "plain", 1},
                                           RichCase{"a<b>b</b>c", "abc", 3},
                                           RichCase{"<color=#ff0000>+5</color> XP", "+5 XP", 2},
                                           RichCase{"<size=30>big</size>", "big", 1},
                                           RichCase{"1 < 2", "1 < 2", 1},
                                           RichCase{"<u>x</u>", "<u>x</u>", 1},
                                           RichCase{"<color=nope>x</color>", "<color=nope>x</color>", 1},
                                           RichCase{"x</b>", "x</b>", 1},
                                           RichCase{"<<b>x</b>", "<x", 2},
                                           RichCase{"<b<b>x</b>>", "<bx>", 3},
                                           RichCase{"<<<>", "<<<>", 1}));

TEST(RichText, NestedStylesCarryOutward) {
  auto runs = bt::Text::ParseRichText("<b>a<color=red>b</color>c</b>");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[1].bold);
  EXPECT_TRUE(runs[1].hasColor);
  EXPECT_EQ(runs[1].color, bt::Color::Red());
  EXPECT_TRUE(runs[2].bold);
  EXPECT_FALSE(runs[2].hasColor);
}

TEST(RichText, OffShowsTagsAsTyped) {
  bt::Text t("<b>x</b>");
  t.SetRichText(false);
  EXPECT_EQ(t.PlainText(), "<b>x</b>");
}

}  // namespace
