#include "replay/ReplayRecorder.h"

#include <cmath>
#include <limits>

#include "platform/assets/Files.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/config/Config.h"
#include "platform/core/Entity.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "ufo/Player_Input.h"

const std::vector<std::string>& ReplayRecorder::PlayShapingSettings() {
  static const std::vector<std::string> keys = {
      "ads_load_period",          "ads_failed_limit",         "ads_show_banner",
      "ads_desktop_load_delay",   "ads_desktop_rewarded_seconds", "ads_desktop_interstitial_seconds",
      "ads_desktop_fail_load",    "ads_desktop_fail_show",    "game_services_fail_sign_in",
      "internet_reachable"};
  return keys;
}

bt::Vector3 ReplayRecorder::SaucerPosition() {
  if (Player_Input* player = Player_Input::Instance()) return player->GetEntity().Position();
  // NaN is unequal even to itself, so a plain == between two recorded positions fails on frames
  // without a player.
  const float none = std::numeric_limits<float>::quiet_NaN();
  return {none, none, none};
}

// m_taken starts at the feeds the engine has already applied, so input from before the recording
// is not counted into the first frame.
ReplayRecorder::ReplayRecorder(bt::Engine& engine, ReplayFile header)
    : m_engine(engine), m_file(std::move(header)), m_taken(engine.Service<bt::Input>().AppliedFeeds()) {
  const bt::DateTime now = bt::Clock::UtcNow();
  m_file.clockTicks = now.Ticks();
  m_file.utcOffset = bt::Clock::UtcOffsetAtUtc(now.Ticks());
  m_file.culture = bt::Culture::Current().Name();
  // The clock is set to the same reading that went into the file; from here BeginFrame moves it by
  // each dt.
  bt::Clock::SetNow(now);
  bt::Clock::SetUtcOffset(m_file.utcOffset);
  engine.Service<bt::Input>().SetFeedListener([this](const bt::InputEvent& ev) {
    // The kind is carried over by its number, so both Kind enums must keep the same values for the
    // same events.
    m_fed.push_back(ReplayEvent{static_cast<ReplayEvent::Kind>(ev.kind), ev.id, ev.value});
  });
  engine.SetApplicationListener([this](bt::Engine::ApplicationEvent kind, bool on) {
    m_window.push_back(ReplayEvent{kind == bt::Engine::ApplicationEvent::Pause ? ReplayEvent::Kind::Pause
                                                                               : ReplayEvent::Kind::Focus,
                                   on ? 1 : 0, {}});
  });
}

// Both listeners hold `this`, so they are replaced by empty ones before the members go. The engine
// is held by reference and has to outlive the recorder.
ReplayRecorder::~ReplayRecorder() {
  m_engine.Service<bt::Input>().SetFeedListener({});
  m_engine.SetApplicationListener({});
}

void ReplayRecorder::TakeStore() {
  m_file.store.clear();
  // With any other kind of store the recorded one stays empty.
  if (const auto* store = dynamic_cast<const bt::MemoryPreferenceStore*>(&bt::Preferences::Store()))
    for (const auto& [key, value] : store->Values()) m_file.store.emplace_back(key, value);
}

void ReplayRecorder::TakeSettings(const bt::Config& config) {
  // A replay is shared; the debug unlock word must not travel in it. A stored text that holds it
  // (the player name that unlocks the panel) is kept with the word masked, so such a run replays
  // with the panel locked.
  const std::string word = config.Get("debug_unlock_word");
  if (!word.empty())
    for (auto& [key, value] : m_file.store)
      if (auto* text = std::get_if<std::string>(&value))
        for (size_t at = text->find(word); at != std::string::npos; at = text->find(word, at + word.size()))
          text->replace(at, word.size(), std::string(word.size(), '*'));
  m_file.settings.clear();
  for (const std::string& key : PlayShapingSettings())
    if (config.Has(key)) m_file.settings.emplace_back(key, config.Get(key));
  // An answer the device gives is fixed for the replay.
  if (config.Get("internet_reachable").empty()) {
    std::erase_if(m_file.settings, [](const auto& kv) { return kv.first == "internet_reachable"; });
    const bool reachable = m_engine.Service<bt::Reachability>().IsInternetReachable();
    m_file.settings.emplace_back("internet_reachable", reachable ? "yes" : "no");
  }
}

void ReplayRecorder::BeginFrame(float dt) {
  bt::Clock::Advance(dt);
  ReplayFrame frame;
  frame.dt = dt;
  m_file.frames.push_back(std::move(frame));
}

void ReplayRecorder::EndFrame() {
  if (m_file.frames.empty()) return;
  ReplayFrame& frame = m_file.frames.back();
  // The frame's input is what its input step applied: what was fed since the previous one
  // (by the game during the last frame, or by the window right before this frame's step).
  const bt::Input& input = m_engine.Service<bt::Input>();
  // Example: with m_taken at 40, AppliedFeeds at 43 and five events in m_fed, the first three go
  // to this frame, two wait for the next, and m_taken becomes 43.
  const auto applied = static_cast<size_t>(input.AppliedFeeds() - m_taken);
  frame.events.assign(m_fed.begin(), m_fed.begin() + static_cast<std::ptrdiff_t>(applied));
  m_fed.erase(m_fed.begin(), m_fed.begin() + static_cast<std::ptrdiff_t>(applied));
  m_taken += applied;
  // The window's changes happen inside the frame's input step; a replay gives them there.
  if (input.ScreenWidth() != m_width || input.ScreenHeight() != m_height) {
    // The size members start at -1, so the first frame records the real size even if the window
    // never changes.
    m_width = input.ScreenWidth();
    m_height = input.ScreenHeight();
    frame.events.push_back(ReplayEvent{ReplayEvent::Kind::ScreenSize, 0,
                                       {static_cast<float>(m_width), static_cast<float>(m_height)}});
  }
  frame.events.insert(frame.events.end(), m_window.begin(), m_window.end());
  m_window.clear();
  frame.saucer = SaucerPosition();
}

bool ReplayRecorder::Write(const std::string& path, std::string* error) {
  return bt::WriteFileAtomically(path, ReplayCodec::Encode(m_file), error);
}
