/*
 * Checks that preference stores keep values and their kinds, and that the file store survives a
 * killed writer, damaged files, a lock held elsewhere and unusable text. Shared rules run against
 * the memory store and the file store through one parameterised fixture, which closes and reopens
 * the file to see what a later run would see. The file tests mostly follow one path: prepare a
 * file in a fresh folder, open the store, then check its values, its log lines and whether the old
 * file was moved aside. Stores are closed before a reopen, so that values come from the file.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder below the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the chosen name over the six X characters in place, so it needs this writable
    // string and not a constant.
    std::string pattern = (fs::temp_directory_path() / "beamtown-prefs-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// Reads the bytes unchanged, so two files can be compared exactly. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // caller opens the file. Existing content is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The same rules hold for both stores; the file store is also read back after a reopen.
struct StoreKind {
  const char* name;
  // Whether Reread closes and reopens the store; the memory store would lose its values that way.
  bool reopen;
};

class StoreRules : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    if (GetParam().reopen) m_store = bt::SqlitePreferenceStore::Open(m_dir.File("p.sqlite"));
    else m_store = std::make_unique<bt::MemoryPreferenceStore>();
    ASSERT_NE(m_store, nullptr);
  }
  // What a later run would see.
  bt::PreferenceStore& Reread() {
    if (GetParam().reopen) {
      // The old store has to go first: assignment alone would open the file a second time while
      // the first store still held it.
      m_store.reset();
      m_store = bt::SqlitePreferenceStore::Open(m_dir.File("p.sqlite"));
    }
    return *m_store;
  }

  // Declared before the store, so it is destroyed after it, and the folder outlives the open file.
  TempDir m_dir;
  std::unique_ptr<bt::PreferenceStore> m_store;
};

TEST_P(StoreRules, ValuesKeepTheirKind) {
  // The quote would end a text literal if the store pasted it into its SQL. It serves as both key
  // and value, so both ways in are covered.
  const std::string injection = "x'); DROP TABLE prefs; --";
  m_store->SetInt("Gems", -42);
  m_store->SetFloat("Volume", 0.1f);
  m_store->SetString("PlayerName", "Zoë \"the\" pilot");
  m_store->SetString(injection, injection);
  m_store->SetString("Empty", "");
  // One key is written as two kinds. The later write must replace the first, so reading it as an
  // integer gives the fallback 7 and not the old 5.
  m_store->SetInt("Changed", 5);
  m_store->SetString("Changed", "five");

  bt::PreferenceStore& s = Reread();
  EXPECT_EQ(s.GetInt("Gems", 0), -42);
  EXPECT_EQ(s.GetFloat("Volume", 0.0f), 0.1f);
  EXPECT_EQ(s.GetString("PlayerName", ""), "Zoë \"the\" pilot");
  EXPECT_EQ(s.GetString(injection, ""), injection);
  EXPECT_TRUE(s.HasKey("Empty"));
  EXPECT_EQ(s.GetString("Empty", "fallback"), "");
  EXPECT_EQ(s.GetString("Changed", ""), "five");
  EXPECT_EQ(s.GetInt("Changed", 7), 7) << "a key read as a kind it does not hold gives the fallback";
  EXPECT_EQ(s.GetInt("Absent", 3), 3);
  EXPECT_FALSE(s.HasKey("Absent"));
}

TEST_P(StoreRules, DeleteOneAndDeleteAll) {
  m_store->SetInt("A", 1);
  m_store->SetInt("B", 2);
  m_store->DeleteKey("A");
  m_store->DeleteKey("NeverWritten");
  bt::PreferenceStore& s = Reread();
  EXPECT_FALSE(s.HasKey("A"));
  EXPECT_EQ(s.GetInt("B", 0), 2);
  s.DeleteAll();
  // For the file store this destroys the object that `s` refers to, so `s` must not be used from
  // here on.
  bt::PreferenceStore& after = Reread();
  EXPECT_FALSE(after.HasKey("B"));
  after.SetInt("C", 3);
  EXPECT_EQ(Reread().GetInt("C", 0), 3);
}

// The last argument names each run after its StoreKind, so a failure shows which store broke the
// rule.
INSTANTIATE_TEST_SUITE_P(Stores, StoreRules,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"SqliteFile", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A child process writes keys one after another and reports each write once it has returned;
// it is killed mid-run. Every reported write must be in the file afterwards.
TEST(SqlitePreferenceStore, KilledWriterLosesNothingCommitted) {
  TempDir dir;
  const std::string path = dir.File("p.sqlite");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    auto store = bt::SqlitePreferenceStore::Open(path);
    // _exit ends the child without running destructors; a normal return would let the child's copy
    // of the TempDir delete the folder the parent still needs.
    if (!store) _exit(2);
    for (int i = 0;; ++i) {
      store->SetInt("key" + std::to_string(i), i);
      store->SetString("text" + std::to_string(i), std::string(100, 'a' + i % 26));
      // The number goes out only after both writes have returned, so a reported 5 vouches for key5
      // and text5. An int is far below the size up to which pipe writes are atomic, so the parent
      // never sees half of one.
      if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
  }
  // The parent must drop its own write end. Otherwise the second read loop would wait forever,
  // since a pipe reports its end only when no writer is left.
  close(pipeFds[1]);
  int last = -1, value = 0;
  while (last < 300 && read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
  kill(child, SIGKILL);
  // Writes reported while the kill was on its way count too.
  while (read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Tells the kill apart from the child's own exits with 2 or 3, which would mean that the store
  // did not open or the pipe failed.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer must have been killed, not have ended";
  ASSERT_GE(last, 300);

  auto store = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->MovedAsidePath().empty());
  // Runs up to and including the last reported number. A write that finished without being
  // reported may also be in the file and is not checked.
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(store->GetInt("key" + std::to_string(i), -1), i) << "write " << i;
    ASSERT_EQ(store->GetString("text" + std::to_string(i), ""), std::string(100, 'a' + i % 26)) << "write " << i;
  }
}

struct Damage {
  const char* name;
  // Leaves a file at the path that the store must treat as damaged when it opens it.
  std::function<void(const std::string& path)> make;
};

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsKeptAsideAndTheStoreStartsEmpty) {
  TempDir dir;
  const std::string path = dir.File("p.sqlite");
  GetParam().make(path);
  // Read before the open, because the open moves the file away from this path.
  const std::string original = ReadFile(path);

  bt::LogCapture log;
  auto store = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  const std::string aside = store->MovedAsidePath();
  ASSERT_FALSE(aside.empty());
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
  EXPECT_TRUE(ReadFile(aside) == original) << "the damaged file is kept as it was";
  EXPECT_NE(aside.find(".damaged-"), std::string::npos);
  size_t naming = 0;
  for (const std::string& line : log.Lines())
    if (line.find(path) != std::string::npos && line.find(aside) != std::string::npos) ++naming;
  EXPECT_EQ(naming, 1u) << "one line names both paths";

  EXPECT_FALSE(store->HasKey("Gems"));
  // The fresh store must also be usable: the 9 has to reach a new file at the original path.
  store->SetInt("Gems", 9);
  store.reset();
  EXPECT_EQ(bt::SqlitePreferenceStore::Open(path)->GetInt("Gems", 0), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    ::testing::Values(
        Damage{"NotADatabase", [](const std::string& p) { WriteFile(p, std::string(4096, 'z')); }},
        Damage{"TruncatedDatabase",
               [](const std::string& p) {
                 { bt::SqlitePreferenceStore::Open(p)->SetString("Gems", std::string(20000, 'g')); }
                 std::string bytes = ReadFile(p);
                 // SQLite's side files go too, so that no pages can be recovered from a leftover
                 // write-ahead log.
                 fs::remove(p + "-wal");
                 fs::remove(p + "-shm");
                 // The first 100 bytes are SQLite's file header. Keeping them makes the file still
                 // look like a database, so the damage shows only in what follows.
                 WriteFile(p, bytes.substr(0, 100) + std::string(4000, '\xff'));
               }},
        Damage{"ForeignTable",
               [](const std::string& p) {
                 // A sound database whose prefs table was written by something else.
                 sqlite3* db = nullptr;
                 sqlite3_open(p.c_str(), &db);
                 sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
                 sqlite3_close(db);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Another process holding the file is not damage: the file is tried again, reported, and left
// as it was; once the lock is gone the values are all there.
TEST(SqlitePreferenceStore, LockedFileIsRetriedAndNeverMovedAside) {
  TempDir dir;
  const std::string path = dir.File("p.sqlite");
  { bt::SqlitePreferenceStore::Open(path)->SetInt("Gems", 7); }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // The update leaves every value as it is, but makes the holder a real writer inside its
  // exclusive transaction.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    bt::LogCapture log;
    EXPECT_EQ(bt::SqlitePreferenceStore::Open(path, 300), nullptr) << "no store while the file stays locked";
    EXPECT_TRUE(log.Contains("locked by another process"));
    EXPECT_TRUE(log.Contains("trying again"));
    EXPECT_FALSE(log.Contains("damaged"));
  }
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode SQLite keeps its lock after the commit; closing the connection is
  // what lets it go.
  sqlite3_close(holder);

  auto store = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->MovedAsidePath().empty());
  EXPECT_EQ(store->GetInt("Gems", 0), 7);
}

// A text the game cannot use (not UTF-8) is left out when the file is read: it reads as
// absent, so its default applies, with one log line; the other values load as stored.
TEST(SqlitePreferenceStore, TextThatIsNotUtf8ReadsAsAbsent) {
  TempDir dir;
  const std::string path = dir.File("p.sqlite");
  {
    auto store = bt::SqlitePreferenceStore::Open(path);
    // 0xC3 announces a two-byte character and nothing follows it. In the next line it is the key
    // that is invalid, as 0xFF never occurs in UTF-8.
    store->SetString("SelectedUFO", "\xc3");
    store->SetString("Pilot\xff", "name");
    // The same lead byte with its second byte is a valid ë, so this text must load.
    store->SetString("PlayerName", "Zo\xc3\xab");
    store->SetInt("Gems", 5);
  }
  bt::LogCapture log;
  auto store = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("SelectedUFO"));
  EXPECT_EQ(store->GetString("SelectedUFO", "first"), "first");
  // Four values were written and two are left out, which leaves PlayerName and Gems.
  EXPECT_EQ(store->Values().size(), 2u) << "the key that is not UTF-8 is left out too";
  EXPECT_EQ(store->GetString("PlayerName", ""), "Zo\xc3\xab");
  EXPECT_EQ(store->GetInt("Gems", 0), 5);
  size_t lines = 0;
  for (const std::string& line : log.Lines()) lines += line.find("not valid UTF-8") != std::string::npos;
  EXPECT_EQ(lines, 2u) << "one line for each value left out";
  EXPECT_TRUE(store->MovedAsidePath().empty());
}

TEST(SqlitePreferenceStore, DefaultPathFollowsTheDataDirectory) {
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Each row empties the source that won the row before, which fixes the order: data directory,
  // XDG_DATA_HOME, then HOME. Only the last two add a beamtown folder, and an empty variable
  // counts as not set.
  const Case cases[] = {
      {"/tmp/run1", "/xdg", "/home/u", "/tmp/run1/preferences.sqlite"},
      {"", "/xdg", "/home/u", "/xdg/beamtown/preferences.sqlite"},
      {"", "", "/home/u", "/home/u/.local/share/beamtown/preferences.sqlite"},
  };
  // Copied into strings, because the pointers getenv returns may not stay valid once setenv
  // changes the variables.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    setenv("XDG_DATA_HOME", c.xdg, 1);
    setenv("HOME", c.home, 1);
    EXPECT_EQ(bt::SqlitePreferenceStore::DefaultPath(c.dataDir), c.expected);
  }
  setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  if (oldXdg.empty()) unsetenv("XDG_DATA_HOME");
  setenv("HOME", oldHome.c_str(), 1);
}

TEST(SqlitePreferenceStore, CreatesItsFolder) {
  TempDir dir;
  // Neither `a` nor `b` exists yet, so the open has to create more than one level.
  const std::string path = dir.Path() + "/a/b/preferences.sqlite";
  auto store = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->SetInt("FirstStart", 1));
  EXPECT_TRUE(fs::exists(path));
}

}  // namespace
