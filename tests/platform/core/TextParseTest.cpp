/*
 * Checks that text becomes a number only when all of it is a plain number the target type can
 * hold, and that splitting and trimming lose nothing they should keep. Each parser reports success
 * through its return value and hands the number back through a reference, so the tests look at
 * both. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/TextParse.h"

namespace {

struct NumberCase {
  const char* text;
  bool read;
  double value;  // when read
};

// Fractions come from authored layouts, simulator rows and the command line: only a plain
// decimal whole text is a number, and never one that is not finite.
TEST(TextParse, FractionsAreWholePlainFiniteDecimals) {
  const std::vector<NumberCase> cases = {
      {"1.5", true, 1.5},   {"-0.25", true, -0.25}, {"3e2", true, 300.0}, {"7", true, 7.0},
      {"", false, 0},       {" 1.5", false, 0},     {"1.5 ", false, 0},   {"+1.5", false, 0},
      {"0x10", false, 0},   {"-0X1p3", false, 0},   {"nan", false, 0},    {"-inf", false, 0},
      {"1e999", false, 0},  {"1.5x", false, 0},     {"-", false, 0},
  };
  for (const NumberCase& c : cases) {
    // No row holds -99, so finding it afterwards proves that a refused text wrote nothing.
    double wide = -99.0;
    EXPECT_EQ(bt::ParseFinite(c.text, wide), c.read) << "double \"" << c.text << "\"";
    if (c.read) EXPECT_DOUBLE_EQ(wide, c.value) << c.text;
    else EXPECT_EQ(wide, -99.0) << "a refused text leaves the value: " << c.text;
    float narrow = -99.0f;
    EXPECT_EQ(bt::ParseFinite(c.text, narrow), c.read) << "float \"" << c.text << "\"";
  }
  float narrow = 0.0f;
  EXPECT_FALSE(bt::ParseFinite("1e39", narrow)) << "finite as a double, past the float range";
  EXPECT_TRUE(bt::ParseFinite("0.1", narrow));
  EXPECT_EQ(narrow, 0.1f) << "rounded once, from the text";
}

TEST(TextParse, WholeNumbersAreTheWholeTextInRange) {
  int32_t value = 0;
  EXPECT_TRUE(bt::ParseWhole("-42", value));
  EXPECT_EQ(value, -42);
  // 2147483648 is one above INT32_MAX and fails on range; the other texts fail on their form.
  for (const char* text : {"", "4 2", " 42", "42 ", "+42", "42.0", "2147483648", "x"})
    EXPECT_FALSE(bt::ParseWhole(text, value)) << "\"" << text << "\"";
  uint64_t seed = 0;
  EXPECT_TRUE(bt::ParseNumber("18446744073709551615", seed));
  // This is 2^64 - 1, which neither a signed 64-bit integer nor a double could carry exactly.
  EXPECT_EQ(seed, UINT64_MAX);
  EXPECT_FALSE(bt::ParseNumber("-1", seed)) << "no sign on an unsigned number";
  double fraction = 0.0;
  EXPECT_TRUE(bt::ParseNumber("2.5", fraction));
  EXPECT_EQ(fraction, 2.5);
}

TEST(TextParse, SplitKeepsEveryPartAndTrimTakesOnlyTheEnds) {
  using Parts = std::vector<std::string>;
  // There is one part more than there are separators: two commas give three parts, and an empty
  // text gives one empty part.
  EXPECT_EQ(bt::Split("", ','), Parts{""});
  EXPECT_EQ(bt::Split("a,,b", ','), (Parts{"a", "", "b"}));
  EXPECT_EQ(bt::Split(",a,", ','), (Parts{"", "a", ""}));
  EXPECT_EQ(bt::Split("no separator", ','), Parts{"no separator"});
  EXPECT_EQ(bt::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(bt::Trim(" \t\r\n"), "");
  EXPECT_EQ(bt::Trim("xxaxx", "x"), "a");
}

}  // namespace
