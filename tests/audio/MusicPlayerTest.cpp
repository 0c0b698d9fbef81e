// The music as a player hears it, through the audio service's recording backend: the menu's
// loop from the start, a crossfade to the round's when a round starts and back after it, no
// restart when a scene reload asks for the same screen, a duck while an advertisement has the
// game muted, silence with the sound switch off, and nothing at all where music does not play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundScene.h"
#include "audio/MusicPlayer.h"
#include "core/GameUIState.h"

namespace {

constexpr float kStep = 1.0f / 64.0f;

struct MusicScene : SoundScene {
  MusicPlayer* music = nullptr;
  explicit MusicScene(bool playsMusic = true) {
    engine.Service<bt::Audio>().EnableMusic(playsMusic);
    StartManager();
    music = engine.GetScene().CreateEntity("music")->AddBehaviour<MusicPlayer>();
    Seconds(2.0f);
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s / kStep), kStep); }
  void Screen(GameUIState state) { EventManager::Instance()->OnGameUIStateChange.Raise(state); }
  // The level of the track playing `loop`; -1 when no track plays it.
  float Level(const char* loop) const {
    for (int t = 0; t < bt::AudioBackend::kLoopTracks; ++t)
      if (audio->LoopOn(t).Clip == loop) return audio->LoopOn(t).Gain;
    return -1.0f;
  }
  // Only `loop` plays, at the full music level.
  bool OnlyPlaying(const char* loop) const {
    const char* other = std::string(loop) == MusicPlayer::kMenuLoop ? MusicPlayer::kRoundLoop : MusicPlayer::kMenuLoop;
    return Level(loop) == MusicPlayer::kVolume && Level(other) < 0.0f;
  }
};

TEST(Music, MenuLoopThenACrossfadeIntoTheRoundsAndBack) {
  MusicScene m;
  EXPECT_TRUE(m.OnlyPlaying(MusicPlayer::kMenuLoop)) << "the menu's loop from the start";
  m.Screen(GameUIState::game);
  m.Seconds(0.5f);
  EXPECT_GT(m.Level(MusicPlayer::kMenuLoop), 0.1f) << "halfway: both sound";
  EXPECT_LT(m.Level(MusicPlayer::kMenuLoop), MusicPlayer::kVolume);
  EXPECT_GT(m.Level(MusicPlayer::kRoundLoop), 0.1f);
  m.Seconds(0.6f);
  EXPECT_TRUE(m.OnlyPlaying(MusicPlayer::kRoundLoop)) << "the menu's loop stopped once faded out";
  m.Screen(GameUIState::endgame);
  m.Seconds(1.1f);
  EXPECT_TRUE(m.OnlyPlaying(MusicPlayer::kMenuLoop));
  EXPECT_EQ(m.audio->LoopStarts(), 3);
}

// A scene reload onto the menu asks for the menu again: the loop plays on; screens that are no
// screen (a fade) keep what plays.
TEST(Music, SameScreenAgainDoesNotRestartTheLoop) {
  MusicScene m;
  for (GameUIState state : {GameUIState::menu, GameUIState::fade, GameUIState::menu, GameUIState::shop}) {
    m.Screen(state);
    m.Seconds(0.3f);
  }
  EXPECT_EQ(m.audio->LoopStarts(), 1);
  EXPECT_TRUE(m.OnlyPlaying(MusicPlayer::kMenuLoop));
  // Back to the menu while the menu's loop still fades out: faded in again, not restarted.
  m.Screen(GameUIState::game);
  m.Seconds(0.3f);
  m.Screen(GameUIState::menu);
  m.Seconds(1.1f);
  EXPECT_EQ(m.audio->LoopStarts(), 2);
  EXPECT_TRUE(m.OnlyPlaying(MusicPlayer::kMenuLoop));
}

TEST(Music, DuckedWhileAnAdvertisementMutesTheGameAndSilentWithSoundOff) {
  MusicScene m;
  bt::Audio& audio = m.engine.Service<bt::Audio>();
  audio.SetListenerVolume(0.0f);  // as the advertising manager does while an ad plays
  m.Seconds(0.1f);
  EXPECT_NEAR(m.Level(MusicPlayer::kMenuLoop), MusicPlayer::kVolume * MusicPlayer::kAdDuck, 1e-4f);
  EXPECT_EQ(m.audio->MasterGain(), 0.0f);
  audio.SetListenerVolume(1.0f);
  m.Seconds(0.1f);
  EXPECT_LT(m.Level(MusicPlayer::kMenuLoop), MusicPlayer::kVolume) << "comes back gently";
  m.Seconds(1.0f);
  EXPECT_EQ(m.Level(MusicPlayer::kMenuLoop), MusicPlayer::kVolume);

  m.settings->ChangeSound();  // the settings' switch: off
  ASSERT_FALSE(m.settings->Sound());
  EventManager::Instance()->OnUpdateUIAction.Raise();
  m.Seconds(0.1f);
  EXPECT_EQ(m.audio->MasterGain(), 0.0f) << "the sound switch silences the music with the rest";
  EXPECT_EQ(m.Level(MusicPlayer::kMenuLoop), MusicPlayer::kVolume) << "playing on, unheard";
}

TEST(Music, NoLoopWhereMusicDoesNotPlay) {
  MusicScene m(false);
  m.Screen(GameUIState::game);
  m.Seconds(1.0f);
  EXPECT_EQ(m.audio->LoopStarts(), 0);
  EXPECT_LT(m.Level(MusicPlayer::kMenuLoop), 0.0f);
  EXPECT_LT(m.Level(MusicPlayer::kRoundLoop), 0.0f);
}

}  // namespace
