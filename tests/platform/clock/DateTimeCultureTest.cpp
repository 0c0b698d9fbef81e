/*
 * Checks date arithmetic, the 64-bit binary form, the settable clock and the text patterns of
 * several cultures. Clock offset, clock source and current culture are global state, so tests that
 * depend on them use a fixture that fixes the zone at three hours east and restores everything
 * afterwards. Dates are compared by ticks, which makes a round trip through binary or text exact
 * to the second or better.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/clock/DateTime.h"

namespace {

using bt::DateTime;
using bt::DateTimeKind;

// Dereferences the result unchecked, so the parts must form a real date; invalid ones are passed
// to FromParts directly, as in the leap year checks.
DateTime At(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind = DateTimeKind::Local) {
  return *DateTime::FromParts(y, mo, d, h, mi, s, kind);
}

// Fixes the time zone for the test and gives the system's back after it.
class FixedZone : public ::testing::Test {
 protected:
  void SetUp() override { bt::Clock::SetUtcOffset(3 * 3600); }
  void TearDown() override {
    bt::Clock::SetUtcOffset(std::nullopt);
    bt::Clock::UseSystemClock();
    bt::Culture::SetCurrent("en-US");
  }
};

TEST(DateTime, CalendarFieldsAndTicks) {
  DateTime y2k = At(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(y2k.Ticks(), 630822816000000000);
  // The kind is Local here, yet the ticks equal the epoch constant: ticks count the date and time
  // as written, without a zone shift.
  EXPECT_EQ(At(1970, 1, 1, 0, 0, 0).Ticks(), DateTime::kUnixEpochTicks);
  DateTime leap = At(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  // Two seconds after 23:59:58 on 29 February is 1 March.
  EXPECT_EQ(leap.AddSeconds(2).Month(), 3);
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29, 0, 0, 0, DateTimeKind::Local));
  EXPECT_FALSE(DateTime::FromParts(2023, 13, 1, 0, 0, 0, DateTimeKind::Local));
}

TEST_F(FixedZone, BinaryFormKeepsKindAndInstant) {
  DateTime local = At(2026, 12, 23, 15, 4, 5);
  int64_t binary = local.ToBinary();
  uint64_t bits = static_cast<uint64_t>(binary);
  EXPECT_EQ(bits >> 62, 2u) << "local times carry kind bits 10";
  // The mask keeps the lower 62 bits. Local 15:04:05 is stored as 12:04:05 UTC, three hours of
  // ticks less.
  EXPECT_EQ(static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1)),
            local.Ticks() - int64_t{3 * 3600} * DateTime::kTicksPerSecond)
      << "stored as the UTC ticks of the same instant";
  DateTime back = DateTime::FromBinary(binary);
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  EXPECT_EQ(back.Ticks(), local.Ticks());

  DateTime utc = At(2026, 12, 23, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(static_cast<uint64_t>(utc.ToBinary()) >> 62, 1u);
  EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
  DateTime plain = At(2026, 12, 23, 12, 0, 0, DateTimeKind::Unspecified);
  // Unspecified has kind bits 00, so the binary form is the tick count itself, with no zone
  // applied.
  EXPECT_EQ(plain.ToBinary(), plain.Ticks());
}

TEST_F(FixedZone, LocalTimeBeforeTheOffsetWrapsAndComesBack) {
  DateTime early = At(1, 1, 1, 1, 0, 0);  // one hour in, three hours east of Greenwich
  uint64_t bits = static_cast<uint64_t>(early.ToBinary());
  EXPECT_EQ(bits >> 62, 2u);
  // 01:00 on the first day minus three hours is two hours before tick zero. The negative value
  // wraps within 62 bits, so it is stored as 2^62 minus two hours of ticks.
  EXPECT_EQ(static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1)),
            (int64_t{1} << 62) - int64_t{2 * 3600} * DateTime::kTicksPerSecond);
  EXPECT_EQ(DateTime::FromBinary(early.ToBinary()).Ticks(), early.Ticks());
}

TEST_F(FixedZone, SetClockGivesLocalNow) {
  bt::Clock::SetNow(At(2026, 12, 23, 9, 0, 0, DateTimeKind::Utc));
  // 9:00 UTC plus the fixed three hours.
  EXPECT_EQ(bt::Clock::Now().Hour(), 12);
  EXPECT_EQ(bt::Clock::Now().Kind(), DateTimeKind::Local);
  bt::Clock::Advance(90);
  // 90 seconds take 12:00:00 to 12:01:30.
  EXPECT_EQ(bt::Clock::Now().Minute(), 1);
}

struct CultureCase {
  const char* culture;
  int hour;
  const char* text;
};

// Inherits the fixture so that the zone is fixed for the parameterised cases too.
class CultureText : public FixedZone, public ::testing::WithParamInterface<CultureCase> {};

TEST_P(CultureText, FormatsAndParsesBack) {
  const bt::Culture* culture = bt::Culture::Find(GetParam().culture);
  ASSERT_NE(culture, nullptr);
  // Month 3 and day 7 differ and both have one digit, so swapped fields and missing zero padding
  // show up in the text.
  DateTime when = At(2026, 3, 7, GetParam().hour, 4, 5);
  EXPECT_EQ(culture->Format(when), GetParam().text);
  auto parsed = culture->Parse(GetParam().text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Ticks(), when.Ticks());
}

// Hours 0 and 12 are the awkward ones of the 12-hour clock: both print as 12, told apart by AM and
// PM.
INSTANTIATE_TEST_SUITE_P(Cultures, CultureText,
                         ::testing::Values(CultureCase{"en-US", 15, "3/7/2026 3:04:05 PM"},
                                           CultureCase{"en-US", 0, "3/7/2026 12:04:05 AM"},
                                           CultureCase{"en-US", 12, "3/7/2026 12:04:05 PM"},
                                           CultureCase{"de-DE", 9, "07.03.2026 09:04:05"},
                                           CultureCase{"ru-RU", 9, "07.03.2026 9:04:05"},
                                           CultureCase{"en-GB", 23, "07/03/2026 23:04:05"},
                                           CultureCase{"", 23, "03/07/2026 23:04:05"}));

TEST_F(FixedZone, ParseRejectsTextOffThePattern) {
  const bt::Culture* us = bt::Culture::Find("en-US");
  // Each text breaks one thing: nothing there, time missing, PM missing, month 13, hour 13 with
  // PM, trailing text, and 30 February.
  for (const char* text : {"", "3/7/2026", "3/7/2026 3:04:05", "13/7/2026 3:04:05 PM", "3/7/2026 13:04:05 PM",
                           "3/7/2026 3:04:05 PM extra", "2/30/2026 3:04:05 PM"})
    EXPECT_FALSE(us->Parse(text)) << text;
}

TEST_F(FixedZone, StoredTextSurvivesALanguageChange) {
  ASSERT_TRUE(bt::Culture::SetCurrent("en-US"));
  std::string stored = bt::Culture::Current().Format(At(2026, 12, 23, 15, 4, 5));
  ASSERT_TRUE(bt::Culture::SetCurrent("ru-RU"));
  // The Russian pattern separates the date with dots, so text with slashes does not fit. ParseAny
  // also tries cultures other than the current one.
  EXPECT_FALSE(bt::Culture::Current().Parse(stored));
  auto read = bt::Culture::ParseAny(stored);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Ticks(), At(2026, 12, 23, 15, 4, 5).Ticks());
  EXPECT_FALSE(bt::Culture::ParseAny("next tuesday"));
}

TEST(Culture, NamesFromLocales) {
  // The underscore becomes a hyphen, and the encoding or modifier after it is dropped.
  EXPECT_EQ(bt::Culture::NameFromLocale("ru_RU.UTF-8"), "ru-RU");
  EXPECT_EQ(bt::Culture::NameFromLocale("de_DE@euro"), "de-DE");
  EXPECT_EQ(bt::Culture::NameFromLocale("C.UTF-8"), "");
  EXPECT_EQ(bt::Culture::NameFromLocale("POSIX"), "");
}

}  // namespace
