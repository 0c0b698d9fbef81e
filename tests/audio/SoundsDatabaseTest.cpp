/*
 * Loads the sounds database from an asset folder and checks what is accepted and what is refused.
 * The shipped asset must load and hold a clip and an audible volume for every game sound. Authored
 * assets are written to a temporary folder next to copies of the real sound files, so a refusal
 * comes from the JSON alone. A refused load returns null, and the reasons are read from the faults
 * collected during it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/Sounds_Database.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

namespace {

namespace fs = std::filesystem;

TEST(SoundsDatabase, ShippedAssetHasEveryGameSoundWithItsFile) {
  bt::Engine engine;
  DataFaults faults;
  auto database = Sounds_Database::Load(engine.Service<bt::Assets>(), faults);
  ASSERT_NE(database, nullptr) << faults.Text();
  for (const std::string& name : Sounds_Database::GameSoundNames()) {
    const bt::AudioClip* clip = database->GetClipByName(name);
    ASSERT_NE(clip, nullptr) << name;
    // A missing volume counts as 0 and fails just like a silent entry.
    EXPECT_GT(database->GetVolumeByName(name).value_or(0.0f), 0.0f) << name;
  }
  // Unknown names and clips give null or an empty optional, which callers can tell apart from a
  // real volume of 0.
  EXPECT_EQ(database->GetClipByName("NoSuchSound"), nullptr);
  EXPECT_FALSE(database->GetVolumeByName("NoSuchSound"));
  EXPECT_FALSE(database->GetVolumeByClip({"NoSuchClip"}));
}

// A copy of the shipped sounds with an authored "Sounds Database", loaded.
class AuthoredDatabase : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(folder); }
  // Builds the folder, points the engine's assets at it and only then loads. The faults stay in
  // the fixture, so a test can read them after the call.
  std::unique_ptr<Sounds_Database> Load(const std::string& json) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have names such as "NameTheEntryAndWhatIsWrong/0"; the slash would
    // otherwise make a nested folder.
    std::replace(name.begin(), name.end(), '/', '_');
    folder = fs::temp_directory_path() / ("bt_sounds_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + name);
    fs::create_directories(folder / "data");
    // The load checks that each clip has its file, so without the copies every entry would be at
    // fault.
    fs::copy(fs::path(bt::Assets::DefaultRoot()) / "sounds", folder / "sounds", fs::copy_options::recursive);
    std::ofstream(folder / "data" / "Sounds Database.json") << json;
    engine.Service<bt::Assets>().SetRoot(folder.string());
    return Sounds_Database::Load(engine.Service<bt::Assets>(), faults);
  }
  bt::Engine engine;
  DataFaults faults;
  fs::path folder;
};

struct FaultCase {
  const char* what;
  const char* entry;  // authored after the game's sounds, so it is Sounds[13]
  const char* fault;
};

class SoundsDatabaseFaults : public AuthoredDatabase, public ::testing::WithParamInterface<FaultCase> {};

// All game sounds come first as valid entries, at indexes 0 to 12, so none is reported missing and
// the case's entry is the only wrong one. That single entry is enough to refuse the whole
// database.
TEST_P(SoundsDatabaseFaults, NameTheEntryAndWhatIsWrong) {
  std::string entries;
  for (const std::string& name : Sounds_Database::GameSoundNames())
    entries += "{\"Name\": \"" + name + "\", \"Clip\": \"" + name + "\", \"Volume\": 1},";
  EXPECT_EQ(Load("{\"Sounds\": [" + entries + GetParam().entry + "]}"), nullptr) << GetParam().what;
  EXPECT_NE(faults.Text().find(GetParam().fault), std::string::npos) << GetParam().what << "\n" << faults.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundsDatabaseFaults,
    ::testing::Values(
        FaultCase{"volume above 1", R"({"Name": "Loud", "Clip": "Grow", "Volume": 1.5})", "Sounds[13].Volume: must be within 0..1"},
        FaultCase{"clip without a file", R"({"Name": "Ghost", "Clip": "Ghost", "Volume": 1})", "Sounds[13].Clip: no file sounds/Ghost.wav"},
        FaultCase{"repeated name", R"({"Name": "Grow", "Clip": "Buy", "Volume": 1})", "Sounds[13].Name: \"Grow\" is already"},
        FaultCase{"missing clip", R"({"Name": "Nothing"})", "Sounds[13].Clip: missing"},
        FaultCase{"empty name", R"({"Name": "", "Clip": "Buy"})", "Sounds[13].Name: must not be empty"}));

// The one entry is valid in itself; the load fails because the other game sounds have none.
TEST_F(AuthoredDatabase, GameSoundMissingFromTheAssetIsAFault) {
  EXPECT_EQ(Load(R"({"Sounds": [{"Name": "Grow", "Clip": "Grow"}]})"), nullptr);
  EXPECT_NE(faults.Text().find("no entry named \"XP_UP\""), std::string::npos) << faults.Text();
}

}  // namespace
