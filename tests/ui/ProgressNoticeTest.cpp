// The notice that progress is not being saved: shown while the store keeps changes in memory
// only, gone once they are written; meanwhile it has the store try again every few seconds
// and once at quit.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/PanelGroup.h"
#include "ui/UI_ProgressNotice.h"

namespace {

// A store on a disk that is full until `roomBack`; counts the tries to write again.
class FullDiskStore : public bt::MemoryPreferenceStore {
 public:
  int saves = 0;
  bool roomBack = false;
  void Save() override {
    ++saves;
    if (roomBack) SetUnkept("");
  }
};

class ProgressNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<FullDiskStore>();
    m_store = store.get();
    m_store->SetUnkept("database or disk is full");
    m_previous = bt::Preferences::Install(std::move(store));
  }
  void TearDown() override { bt::Preferences::Install(std::move(m_previous)); }

  float Alpha(UI_ProgressNotice* notice) { return notice->_group.Get()->Alpha(); }

  bt::Engine engine;
  FullDiskStore* m_store = nullptr;
  std::unique_ptr<bt::PreferenceStore> m_previous;
};

TEST_F(ProgressNoticeTest, ShowsWhileUnkeptRetriesEveryFewSecondsAndGoesOnceWritten) {
  UI_ProgressNotice* notice = UI_ProgressNotice::Build(engine.GetScene());
  engine.RunFrames(1, 0.125f);
  EXPECT_TRUE(notice->Shown());
  EXPECT_EQ(Alpha(notice), 1.0f);

  engine.RunSeconds(UI_ProgressNotice::kRetryInterval - 0.5f, 0.125f);
  EXPECT_EQ(m_store->saves, 0) << "not before the interval";
  engine.RunSeconds(1.0f, 0.125f);
  EXPECT_EQ(m_store->saves, 1);
  EXPECT_TRUE(notice->Shown()) << "the disk is still full";

  m_store->roomBack = true;
  engine.RunSeconds(UI_ProgressNotice::kRetryInterval, 0.125f);
  EXPECT_EQ(m_store->saves, 2);
  EXPECT_FALSE(notice->Shown());
  EXPECT_EQ(Alpha(notice), 0.0f);
  engine.RunSeconds(3 * UI_ProgressNotice::kRetryInterval, 0.125f);
  EXPECT_EQ(m_store->saves, 2) << "nothing to retry while every change is kept";
}

TEST_F(ProgressNoticeTest, HiddenWhileKeptAndTriesOnceMoreAtQuit) {
  m_store->SetUnkept("");
  UI_ProgressNotice* notice = UI_ProgressNotice::Build(engine.GetScene());
  engine.RunFrames(1, 0.125f);
  EXPECT_FALSE(notice->Shown());
  EXPECT_EQ(Alpha(notice), 0.0f);
  m_store->SetUnkept("database or disk is full");
  engine.RunFrames(1, 0.125f);
  EXPECT_TRUE(notice->Shown()) << "a disk that fills during play shows it at once";
  engine.SendApplicationQuit();
  EXPECT_EQ(m_store->saves, 1);
}

}  // namespace
