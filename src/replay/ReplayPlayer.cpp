/*
 * Drives a run from a recording instead of live input and checks that it comes out the same. Load
 * reads and decodes the file; Attach and ShapeSettings then put the recorded clock, culture, store
 * and settings in place. For each frame, BeginFrame advances the clock, feeds the input and hands
 * the window events to an engine service that gives them during the input step, and EndFrame
 * compares the saucer with the recording. Compare joins the result lines and the first divergence
 * into one verdict. BeginFrame needs the engine that Attach stored, and EndFrame needs a frame
 * already begun.
 */
#include "replay/ReplayPlayer.h"

#include <cmath>

#include "platform/assets/Files.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/config/Config.h"
#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "replay/ReplayCompare.h"
#include "replay/ReplayRecorder.h"

namespace {

// Gives a frame's window events inside its input step, where the window gave them: after the
// window's own step, before the input is applied.
class ReplayWindowEvents : public bt::EngineService {
 public:
  explicit ReplayWindowEvents(bt::Engine& engine) : EngineService(engine) {}
  int Order() const override { return -150; }
  void Set(const std::vector<ReplayEvent>* events) { m_events = events; }
  void OnInput() override {
    if (!m_events) return;
    for (const ReplayEvent& ev : *m_events) Apply(GetEngine(), ev);
    // Cleared so that a frame's events are given once, even if another input step runs before the
    // next Set.
    m_events = nullptr;
  }
  // Static, so that Attach can apply the recorded screen size directly, ahead of the first frame.
  // Input kinds fall through to the default, since BeginFrame feeds those itself.
  static void Apply(bt::Engine& engine, const ReplayEvent& ev) {
    switch (ev.kind) {
      case ReplayEvent::Kind::ScreenSize:
        engine.Service<bt::Input>().SetScreenSize(static_cast<int>(ev.value.x), static_cast<int>(ev.value.y));
        break;
      case ReplayEvent::Kind::Pause: engine.SendApplicationPause(ev.id != 0); break;
      case ReplayEvent::Kind::Focus: engine.SendApplicationFocus(ev.id != 0); break;
      default: break;
    }
  }

