/*
 * Exercises the static preference wrapper: booleans kept as ints, date-times kept as the decimal
 * text of their binary form, and the defaults given for missing keys. The tests open a PrefsScope
 * first, since the static calls share one store and a leftover key would hide a default.
 */
#include <gtest/gtest.h>

#include "core/CustomPrefs.h"
#include "core/DeviceStorage.h"
#include "core/PrefsScope.h"
#include "platform/clock/Clock.h"

namespace {

using Ravelin::CustomPrefs;

TEST(CustomPrefs, GetBoolReadsTheIntEncoding) {
  PrefsScope prefs;
  struct Case {
    bool write;
    int stored;
    bool fallback;
    bool expected;
  };
  // Only a stored 1 reads as true: 0 and 2 give false even with a true fallback, while -1 gives
  // whichever fallback was passed.
  const Case cases[] = {
      {false, 0, true, true},   {false, 0, false, false},  // never written: the default
      {true, 1, false, true},   {true, 0, true, false},    {true, 2, true, false},
      {true, -1, true, true},   {true, -1, false, false},  // -1 is the absent marker
  };
  for (const Case& c : cases) {
    // The unwritten rows need an empty store, so clearing here keeps the table independent of row
    // order.
    prefs.Store().DeleteAll();
    if (c.write) CustomPrefs::SetInt("Flag", c.stored);
    EXPECT_EQ(CustomPrefs::GetBool("Flag", c.fallback), c.expected) << "stored " << c.stored;
  }
  CustomPrefs::SetBool("Flag", true);
  EXPECT_EQ(CustomPrefs::GetInt("Flag"), 1);
  CustomPrefs::SetBool("Flag", false, false);
  EXPECT_EQ(CustomPrefs::GetInt("Flag", 7), 0) << "a write without the save is read back at once";
  EXPECT_FALSE(CustomPrefs::GetBool("Flag", true));
}

TEST(CustomPrefs, GetDateTimeRoundTripsALocalTime) {
  PrefsScope prefs;
  // The offset is static state; fixing it frees the test from the machine's time zone, and the
  // last line must reset it.
  bt::Clock::SetUtcOffset(-5 * 3600);
  const bt::DateTime fallback(42, bt::DateTimeKind::Unspecified);
  bt::DateTime limit = bt::DateTime::FromParts(2026, 12, 23, 20, 30, 0, bt::DateTimeKind::Local)->AddSeconds(50);

  EXPECT_EQ(CustomPrefs::GetDateTime("Interstitial_Limit_Datetime", fallback).Ticks(), 42);
  CustomPrefs::SetString("Interstitial_Limit_Datetime", "");
  EXPECT_EQ(CustomPrefs::GetDateTime("Interstitial_Limit_Datetime", fallback).Ticks(), 42);
  // The same moment as limit, but as readable text: only the numeric form is parsed, so the
  // fallback's 42 ticks return.
  CustomPrefs::SetString("Interstitial_Limit_Datetime", "12/23/2026 8:30:50 PM");
  EXPECT_EQ(CustomPrefs::GetDateTime("Interstitial_Limit_Datetime", fallback).Ticks(), 42) << "not a number";

  CustomPrefs::SetDateTime("Interstitial_Limit_Datetime", limit);
  EXPECT_EQ(CustomPrefs::GetString("Interstitial_Limit_Datetime"), std::to_string(limit.ToBinary()));
  bt::DateTime back = CustomPrefs::GetDateTime("Interstitial_Limit_Datetime", fallback);
  EXPECT_EQ(back.Ticks(), limit.Ticks());
  EXPECT_EQ(back.Kind(), bt::DateTimeKind::Local);
  bt::Clock::SetUtcOffset(std::nullopt);
}

TEST(CustomPrefs, DefaultsAndDeletes) {
  PrefsScope prefs;
  EXPECT_EQ(CustomPrefs::GetInt("Gems"), 0);
  EXPECT_EQ(CustomPrefs::GetFloat("Volume"), 0.0f);
  EXPECT_EQ(CustomPrefs::GetString("PlayerName"), "");
  EXPECT_EQ(CustomPrefs::GetString("PlayerName", "Player"), "Player");
  // Written through the other wrapper to show that both share a store: CustomPrefs::DeleteAll
  // below removes this key too.
  Ravelin::DeviceStorage::SetString("storage", "[]");
  EXPECT_EQ(Ravelin::DeviceStorage::GetString("storage", "x"), "[]");
  CustomPrefs::SetInt("Gems", 5);
  CustomPrefs::DeleteKey("Gems");
  EXPECT_FALSE(CustomPrefs::HasKey("Gems"));
  CustomPrefs::DeleteAll();
  EXPECT_FALSE(CustomPrefs::HasKey("storage"));
}

}  // namespace
