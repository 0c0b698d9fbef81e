#include "audio/MusicPlayer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/EventManager.h"
#include "core/SingleInstance.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

MusicPlayer::MusicPlayer() { RequestTicks(bt::kTickUpdate); }

void MusicPlayer::OnCreate() { SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour); }

void MusicPlayer::OnStart() {
  if (s_instance != this) return;
  if (auto* hub = EventManager::Instance()) {
    hub->OnGameUIStateChange.Subscribe(this, &MusicPlayer::OnScreen);
    m_subscribed = true;
  }
  Play(kMenuLoop);  // the game opens on the menu
}

void MusicPlayer::OnDestroy() {
  if (m_subscribed)
    if (auto* hub = EventManager::Instance()) hub->OnGameUIStateChange.Unsubscribe(this, &MusicPlayer::OnScreen);
  if (s_instance == this) {
    bt::Audio& audio = GetEngine().Service<bt::Audio>();
    for (int track = 0; track < bt::AudioBackend::kLoopTracks; ++track) audio.StopLoop(track);
    s_instance = nullptr;
  }
}

const char* MusicPlayer::LoopFor(GameUIState state) {
  switch (state) {
    case GameUIState::game: return kRoundLoop;
    case GameUIState::menu:
    case GameUIState::shop:
    case GameUIState::settings:
    case GameUIState::endgame:
    case GameUIState::chestroom: return kMenuLoop;
    case GameUIState::back:
    case GameUIState::next:
    case GameUIState::fade: return nullptr;
  }
  return nullptr;
}

void MusicPlayer::OnScreen(GameUIState state) {
  if (const char* loop = LoopFor(state)) Play(loop);
}

void MusicPlayer::Play(const char* loop) {
  bt::Audio& audio = GetEngine().Service<bt::Audio>();
  if (!loop) return;
  m_wanted = loop;
  if (!audio.PlaysMusic()) return;
  Track& current = m_tracks[static_cast<size_t>(m_current)];
  if (current.loop && std::strcmp(current.loop, loop) == 0) return;  // already playing: never restarted
  const int other = 1 - m_current;
  Track& next = m_tracks[static_cast<size_t>(other)];
  // Coming back to the loop still fading out fades it in again where it is.
  if (!next.loop || std::strcmp(next.loop, loop) != 0) {
    next = Track{};
    if (audio.PlayLoop(other, bt::AudioClip{loop}, 0.0f)) next = Track{loop, 0.0f, 0.0f};
  }
  m_current = other;
}

// Levels move on real time, so a paused round still finishes its crossfade. Only a change of
// level reaches the backend: a steady frame does nothing.
void MusicPlayer::Update() {
  bt::Audio& audio = GetEngine().Service<bt::Audio>();
  if (!audio.PlaysMusic()) return;
  if (!Playing() && m_wanted) Play(m_wanted);  // the sound output opened after the screen was asked for
  const float dt = GetTime().UnscaledDeltaTime();
  const float duckTo = audio.ListenerVolume() < 1.0f ? kAdDuck : 1.0f;
  m_duck = duckTo < m_duck ? duckTo : std::min(duckTo, m_duck + kDuckSpeed * dt);  // down at once, up gently
  for (int i = 0; i < bt::AudioBackend::kLoopTracks; ++i) {
    Track& track = m_tracks[static_cast<size_t>(i)];
    if (!track.loop) continue;
    const float step = dt / kCrossfadeSeconds;
    track.fade = i == m_current ? std::min(1.0f, track.fade + step) : std::max(0.0f, track.fade - step);
    if (i != m_current && track.fade <= 0.0f) {
      audio.StopLoop(i);
      track = Track{};
      continue;
    }
    const float level = kVolume * track.fade * m_duck;
    if (level != track.applied) {
      audio.SetLoopVolume(i, level);
      track.applied = level;
    }
  }
}
