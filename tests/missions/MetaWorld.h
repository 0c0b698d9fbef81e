// The long-lived pieces the menu's windows talk to, as the game sets them up: hub, progression
// manager with small reward tables, player state, advertising over a scripted network and
// recording analytics; the clock fixed at a chosen local time, the en-US culture.
#pragma once

#include <memory>
#include <string>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "data/RewardDatabase.h"
#include "data/TournamentUIValuesDatabase.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace metatest {

// The parts must form a real date, because the result of FromParts is dereferenced without a
// check.
inline bt::DateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  return *bt::DateTime::FromParts(year, month, day, hour, minute, second, bt::DateTimeKind::Local);
}

// Formats in whichever culture is current, so call it once a MetaWorld has set en-US; otherwise
// the text may not match what is stored.
inline std::string Text(const bt::DateTime& when) { return bt::Culture::Current().Format(when); }

// Owns the process-wide clock and culture for its lifetime: the constructor fixes them and the
// destructor puts them back. Keep one alive at a time.
struct MetaWorld {
  static constexpr float kFrame = 0.05f;
  static constexpr int kMissionReward = 40;
  static constexpr int kAllMissionsReward = 120;

  // Declared first, so it is set up before the other members and outlasts them, the engine
  // included.
  PrefsScope prefs;
  // Reads the current culture before the constructor body replaces it, for the destructor to
  // restore.
  std::string culture = bt::Culture::Current().Name();
  bt::Engine engine;
  EventManager* hub = nullptr;
  std::unique_ptr<RoundServices> services;
  GameManager* manager = nullptr;
  Orbitra::Settings* settings = nullptr;
  std::unique_ptr<StoreItemsDatabase> catalogue = MakeCatalogue(2, 1, 1);

  explicit MetaWorld(const bt::DateTime& now) {
    // Clock and culture come first, so whatever is created below already sees the chosen time and
    // en-US.
    bt::Clock::SetNow(now);
    bt::Culture::SetCurrent("en-US");
    bt::Scene& scene = engine.GetScene();
    hub = scene.CreateEntity("hub")->AddBehaviour<EventManager>();
    services = std::make_unique<RoundServices>(engine);
    services->ads->rewardedAdUnitId = "rewarded";
    services->ads->Init();
    manager = scene.CreateEntity("manager")->AddBehaviour<GameManager>();
    manager->RewardDatabase = std::make_unique<RewardDatabase>();
    manager->RewardDatabase->MissionReward = kMissionReward;
    manager->RewardDatabase->AllMissionsReward = kAllMissionsReward;
    auto values = std::make_unique<TournamentUIValuesDatabase>();
    // Durations are short, at most 0.3 s, which is six frames of kFrame.
    values->DelayBeforeStartFilling = 0.1f;
    values->ProgressTimeToFill = 0.3f;
    values->CrossTimeToFill = 0.2f;
    values->CrossDelayToFill = 0.05f;
    values->CrossStartScale = 2.0f;
    values->DelayBeforeRewardFill = 0.1f;
    values->RewardTimeToFill = 0.2f;
    values->DelayBeforeShowButtons = 0.1f;
    values->TimeToShowButtons = 0.2f;
    values->ValuesForPlateMove = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    values->ValuesForProgress = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    values->RewardsForPlaces = {600, 350, 200};
    values->UpdateTournamentTimes = {6, 18};
    manager->TournamentUIValuesDatabase = std::move(values);
    settings = scene.CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue.get());
    Run(1);
    // Set after the first frame, so that a test's balance counts from zero.
    Ravelin::CustomPrefs::SetInt("Gems", 0);
  }
  ~MetaWorld() {
    bt::Clock::UseSystemClock();
    bt::Culture::SetCurrent(culture);
  }
  // A copy's destructor would reset the clock and culture while the first world still relied on
  // them.
  MetaWorld(const MetaWorld&) = delete;
  MetaWorld& operator=(const MetaWorld&) = delete;

  void Run(int frames) { engine.RunFrames(frames, kFrame); }
  // Rounds to the nearest frame: 0.13 s is 2.6 frames, and adding 0.5 before the cut gives 3.
  // Without it, a quotient a hair under a whole number would lose a frame.
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }
  int Gems() const { return Ravelin::CustomPrefs::GetInt("Gems", 0); }
};

}  // namespace metatest
