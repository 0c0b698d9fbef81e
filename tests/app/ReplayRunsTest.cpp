// --record and --replay on the executable: a recorded run replays to the same result lines; an
// edited input is reported with the field and frame where it shows; a damaged file is refused.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "replay/ReplayFile.h"

namespace {

namespace fs = std::filesystem;

// What one run of the executable left behind. The status stays -1 when the pipe could not be
// opened or the process did not exit normally, so no expected exit code can match it by accident.
struct Outcome {
  int status = -1;
  std::string out;  // stdout and stderr together
};

// Runs the executable through the shell and reads its output to the end before closing the pipe.
// Folding stderr into stdout lets the tests search messages and result lines in one string.
Outcome Beamtown(const std::string& flags) {
  Outcome run;
  FILE* pipe = popen((std::string(BEAMTOWN_EXECUTABLE) + " " + flags + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int raw = pclose(pipe);
  // pclose returns a wait status, not the exit code: an exit with 3 has to be unpacked before it
  // compares equal to 3.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next process opens the file.
void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The recording with its first result line nested 60,000 deep.
std::string Deep(const std::string& bytes) {
  auto file = ReplayCodec::Decode(bytes, nullptr);
  if (!file || file->lines.empty()) return "";
  file->lines[0] = std::string(60000, '[') + std::string(60000, ']');
  return ReplayCodec::Encode(*file);
}

class ReplayRuns : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "beamtown-replays-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    m_dir = pattern;
    m_replay = m_dir / "two-rounds.replay";
    Outcome recorded = Beamtown("--headless --autoplay --rounds 2 --seed 9 --map-level 10 --data-dir '" + (m_dir / "data").string() +
                            "' --record '" + m_replay.string() + "'");
    ASSERT_EQ(recorded.status, 0) << recorded.out;
  }
  void TearDown() override { fs::remove_all(m_dir); }
  Outcome Replay(const fs::path& file) { return Beamtown("--headless --replay '" + file.string() + "'"); }

  fs::path m_dir, m_replay;
};

TEST_F(ReplayRuns, ARecordedRunReplaysToTheSameResult) {
  Outcome replayed = Replay(m_replay);
  EXPECT_EQ(replayed.status, 0) << replayed.out;
  EXPECT_NE(replayed.out.find("replay matches: the replay gave the recorded result (2 rounds"), std::string::npos)
      << replayed.out;
}

TEST_F(ReplayRuns, AnEditedInputIsReportedWithTheFieldAndTheFrameWhereItShows) {
  // The menu's play press comes half a second later.
  std::string error;
  auto file = ReplayCodec::Decode(ReadAll(m_replay), &error);
  ASSERT_TRUE(file) << error;
  // Finds the first frame whose first event is a pointer press. Without one the index ends at the
  // frame count, and the bounds check below fails.
  size_t pressed = 0;
  while (pressed < file->frames.size() &&
         (file->frames[pressed].events.empty() || file->frames[pressed].events[0].kind != ReplayEvent::Kind::PointerDown))
    ++pressed;
  ASSERT_LT(pressed + 31, file->frames.size()) << "the recording holds the play press";
  // Two neighbouring frames move together, so what followed the press still follows it: a press in
  // frame 40 goes to 70, and the events of 41 go to 71.
  std::swap(file->frames[pressed].events, file->frames[pressed + 30].events);
  std::swap(file->frames[pressed + 1].events, file->frames[pressed + 31].events);
  const fs::path edited = m_dir / "edited.replay";
  // Encoding the edited frames again gives a well-formed file, so the difference has to come out
  // in playing (status 3), not as a refusal (status 2).
  WriteAll(edited, ReplayCodec::Encode(*file));

  Outcome replayed = Replay(edited);
  EXPECT_EQ(replayed.status, 3) << replayed.out;
  EXPECT_NE(replayed.out.find("replay differs: round 1: the field \""), std::string::npos) << replayed.out;
  EXPECT_NE(replayed.out.find("the saucer's position first diverged at frame "), std::string::npos) << replayed.out;
}

// A shared replay's store is outside input: a skin name that is not UTF-8 ended every round in
// a crash of the analytics writer; it now reads as absent (the first skin) and the run ends.
TEST_F(ReplayRuns, AStoredTextThatIsNotUtf8PlaysWithItsDefault) {
  std::string error;
  auto file = ReplayCodec::Decode(ReadAll(m_replay), &error);
  ASSERT_TRUE(file) << error;
  // A player past the first start, so the stored name is what the game reads.
  std::erase_if(file->store, [](const auto& kv) { return kv.first == "SelectedUFO" || kv.first == "FirstStart"; });
  file->store.emplace_back("FirstStart", 1);
  file->store.emplace_back("SelectedUFO", std::string("\xc3"));
  const fs::path edited = m_dir / "bad-skin.replay";
  WriteAll(edited, ReplayCodec::Encode(*file));
  Outcome replayed = Replay(edited);
  EXPECT_TRUE(replayed.status == 0 || replayed.status == 3) << "played to its end: " << replayed.out;
  EXPECT_NE(replayed.out.find("not valid UTF-8"), std::string::npos) << replayed.out;
  EXPECT_EQ(replayed.out.find("terminate"), std::string::npos) << replayed.out;
}

// A shared replay must not carry the debug unlock word of the settings, which a player name
// that opens the debug panel holds.
TEST_F(ReplayRuns, TheUnlockWordStaysOutOfTheRecording) {
  const fs::path data = m_dir / "debug-player";
  {
    auto store = bt::SqlitePreferenceStore::Open(bt::SqlitePreferenceStore::DefaultPath(data.string()));
    ASSERT_NE(store, nullptr);
    store->SetString("PlayerName", "4saucerly");
  }
  const fs::path recording = m_dir / "debug.replay";
  Outcome recorded = Beamtown("--headless --autoplay --frames 30 --data-dir '" + data.string() + "' --record '" +
                              recording.string() + "'");
  ASSERT_EQ(recorded.status, 0) << recorded.out;
  const std::string bytes = ReadAll(recording);
  EXPECT_EQ(bytes.find("saucerly"), std::string::npos) << "the settings' unlock word";
  auto file = ReplayCodec::Decode(bytes, nullptr);
  ASSERT_TRUE(file);
  bool masked = false;
  for (const auto& [key, value] : file->store) masked |= key == "PlayerName" && value == decltype(value)(std::string("4********"));
  EXPECT_TRUE(masked);
}

TEST_F(ReplayRuns, ADamagedOrForeignFileIsRefusedBeforeAnythingPlays) {
  const std::string bytes = ReadAll(m_replay);
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"cut", bytes.substr(0, bytes.size() / 2), "damaged or truncated"},
      {"text", "seed=9\n", "not a Beamtown replay"},
      {"deep", Deep(bytes), "nests deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    const fs::path damaged = m_dir / c.name;
    WriteAll(damaged, c.bytes);
    Outcome replayed = Replay(damaged);
    EXPECT_EQ(replayed.status, 2) << c.name << ": " << replayed.out;
    EXPECT_NE(replayed.out.find(std::string("the replay is refused: ") + damaged.string()), std::string::npos) << replayed.out;
    EXPECT_NE(replayed.out.find(c.says), std::string::npos) << replayed.out;
    EXPECT_EQ(replayed.out.find("\"seed\""), std::string::npos) << "no round was played";
  }
  // A recording of another simulation version is sound, but would play another round.
  std::string error;
  auto other = ReplayCodec::Decode(bytes, &error);
  ASSERT_TRUE(other) << error;
  other->simulationVersion += 1;
  const fs::path newer = m_dir / "newer.replay";
  WriteAll(newer, ReplayCodec::Encode(*other));
  Outcome refused = Replay(newer);
  EXPECT_EQ(refused.status, 2) << refused.out;
  EXPECT_NE(refused.out.find("simulation version " + std::to_string(other->simulationVersion) +
                             "; this build plays by version "),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(refused.out.find("\"seed\""), std::string::npos) << "no round was played";
  Outcome missing = Replay(m_dir / "none.replay");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("no such file"), std::string::npos) << missing.out;
}

}  // namespace
