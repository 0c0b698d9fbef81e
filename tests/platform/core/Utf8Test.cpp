/*
 * Runs a UTF-8 validator over well-formed and malformed byte sequences, then checks that JSON text
 * built from a malformed string is itself valid UTF-8.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace {

TEST(Utf8, AcceptsWellFormedTextOnly) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  // The refused rows include sequences cut short, a continuation byte without a lead, and
  // sequences of full length that encode a forbidden value.
  const Case cases[] = {
      {"Ascii", "Player 1", true},
      {"TwoThreeAndFourBytes", "Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x9b\xb8", true},
      {"Empty", "", true},
      {"LoneLead", "\xc3", false},
      {"LeadAtTheEnd", "ab\xe2\x82", false},
      {"LoneContinuation", "\x80", false},
      {"OverlongSlash", "\xc0\xaf", false},
      {"OverlongThreeBytes", "\xe0\x80\xaf", false},
      {"Surrogate", "\xed\xa0\x80", false},
      {"PastTheLastCodePoint", "\xf4\x90\x80\x80", false},
      {"BadSecondOfThree", "\xe2\x28\xa1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(bt::IsValidUtf8(c.text), c.valid) << c.name;
}

TEST(Utf8, JsonTextWritesMalformedTextAsReplacementInsteadOfThrowing) {
  nlohmann::json event = {{"skin_name", std::string("\xc3")}, {"level", 3}};
  std::string text;
  ASSERT_NO_THROW(text = bt::JsonText(event));
  // The library's default object type sorts its keys, so level comes before skin_name although it
  // was added second.
  EXPECT_EQ(text, "{\"level\":3,\"skin_name\":\"\xef\xbf\xbd\"}");
  EXPECT_TRUE(bt::IsValidUtf8(text));
}

}  // namespace
