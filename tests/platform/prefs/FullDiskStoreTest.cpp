// The store on a real small disk that fills up: a full disk is not a damaged file, and what a
// run changes while the disk is full reaches the file once there is room again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/prefs/SmallDisk.h"

namespace {

namespace fs = std::filesystem;

// Matches the marker anywhere in an entry's path, so whatever follows it does not matter.
// Subfolders are not searched.
bool AnyMovedAside(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

// The store is opened twice on the same file: once with room, to put known values in it, and once
// on the full disk. A third open at the end proves what the second one left behind.
TEST(FullDiskStore, FullAtOpenKeepsTheFileReadsItAndWritesOnceThereIsRoom) {
  SmallDisk disk;
  if (!disk.Skipped().empty()) GTEST_SKIP() << disk.Skipped();
  const std::string path = disk.Path() + "/preferences.sqlite";
  {
    // The block ends this store before the disk fills, so 26 and 7631 can only come from the file
    // when it is opened again.
    auto store = bt::SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("PlayerLevel", 26);
    store->SetInt("Gems", 7631);
  }
  disk.Fill();

  // Capturing starts before the open, because the open itself is what must not report damage.
  bt::LogCapture log;
  auto store = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->MovedAsidePath().empty());
  EXPECT_FALSE(AnyMovedAside(disk.Path())) << "a full disk is not damage";
  EXPECT_FALSE(log.Contains("damaged"));
  EXPECT_EQ(store->GetInt("PlayerLevel", 0), 26) << "the player's progress is read all the same";
  EXPECT_EQ(store->GetInt("Gems", 0), 7631);
  EXPECT_FALSE(store->Unkept().empty()) << "the run says its changes are not kept";

  // A refused write returns false but still changes the value in memory: 7700 is read back below
  // while the disk has no room for it.
  EXPECT_FALSE(store->SetInt("Gems", 7700));
  store->DeleteKey("PlayerLevel");
  store->Save();
  EXPECT_FALSE(store->Unkept().empty()) << "still full";
  EXPECT_EQ(store->GetInt("Gems", 0), 7700) << "kept in memory meanwhile";

  // Removing the filler changes nothing in the store by itself; the Save after it carries both the
  // pending set and the pending delete to the file.
  disk.Free();
  store->Save();
  EXPECT_TRUE(store->Unkept().empty());
  EXPECT_EQ(store->UnsavedCount(), 0u);
  store.reset();
  auto later = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->GetInt("Gems", 0), 7700);
  EXPECT_FALSE(later->HasKey("PlayerLevel")) << "the delete reached the file too";
  EXPECT_EQ(later->IntegrityCheck(), "ok");
}

TEST(FullDiskStore, FillingDuringWritesLosesNoChangeAndTheLastTryIsAtClose) {
  SmallDisk disk;
  if (!disk.Skipped().empty()) GTEST_SKIP() << disk.Skipped();
  const std::string path = disk.Path() + "/preferences.sqlite";
  auto store = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("PlayerLevel", 1));
  disk.Fill();

  bt::LogCapture log;
  // Some writes may still succeed on the full disk, so refusals are counted and one is enough.
  int failed = 0;
  const std::string text(800, 'x');
  for (int i = 0; i < 40; ++i) {
    failed += !store->SetString("Text" + std::to_string(i), text + std::to_string(i));
    // One key is rewritten on every turn, so only the newest value is right at the end: 2 + 39 =
    // 41.
    failed += !store->SetInt("PlayerLevel", 2 + i);
  }
  ASSERT_GT(failed, 0) << "the disk must have refused writes for this test to mean anything";
  EXPECT_FALSE(store->Unkept().empty());
  size_t faultLines = 0;
  for (const std::string& line : log.Lines()) faultLines += line.find("cannot be written") != std::string::npos;
  EXPECT_EQ(faultLines, 1u) << "one line for the fault, not one per refused write";

  disk.Free();
  // No Save comes between freeing the disk and this line, so the refused changes depend on the
  // close alone.
  store.reset();  // the store's close is the last try
  auto later = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->GetInt("PlayerLevel", 0), 41);
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(later->GetString("Text" + std::to_string(i), "") == text + std::to_string(i)) << i;
}

TEST(FullDiskStore, NewStoreOnAFullDiskIsCreatedOnceThereIsRoom) {
  SmallDisk disk;
  if (!disk.Skipped().empty()) GTEST_SKIP() << disk.Skipped();
  const std::string path = disk.Path() + "/data/preferences.sqlite";
  // The folder is made while there is room, so only the store's own file meets the full disk.
  fs::create_directories(disk.Path() + "/data");
  disk.Fill();
  auto store = bt::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->Unkept().empty());
  store->SetInt("FirstStart", 1);
  disk.Free();
  store->Save();
  EXPECT_TRUE(store->Unkept().empty());
  store.reset();
  EXPECT_EQ(bt::SqlitePreferenceStore::Open(path)->GetInt("FirstStart", 0), 1);
}

}  // namespace
