/*
 * Checks how a comma-separated table becomes the static dictionary of Localization, how texts are
 * looked up by their English key and how counted texts get their plural form. The fixture points
 * the engine's assets at a temporary folder; a test writes a table there and then creates the
 * component, which loads it at once. The table must therefore be written before Create. Because
 * the dictionary outlives the engine, it is cleared around each fixture test, and a test that
 * plays a fresh start clears it in between. Faults in the table are observed through captured log
 * lines. The plural cases call LocalizedTexts directly and need neither engine nor table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/PrefsScope.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/Localization.h"

namespace {

namespace fs = std::filesystem;

// The second line names each column's language in English and decides which column is read. The
// first column holds the keys, which are also the English texts.
const char* kTable =
    "Language,Язык,Sprache\n"
    "English,Russian,German\n"
    "Player,Игрок,Spieler\n"
    "PLAY,ИГРАТЬ,SPIELEN\n";

// An assets folder holding only a localisation table, and a clean dictionary around each test.
class LocalizationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::CurrentDictionary.clear();
    folder = fs::temp_directory_path() / ("bt_loc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creates the whole path at once. The name of a parameterised test contains a slash, as in
    // "Name/0", so the folder itself can be more than one level deep.
    fs::create_directories(folder / "text");
    engine.Service<bt::Assets>().SetRoot(folder.string());
  }
  void TearDown() override {
    Localization::CurrentDictionary.clear();
    fs::remove_all(folder);
  }
  // Binary mode keeps "\r\n" and "\n" exactly as the test wrote them. The temporary stream closes
  // at the end of the statement, so the file is complete before Create reads it, and a second call
  // replaces the first table.
  void WriteTable(const std::string& text) { std::ofstream(folder / "text" / "localization", std::ios::binary) << text; }
  // Sets the language fields inside the template's callback, before the component loads. With
  // autoSet off, the given language stands for the device's. The returned pointer is good while
  // the entity lives in the fixture's engine.
  Localization* Create(bt::SystemLanguage language, bool autoSet = false) {
    Localization* created = nullptr;
    engine.GetScene().Instantiate(bt::Template{"Localization", [&](bt::Entity& e) {
                                                 created = e.AddBehaviour<Localization>();
                                                 created->_systemLanguage = language;
                                                 created->_autoSet = autoSet;
                                               }});
    return created;
  }
  // Looks in the dictionary directly, since Localization::Get answers a missing key with the key
  // itself, and an absent row would then look like an English text.
  std::string Text(const std::string& key) {
    auto found = Localization::CurrentDictionary.find(key);
    return found == Localization::CurrentDictionary.end() ? "<missing>" : found->second;
  }

  bt::Engine engine;
  fs::path folder;
};

struct LanguageCase {
  bt::SystemLanguage language;
  const char* logLine;
  const char* player;
  const char* headerEntry;  // what the English header name maps to
  const char* firstRow;     // the line before the header is a row too
};

class ChoosesColumn : public LocalizationFixture, public ::testing::WithParamInterface<LanguageCase> {};

// German is the third name in the header line, so "Player" gives "Spieler" and "Language" gives
// "Sprache". Japanese is not in the header: the English column is taken, the log adds "(default)",
// and each key maps to itself.
TEST_P(ChoosesColumn, DeviceLanguagePicksItsColumnOrEnglish) {
  const LanguageCase& c = GetParam();
  WriteTable(kTable);
  bt::LogCapture log;
  Create(c.language);
  EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
  EXPECT_EQ(Text("Player"), c.player);
  EXPECT_EQ(Text("English"), c.headerEntry);
  EXPECT_EQ(Text("Language"), c.firstRow);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChoosesColumn,
    ::testing::Values(LanguageCase{bt::SystemLanguage::Russian, "Current language: Russian", "Игрок", "Russian", "Язык"},
                      LanguageCase{bt::SystemLanguage::German, "Current language: German", "Spieler", "German", "Sprache"},
                      LanguageCase{bt::SystemLanguage::English, "Current language: English", "Player", "English", "Language"},
                      LanguageCase{bt::SystemLanguage::Japanese, "Current language: English(default)", "Player", "English", "Language"},
                      LanguageCase{bt::SystemLanguage::Unknown, "Current language: English(default)", "Player", "English", "Language"}));

TEST_F(LocalizationFixture, AutoSetTakesTheDeviceLanguage) {
  WriteTable(kTable);
  const char* saved = std::getenv("LANGUAGE");
  // Copied because the pointer from getenv may no longer hold the old value after setenv.
  std::string restore = saved ? saved : "";
  // The variable is a list in order of preference, parted by colons. Its first entry, German as
  // used in Austria, must lead to the "German" column.
  setenv("LANGUAGE", "de_AT:en", 1);
  // Russian is passed in so that a German result can come only from the environment and not from
  // the preset field.
  Localization* localization = Create(bt::SystemLanguage::Russian, true);
  // Put back before the expectations run. A variable that was not set before is removed again
  // rather than left empty.
  if (saved) setenv("LANGUAGE", restore.c_str(), 1);
  else unsetenv("LANGUAGE");
  EXPECT_EQ(localization->CurrentLanguage(), "German");
  EXPECT_EQ(Text("PLAY"), "SPIELEN");
}

// The language chosen in settings applies at once, is kept, and wins over the device's at the
// next start; a language the table lacks changes nothing.
TEST_F(LocalizationFixture, ChosenLanguageAppliesAtOnceAndIsKeptForTheNextStart) {
  PrefsScope prefs;
  WriteTable(kTable);
  // Pairs a language's name in the table with its name in itself. The second line has no comma, so
  // it is reported and skipped.
  std::ofstream(folder / "text" / "languages", std::ios::binary) << "German,Deutsch\nRussian\n";
  bt::LogCapture log;
  Localization* texts = Create(bt::SystemLanguage::Russian);
  // An unknown language returns false, and the Russian texts loaded before stay in place.
  EXPECT_FALSE(texts->UseLanguage("Klingon"));
  EXPECT_EQ(Text("PLAY"), "ИГРАТЬ");
  // Unlike a second load, a choice replaces the texts of a dictionary that is already filled.
  EXPECT_TRUE(texts->UseLanguage("German"));
  EXPECT_EQ(Text("PLAY"), "SPIELEN");
  EXPECT_EQ(texts->NativeName("German"), "Deutsch");
  EXPECT_EQ(texts->NativeName("Russian"), "Russian") << "its line is broken: named as in the table";
  EXPECT_TRUE(log.Contains("line 2 \"Russian\" skipped"));
  // Stands for a new start of the game. Without it the next Create would be a second load and
  // leave the German texts in place, whether or not the choice had been kept.
  Localization::CurrentDictionary.clear();
  // The device language is Russian again, so German texts can come only from the kept choice.
  Create(bt::SystemLanguage::Russian);
  EXPECT_EQ(Text("PLAY"), "SPIELEN") << "the next start keeps the choice";
}

// German is the third column, so a row needs three fields here: "Lonely" has one and "SHOP" two.
// Line numbers in the log count from 1 and include the two header lines.
TEST_F(LocalizationFixture, BrokenRowsAreSkippedAndNamedKeepingTheRest) {
  WriteTable(
      "Language,Язык,Sprache\r\n"
      "English,Russian,German\r\n"
      "Lonely\r\n"
      "SHOP,МАГАЗИН\r\n"
      "PLAY,ИГРАТЬ,SPIELEN\r\n"
      "PLAY,ЕЩЁ,NOCHMAL\r\n"
      "\r\n"
      "BACK,НАЗАД,ZURÜCK\r\n");
  bt::LogCapture log;
  Create(bt::SystemLanguage::German);
  EXPECT_TRUE(log.Contains("line 3 \"Lonely\" skipped")) << "one field";
  EXPECT_TRUE(log.Contains("line 4 \"SHOP\" skipped")) << "no German field";
  EXPECT_TRUE(log.Contains("line 6 \"PLAY\" skipped")) << "repeated key";
  EXPECT_EQ(log.Count("skipped"), 3u) << "the blank line is not a row";
  // The first of two rows with the same key wins; the later "NOCHMAL" is dropped.
  EXPECT_EQ(Text("PLAY"), "SPIELEN");
  EXPECT_EQ(Text("BACK"), "ZURÜCK") << "a carriage return stays out of the text";
  EXPECT_EQ(Text("Lonely"), "<missing>");
  EXPECT_EQ(Text("SHOP"), "<missing>");
}

// A row has to reach only as far as the chosen column. Russian is the second, so two fields are
// enough, while a row of the same shape is skipped for German above.
TEST_F(LocalizationFixture, ShortRowStillLoadsWhenTheChosenColumnExists) {
  WriteTable("Language,Язык,Sprache\nEnglish,Russian,German\nSHOP,МАГАЗИН\n");
  Create(bt::SystemLanguage::Russian);
  EXPECT_EQ(Text("SHOP"), "МАГАЗИН");
}

TEST_F(LocalizationFixture, SecondLoadAfterASceneReloadAddsNothing) {
  WriteTable(kTable);
  Create(bt::SystemLanguage::Russian);
  // The file changes between the loads, with one altered text and one new key, so anything taken
  // from the second load would be visible.
  WriteTable("Language,Язык\nEnglish,Russian\nPlayer,Другой\nNEW,НОВОЕ\n");
  bt::LogCapture log;
  Create(bt::SystemLanguage::Russian);
  EXPECT_TRUE(log.Contains("second load"));
  EXPECT_EQ(Text("Player"), "Игрок");
  EXPECT_EQ(Text("NEW"), "<missing>");
}

// No table is written, so the folder has nothing to load. The dictionary stays empty and Get hands
// back the key, which is the English text.
TEST_F(LocalizationFixture, MissingTableLeavesEnglish) {
  bt::LogCapture log;
  Create(bt::SystemLanguage::Russian);
  EXPECT_TRUE(Localization::CurrentDictionary.empty());
  EXPECT_TRUE(log.Contains("texts stay in English"));
  EXPECT_EQ(Localization::Get("PLAY"), "PLAY");
}

TEST_F(LocalizationFixture, GetOfAMissingKeyShowsTheKeyAndLogsTheFault) {
  WriteTable(kTable);
  Create(bt::SystemLanguage::Russian);
  // Opened after the load, so the captured line can come only from the lookups.
  bt::LogCapture log;
  EXPECT_EQ(Localization::Get("PLAY"), "ИГРАТЬ");
  EXPECT_EQ(Localization::Get("NOT A KEY"), "NOT A KEY");
  EXPECT_TRUE(log.Contains("\"NOT A KEY\""));
}

// A counted text takes the plural form its language uses for the count.
struct PluralCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* language;
  const char* text;
  long long count;
  const char* shown;
};

class CountedText : public ::testing::TestWithParam<PluralCase> {};

TEST_P(CountedText, TakesTheLanguagesPluralForm) {
  const PluralCase& c = GetParam();
  EXPECT_EQ(LocalizedTexts::WithCount(c.text, c.language, c.count), c.shown);
}

// Russian forms stand in the order one, few, many: 1 and 21 take the first, 2 and 24 the second,
// 0, 5 and 11 the third.
constexpr const char* kGemsRu = "Собери # {кристалл|кристалла|кристаллов}";

// Russian looks at the last two digits as well as the last: 21 takes the first form, but 11 and
// 111 take the third. Zero is singular in French and plural in English. A brace that never closes
// is ordinary text, and "#" is replaced inside a form as well as outside.
INSTANTIATE_TEST_SUITE_P(
    Forms, CountedText,
    ::testing::Values(PluralCase{"RussianOne", "Russian", kGemsRu, 1, "Собери 1 кристалл"},
                      PluralCase{"RussianTwentyOne", "Russian", kGemsRu, 21, "Собери 21 кристалл"},
                      PluralCase{"RussianFew", "Russian", kGemsRu, 2, "Собери 2 кристалла"},
                      PluralCase{"RussianTwentyFour", "Russian", kGemsRu, 24, "Собери 24 кристалла"},
                      PluralCase{"RussianMany", "Russian", kGemsRu, 5, "Собери 5 кристаллов"},
                      PluralCase{"RussianEleven", "Russian", kGemsRu, 11, "Собери 11 кристаллов"},
                      PluralCase{"RussianTwelve", "Russian", kGemsRu, 12, "Собери 12 кристаллов"},
                      PluralCase{"RussianHundredEleven", "Russian", kGemsRu, 111, "Собери 111 кристаллов"},
                      PluralCase{"RussianZero", "Russian", kGemsRu, 0, "Собери 0 кристаллов"},
                      PluralCase{"EnglishOne", "English", "Open # {chest|chests}", 1, "Open 1 chest"},
                      PluralCase{"EnglishZero", "English", "Open # {chest|chests}", 0, "Open 0 chests"},
                      PluralCase{"GermanOther", "German", "Öffne # {Truhe|Truhen}", 3, "Öffne 3 Truhen"},
                      PluralCase{"FrenchZeroIsOne", "French", "Ouvre # {coffre|coffres}", 0, "Ouvre 0 coffre"},
                      PluralCase{"PortugueseOther", "Portuguese", "Abra # {baú|baús}", 2, "Abra 2 baús"},
                      PluralCase{"FewerFormsTakeTheLast", "Russian", "# {раунд|раундов}", 3, "3 раундов"},
                      PluralCase{"NoGroupsCountOnly", "Russian", "Пролети # м", 7, "Пролети 7 м"},
                      PluralCase{"LoneBraceStays", "English", "a { b #", 2, "a { b 2"},
                      PluralCase{"NumberInsideAForm", "English", "{one chest|# chests} left", 4, "4 chests left"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dictionary's language picks the forms; a key the table lacks is shown in English.
TEST_F(LocalizationFixture, CountedLookupUsesTheChosenLanguagesForms) {
  // The number of forms belongs to each language: the English key has two, its Russian text three,
  // and 2 and 5 pick the second and third of them.
  WriteTable("Language,Язык\nEnglish,Russian\nFinish first # {time|times},Займи первое место # {раз|раза|раз}\n");
  Create(bt::SystemLanguage::Russian);
  EXPECT_EQ(Localization::GetCounted("Finish first # {time|times}", 2), "Займи первое место 2 раза");
  EXPECT_EQ(Localization::GetCounted("Finish first # {time|times}", 5), "Займи первое место 5 раз");
  bt::LogCapture log;
  // This key is not in the table, so the key itself is the text and its English forms are used: 1
  // gives "round".
  EXPECT_EQ(Localization::GetCounted("Play # {round|rounds}", 1), "Play 1 round");
}

}  // namespace