 private:
  const std::vector<ReplayEvent>* m_events = nullptr;
};

// Relies on the enum's numbering: input kinds run from 0 to Stick at 5, window kinds start at 16.
// A new input kind placed after Stick would not be fed.
bool IsInput(const ReplayEvent& ev) { return static_cast<uint8_t>(ev.kind) <= static_cast<uint8_t>(ReplayEvent::Kind::Stick); }

// Compares bits, not values, so the smallest drift counts and 0.0 differs from -0.0. Two NaNs
// match whatever their bits, so a frame without a saucer on both sides agrees.
bool SamePosition(bt::Vector3 a, bt::Vector3 b) {
  auto same = [](float x, float y) { return bt::BitCast<uint32_t>(x) == bt::BitCast<uint32_t>(y) || (std::isnan(x) && std::isnan(y)); };
  return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

}  // namespace

std::unique_ptr<ReplayPlayer> ReplayPlayer::Load(const std::string& path, std::string* error) {
  std::string why;
  auto bytes = bt::ReadFileBytes(path, &why);
  if (!bytes) {
    *error = why;
    return nullptr;
  }
  auto file = ReplayCodec::Decode(*bytes, &why);
  if (!file) {
    *error = path + ": " + why;
    return nullptr;
  }
  return std::make_unique<ReplayPlayer>(std::move(*file));
}

void ReplayPlayer::Attach(bt::Engine& engine) {
  m_engine = &engine;
  engine.Service<ReplayWindowEvents>();
  // Only the recorded input plays: a window's own mouse and keys are not part of the run.
  engine.Service<bt::Input>().MuteLiveFeeds(true);
  bt::Clock::SetNow(bt::DateTime(m_file.clockTicks, bt::DateTimeKind::Utc));
  bt::Clock::SetUtcOffset(m_file.utcOffset);
  if (!bt::Culture::SetCurrent(m_file.culture))
    bt::Log::Warning("The replay was recorded in the culture \"{}\", which this build does not know", m_file.culture);
  // The UI is laid out at boot already: the recorded screen from the start.
  if (!m_file.frames.empty())
    for (const ReplayEvent& ev : m_file.frames.front().events)
      if (ev.kind == ReplayEvent::Kind::ScreenSize) ReplayWindowEvents::Apply(engine, ev);
  auto store = std::make_unique<bt::MemoryPreferenceStore>();
  for (const auto& [key, value] : m_file.store) store->Load(key, value, "of the replay");
  bt::Preferences::Install(std::move(store));
}

void ReplayPlayer::ShapeSettings(bt::Config& config) const {
  // Cleared first because the recorder stores just the keys its build had; otherwise a key absent
  // from the recording would keep this build's value.
  for (const std::string& key : ReplayRecorder::PlayShapingSettings()) config.Set(key, "");
  for (const auto& [key, value] : m_file.settings) config.Set(key, value);
  // A replay fetches nothing and sends nothing: the recorded store holds the remote values.
  config.Set("remote_config_endpoint", "");
  config.Set("metrics_collector_url", "");
}

float ReplayPlayer::BeginFrame() {
  // The caller must stop at FrameCount(), as the index is not checked here.
  const ReplayFrame& frame = m_file.frames[static_cast<size_t>(m_frame++)];
  bt::Clock::Advance(frame.dt);
  bt::Input& input = m_engine->Service<bt::Input>();
  for (const ReplayEvent& ev : frame.events)
    if (IsInput(ev)) input.Feed(bt::InputEvent{static_cast<bt::InputEvent::Kind>(ev.kind), ev.id, ev.value});
  // The service keeps a pointer into m_file, so the frames must not be changed while a replay
  // runs.
  m_engine->Service<ReplayWindowEvents>().Set(&frame.events);
  return frame.dt;
}

void ReplayPlayer::EndFrame() {
  // m_frame was already raised by BeginFrame: during the first frame it is 1, the recorded
  // position is frames[0], and a mismatch stores 1. Later mismatches leave that number alone.
  if (m_diverged == 0 && !SamePosition(ReplayRecorder::SaucerPosition(), m_file.frames[static_cast<size_t>(m_frame - 1)].saucer))
    m_diverged = m_frame;
}

bool ReplayPlayer::Compare(std::string* report) const {
  std::string where;
  if (m_frame < FrameCount())
    where = "the replay ended after " + std::to_string(m_frame) + " of " + std::to_string(FrameCount()) + " frames";
  else if (m_diverged > 0) {
    const bt::Vector3 p = m_file.frames[static_cast<size_t>(m_diverged - 1)].saucer;
    where = "the saucer's position first diverged at frame " + std::to_string(m_diverged) + " of " +
            std::to_string(FrameCount()) + " (recorded at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
            std::to_string(p.z) + ")";
  } else {
    where = "the saucer's position matched in all " + std::to_string(FrameCount()) + " frames";
  }
  // Runs to the longer list so that a missing or extra line is noticed. With 3 recorded lines and
  // 2 replayed, rounds 1 and 2 are compared first, and the count is reported at i = 2.
  for (size_t i = 0; i < std::max(m_lines.size(), m_file.lines.size()); ++i) {
    if (i >= m_lines.size() || i >= m_file.lines.size()) {
      *report = "the replay gave " + std::to_string(m_lines.size()) + " result lines, the recording " +
                std::to_string(m_file.lines.size()) + "; " + where;
      return false;
    }
    const ReplayCompare::Difference d = ReplayCompare::FirstDifference(m_file.lines[i], m_lines[i]);
    if (!d.field.empty()) {
      *report = "round " + std::to_string(i + 1) + ": the field \"" + d.field + "\" differs (recorded " + d.recorded +
                ", replayed " + d.replayed + "); " + where;
      return false;
    }
  }
  // Equal result lines are not enough: a saucer that strayed in some frame still fails the replay.
  if (m_diverged > 0) {
    *report = "the result lines agree, but " + where;
    return false;
  }
  *report = "the replay gave the recorded result (" + std::to_string(m_lines.size()) + " rounds; " + where + ")";
  return true;
}
