#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/RecordingAnalytics.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "services/LinkRecorder.h"
#include "services/SetupShare.h"
#include "ui/UI_RateUs.h"

namespace {

using Ravelin::CustomPrefs;

constexpr const char* kStoreLink = "https://store.beamtown.invalid/app/beamtown";

/// The dialog over a canvas, with the hub, settings, analytics, the progression manager's game
/// settings (rating from 5 rounds started) and the share service holding the store link.
class RateUsTest : public ::testing::Test {
 protected:
  RateUsTest() {
    bt::Scene& s = engine.GetScene();
    s.CreateEntity("hub")->AddBehaviour<EventManager>();
    s.CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue.get());
    GameManager* manager = s.CreateEntity("manager")->AddBehaviour<GameManager>();
    manager->GameSettings = std::make_unique<GameSettingsDatabase>();
    manager->GameSettings->PlayerLevelForRateUs = 5;
    s.CreateEntity("share")->AddBehaviour<TellvanePlatform::Examples::SetupShare>()->android_short_store_link =
        kStoreLink;
    bt::WidgetBuilder w(s);
    dialog = RateUsTemplates::Build(*w.AddCanvas("c", 0));
    engine.RunFrames(1, 0.05f);
  }

  void SceneLoaded() {
    EventManager::Instance()->OnSceneLoadedAction.Raise();
    engine.RunFrames(10, 0.05f);
  }

  PrefsScope prefs;
  std::unique_ptr<StoreItemsDatabase> catalogue = MakeCatalogue(2, 1, 1);
  bt::Engine engine;
  RoundServices services{engine};
  UI_RateUs* dialog = nullptr;
};

// Once enough rounds were started the dialog opens after a scene load, once per install, and
// blocks what is under it until it is closed.
TEST_F(RateUsTest, OpensOnceAfterEnoughRounds) {
  CustomPrefs::SetInt("LevelStarts", 4);
  SceneLoaded();
  EXPECT_FALSE(dialog->Shown());
  EXPECT_EQ(dialog->canvasGroup->Alpha(), 0.0f);
  CustomPrefs::SetInt("LevelStarts", 5);
  SceneLoaded();
  EXPECT_TRUE(dialog->Shown());
  EXPECT_EQ(dialog->canvasGroup->Alpha(), 1.0f);
  EXPECT_TRUE(dialog->canvasGroup->BlocksInput());
  EXPECT_FALSE(dialog->rateButton->ActiveSelf()) << "no star chosen yet";
  dialog->_closeButton->Press();
  engine.RunFrames(10, 0.05f);
  EXPECT_FALSE(dialog->Shown());
  EXPECT_EQ(dialog->canvasGroup->Alpha(), 0.0f);
  EXPECT_FALSE(dialog->canvasGroup->BlocksInput());
  SceneLoaded();
  EXPECT_FALSE(dialog->Shown()) << "asked once per install";
}

// A star lights itself and those below it; rating sends the star and opens the store page for
// four or five stars only.
TEST_F(RateUsTest, FourOrFiveStarsOpenTheStorePage) {
  LinkRecorder opener;
  std::string opened;
  for (int star = 0; star < 5; ++star) {
    SCOPED_TRACE(star);
    dialog->Show();
    engine.RunFrames(10, 0.05f);
    dialog->stars[static_cast<size_t>(star)]->GetEntity().Parent()->GetBehaviour<bt::Button>()->Press();
    EXPECT_EQ(dialog->nStar, star);
    EXPECT_TRUE(dialog->rateButton->ActiveSelf());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog->stars[static_cast<size_t>(i)]->Enabled(), i <= star) << i;
    dialog->rateButton->GetBehaviour<bt::Button>()->Press();
    EXPECT_FALSE(dialog->Shown());
    const AnalyticsRecord::Event* sent = services.analytics->Last("rate_us");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(AnalyticsRecord::Param(*sent, "rate_result"), bt::AnalyticsValue(star + 1));
    EXPECT_EQ(AnalyticsRecord::Param(*sent, "show_reason"), bt::AnalyticsValue(std::string("new_level")));
    if (star > 2) opened += std::string(kStoreLink) + "\n";
    EXPECT_EQ(opener.WaitFor(opened), opened);
  }
}

}  // namespace
