// The sounds that animation events name, and the UI's tap pulse, in the game's own loop: the
// menu, a round flown by the autopilot, the round-end screen with a rank reached and the chest
// room, pressed through the same routing a finger takes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CustomPrefs.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "data/DataRoster.h"
#include "game/GameSceneSetup.h"
#include "game/TownGame.h"
#include "game/UIAutoplay.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsBackend.h"

namespace {

// Every play of a run, counted by clip (the engine's null backend keeps only the latest).
class CountingAudio : public bt::AudioBackend {
 public:
  std::map<std::string, int>* plays;
  explicit CountingAudio(std::map<std::string, int>* out) : plays(out) {}
  const char* Name() const override { return "counting"; }
  bool Load(const std::string&, const std::string&) override { return true; }
  bool Play(const std::string& clip, float) override {
    ++(*plays)[clip];
    return true;
  }
  bool PlayLoop(int, const std::string&, float) override { return true; }
  void SetLoopGain(int, float) override {}
  void StopLoop(int) override {}
  void SetMasterGain(float) override {}
  void SetPaused(bool) override {}
};

// Every pulse of a run, counted by length.
class CountingHaptics : public bt::HapticsBackend {
 public:
  std::map<int, int>* pulses;
  explicit CountingHaptics(std::map<int, int>* out) : pulses(out) {}
  const char* Name() const override { return "counting"; }
  void Rumble(int milliseconds) override { ++(*pulses)[milliseconds]; }
  void Stop() override {}
};

// The sounds the shipped animation clips name in "PlaySound" events, with how often each
// clip names it.
std::map<std::string, int> AnimationSounds(const bt::Assets& assets) {
  std::map<std::string, int> named;
  for (const std::string& file : assets.List("anim")) {
    auto text = assets.ReadText("anim/" + file);
    if (!text) continue;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    for (const auto& clip : json.value("clips", nlohmann::json::array()))
      for (const auto& e : clip.value("events", nlohmann::json::array()))
        if (e.value("function", "") == "PlaySound") ++named[e.value("string", "")];
  }
  return named;
}

TEST(GameLoopSounds, AnimationsSoundAndButtonsPulseThroughARoundAndTheMenu) {
  PrefsScope player;
  Ravelin::CustomPrefs::SetInt("PlayerLevel", 0);
  Ravelin::CustomPrefs::SetInt("PlayerXP", 95);  // the round's XP reaches the next rank
  bt::LogCapture quiet;
  bt::Engine engine(3);
  std::map<std::string, int> plays;
  std::map<int, int> pulses;
  engine.Service<bt::Audio>().UseBackend(std::make_unique<CountingAudio>(&plays));
  engine.Service<bt::Haptics>().UseBackend(std::make_unique<CountingHaptics>(&pulses));

  DataFaults faults;
  DataRoster roster;
  ASSERT_TRUE(roster.LoadAll(engine.Service<bt::Assets>(), faults)) << faults.Text();
  engine.GetScene().CreateEntity("GameManager")->AddBehaviour<GameManager>(std::move(roster));
  ASSERT_TRUE(TownGame::Boot(engine, Chunks_Generator::MapChoice{0, 0}, TownGame::RoundStart::FromMenu));
  auto* autoplay = GameSceneSetup::Persistent(engine.GetScene(), "Autoplay")->AddBehaviour<UIAutoplay>();

  // Until the next round's menu: the first round ended and the scene was loaded again.
  const GameController* first = nullptr;
  bool nextMenu = false;
  for (int frame = 0; frame < 60 * 400 && !nextMenu; ++frame) {
    engine.Frame(1.0f / 60.0f);
    GameController* round = GameController::Instance();
    if (!first && round && round->IsGameStarted()) {
      first = round;
      Ravelin::CustomPrefs::SetInt("Keys", 2);  // a survived round opens the chest room
    }
    nextMenu = first && round && round != first && round->GameState() == GameState::Ready;
  }
  ASSERT_TRUE(nextMenu) << "a round was played and the menu came back";

  const std::map<std::string, int> named = AnimationSounds(engine.Service<bt::Assets>());
  ASSERT_FALSE(named.empty());
  for (const auto& [sound, times] : named) EXPECT_GT(plays[sound], 0) << sound << ", named by an animation";
  EXPECT_GE(plays["Click"], 3) << "the countdown ticks at 3, 2 and 1";
  EXPECT_GE(plays["StartGame"], 2) << "PLAY, then the countdown's GO!";
  ASSERT_GT(autoplay->Presses(), 2) << "play, continue and the chest room";
  EXPECT_EQ(pulses[50], autoplay->Presses()) << "every button tap pulses once";
}

}  // namespace
