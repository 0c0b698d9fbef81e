// The game's music: a loop for the menu's screens and one for the round, made by the project's
// sound tool (tools/soundgen). A change of screen crossfades from one to the other over
// kCrossfadeSeconds; asking for the loop already playing (a scene reloaded onto the same screen)
// leaves it running. While an advertisement has the game muted the music is ducked too, and it
// comes back in gently; the sound switch silences it with everything else through the mixer.
// Long-lived, beside the sound manager. Runs only where music plays (a window's sound output):
// a headless run starts no loop and does no work per frame for it.
#pragma once

#include <algorithm>
#include <array>

#include "core/GameUIState.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Behaviour.h"

class MusicPlayer : public bt::Behaviour {
 public:
  static constexpr const char* kMenuLoop = "Music_Menu";
  static constexpr const char* kRoundLoop = "Music_Round";
  static constexpr float kCrossfadeSeconds = 1.0f;
  /// The music's level under the effects [limit: 0..1].
  static constexpr float kVolume = 0.45f;
  /// The share of that level left while an advertisement plays, and how fast the duck moves
  /// [units: level per second].
  static constexpr float kAdDuck = 0.15f;
  static constexpr float kDuckSpeed = 2.0f;

  static MusicPlayer* Instance() { return s_instance; }

  MusicPlayer();
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Update() override;

  /// The loop a screen plays: the round's on the round, the menu's on every other screen;
  /// nullptr for the requests that are no screen (back, next, fade), which keep what plays.
  static const char* LoopFor(GameUIState state);
  /// Crossfades to `loop` unless it already plays.
  void Play(const char* loop);
  /// The loop faded in, or nullptr.
  const char* Playing() const { return m_tracks[static_cast<size_t>(m_current)].loop; }
  /// The level the loop faded in plays at now [limit: 0..1]; 0 while none plays.
  float Level() const { return Playing() ? std::max(0.0f, m_tracks[static_cast<size_t>(m_current)].applied) : 0.0f; }

 private:
  void OnScreen(GameUIState state);

  struct Track {
    const char* loop = nullptr;  // one of the two names above
    float fade = 0.0f;           // 0 silent .. 1 full
    float applied = -1.0f;       // the level last given to the backend
  };
  std::array<Track, bt::AudioBackend::kLoopTracks> m_tracks;
  int m_current = 0;
  const char* m_wanted = nullptr;
  float m_duck = 1.0f;
  bool m_subscribed = false;
  static inline MusicPlayer* s_instance = nullptr;
};
