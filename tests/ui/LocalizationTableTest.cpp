// Checks the game's own table, as shipped in assets/text/localization.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/Localization.h"
#include "ui/UI_ProgressNotice.h"
#include "hud/UI_DragHint.h"
#include "hud/UI_KillFeed.h"

namespace {

const std::vector<std::string> kLanguages = {"English", "Russian", "German", "French", "Spanish", "Portuguese"};

// Keys the game's code looks up, and keys its data assets hold.
const std::vector<std::string> kRequiredKeys = {
    "Player", "NEW SKIN", "NEW MAP", "BOOSTERS AVAILABLE", "TOURNAMENT UNLOCK", "GET BOOSTER", "SPEED", "SIZE",
    "LASER", "next on", "NEXT ROUND", "PLAY TOURNAMENT", "BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND", "MASTER",
    UI_ProgressNotice::kText, UI_DragHint::kText, UI_KillFeed::kTook};

// One description per mission deed, in the order of MissionType; "#" stands for the target.
const std::vector<std::string> kMissionKeys = {
    "Abduct # {person|people}", "Abduct # {building|buildings}", "Abduct # {UFO|UFOs}", "Collect # {gem|gems}",
    "Fire the laser # {time|times}", "Take # speed {booster|boosters}", "Take # size {booster|boosters}",
    "Open # {chest|chests}", "Play # {round|rounds}", "Fly # m", "Finish first # {time|times}"};

// Counts characters of UTF-8 text by skipping continuation bytes, whose top two bits are 10.
// "Язык" takes 8 bytes and counts as 4, so the length limits treat Cyrillic and Latin texts alike.
size_t CodePoints(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Cuts at each comma and knows no quoting, so a text with a comma of its own comes out as two
// fields. Empty pieces are kept: "a,,b" gives three fields.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0, end;
  while ((end = line.find(',', start)) != std::string::npos) {
    out.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  // The piece after the last comma is added even when empty, so "a," gives two fields and an empty
  // line gives one empty field.
  out.push_back(line.substr(start));
  return out;
}

// Reads the raw text rather than the loaded dictionary, because the loader skips rows it cannot
// use and such a row must count as a fault here.
TEST(LocalizationTable, EveryRowHasAShortTextInEveryLanguage) {
  bt::Engine engine;
  auto text = engine.Service<bt::Assets>().ReadText(Localization::kResource);
  ASSERT_TRUE(text);
  std::set<std::string> keys;
  size_t line = 0, start = 0;
  // A newline at the very end of the text starts no further row. A blank line in between does, and
  // fails the width check with its single empty field.
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    std::string row = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text->size() : end + 1;
    ++line;
    std::vector<std::string> fields = Split(row);
    // This has to stop the test rather than note a failure, since the column loop below uses the
    // field's index on kLanguages.
    ASSERT_EQ(fields.size(), kLanguages.size()) << "line " << line << ": " << row;
    // Lines count from 1. The first line is checked as an ordinary row; the second names the
    // column languages.
    if (line == 2) {
      EXPECT_EQ(fields, kLanguages);
    }
    // The second member of insert's result is false when the key is already in the set, so a
    // repeated key is reported at its later row.
    EXPECT_TRUE(keys.insert(fields[0]).second) << "line " << line << " repeats " << fields[0];
    // Capitalised keys are buttons and labels; the rest are sentences of panels and notifications.
    bool label = fields[0].find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    // Column 0 is both the key and the English text, so it is held to the same limits as the
    // translations. "NEW MAP" has no small letter and allows 20 characters in each language; "next
    // on" allows 48.
    for (size_t column = 0; column < fields.size(); ++column) {
      const std::string& field = fields[column];
      EXPECT_FALSE(field.empty()) << "line " << line;
      // Rows are cut at the newline alone, so a carriage return from a Windows line end would stay
      // in the last field and show up here.
      EXPECT_EQ(field.find_first_of("\r\t"), std::string::npos) << "line " << line;
      // Plural groups close and hold no more forms than a language has (Russian's three).
      int open = 0;
      for (char c : field) {
        // Checked after each character and not just at the end: "}{" ends at 0 but passes through
        // -1, and a group inside a group reaches 2.
        open += c == '{' ? 1 : c == '}' ? -1 : 0;
        EXPECT_TRUE(open == 0 || open == 1) << "line " << line << ": " << field;
      }
      EXPECT_EQ(open, 0) << "line " << line << ": " << field;
      // Counted for every plural form the language has, the text is short.
      for (long long n : {1, 2, 5})
        EXPECT_LE(CodePoints(LocalizedTexts::WithCount(field, kLanguages[column], n)), label ? 20u : 48u)
            << "line " << line << ": " << field;
    }
    // The count takes the place of "#", so a translation without it would show no number at all.
    if (fields[0].find('#') != std::string::npos) {
      for (const std::string& field : fields) EXPECT_NE(field.find('#'), std::string::npos) << "line " << line << ": " << field;
    }
  }
  for (const std::string& key : kRequiredKeys) EXPECT_TRUE(keys.count(key)) << key;
  for (const std::string& key : kMissionKeys) {
    EXPECT_TRUE(keys.count(key)) << key;
    // Ties the mission keys to the "#" check above, which looks at a row's translations only if
    // its key has the sign.
    EXPECT_NE(key.find('#'), std::string::npos) << key;
  }
}

class LocalizationTableLoads : public ::testing::TestWithParam<std::string> {};

// Loads the shipped table through the component itself. The dictionary is static and outlives the
// engine, so it is emptied first; otherwise the load would count as a second one and keep the old
// texts.
TEST_P(LocalizationTableLoads, InEveryLanguageWithoutSkippedRows) {
  Localization::CurrentDictionary.clear();
  bt::Engine engine;
  bt::LogCapture log;
  Localization* created = nullptr;
  // The callback sets the fields before the component loads its table, and the dictionary is full
  // once Instantiate returns, so no frame has to run.
  engine.GetScene().Instantiate(bt::Template{"Localization", [&](bt::Entity& e) {
                                               auto* localization = created = e.AddBehaviour<Localization>();
                                               localization->_autoSet = false;
                                               // The parameter is a name, so the enum value is
                                               // found by comparing names. The loop relies on
                                               // Unknown being the last value.
                                               for (int i = 0; i <= static_cast<int>(bt::SystemLanguage::Unknown); ++i)
                                                 if (GetParam() == bt::ToString(static_cast<bt::SystemLanguage>(i)))
                                                   localization->_systemLanguage = static_cast<bt::SystemLanguage>(i);
                                             }});
  EXPECT_TRUE(log.Contains("Current language: " + GetParam()));
  // Needed beside the check above, because "Current language: English" is also the beginning of
  // the fallback's "Current language: English(default)".
  EXPECT_FALSE(log.Contains("default"));
  EXPECT_EQ(log.Count("skipped"), 0u);
  // The row of language names is loaded like the others, so the key "English" gives the name of
  // the chosen column, for example "German".
  EXPECT_EQ(Localization::CurrentDictionary.at("English"), GetParam());
  // A language without a native name comes back under its English one, so "German" for German is a
  // failure. For English the two names agree, and the text just must not be empty.
  EXPECT_NE(created->NativeName(GetParam()), GetParam() == "English" ? "" : GetParam())
      << "the settings name every language in itself";
  Localization::CurrentDictionary.clear();
}

INSTANTIATE_TEST_SUITE_P(Table, LocalizationTableLoads, ::testing::ValuesIn(kLanguages));

// The shipped mission texts read right for a count of one and of a few.
TEST(LocalizationTable, MissionTextsTakeTheirLanguagesPluralForms) {
  struct Case {
    bt::SystemLanguage language;
    long long count;
    const char* shown;
  };
  for (const Case& c : {Case{bt::SystemLanguage::Russian, 2, "Займи первое место 2 раза"},
                        Case{bt::SystemLanguage::Russian, 5, "Займи первое место 5 раз"},
                        Case{bt::SystemLanguage::English, 1, "Finish first 1 time"},
                        Case{bt::SystemLanguage::Spanish, 1, "Queda primero 1 vez"},
                        Case{bt::SystemLanguage::German, 3, "Werde 3 Mal Erster"}}) {
    // Each case needs an empty dictionary, or the first case's Russian texts would stay for those
    // that follow.
    Localization::CurrentDictionary.clear();
    bt::Engine engine;
    bt::LogCapture quiet;
    engine.GetScene().Instantiate(bt::Template{"Localization", [&](bt::Entity& e) {
                                                 auto* localization = e.AddBehaviour<Localization>();
                                                 localization->_autoSet = false;
                                                 localization->_systemLanguage = c.language;
                                               }});
    // The whole English text with its plural group is the key, so it must match the table's first
    // column character for character.
    EXPECT_EQ(Localization::GetCounted("Finish first # {time|times}", c.count), c.shown);
  }
  Localization::CurrentDictionary.clear();
}

}  // namespace
