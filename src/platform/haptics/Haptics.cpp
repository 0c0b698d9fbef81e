/*
 * Plays pulses and timed patterns by counting down the current step and telling the backend when
 * to rumble. Vibrate loads a pattern and enters its first step; from then on OnFrameEnd passes
 * real time to Advance, which goes from step to step through EnterStep. They share m_patternIndex:
 * at -1 Advance does nothing, so ending a pattern means setting it to -1.
 */
#include "platform/haptics/Haptics.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/haptics/NullHapticsBackend.h"
#include "platform/haptics/SdlHapticsBackend.h"

namespace bt {

namespace {
// The live services, oldest first; the last is the system vibrator.
std::vector<Haptics*>& LiveServices() {
  static std::vector<Haptics*> services;
  return services;
}
}  // namespace

Haptics::Haptics(Engine& engine) : EngineService(engine), m_backend(std::make_unique<NullHapticsBackend>()) {
  LiveServices().push_back(this);
}

// Erasing by value lets services die in any order; SystemService then answers the newest one left.
Haptics::~Haptics() { std::erase(LiveServices(), this); }

Haptics* Haptics::SystemService() { return LiveServices().empty() ? nullptr : LiveServices().back(); }

bool Haptics::OpenDevice() {
  if (dynamic_cast<SdlHapticsBackend*>(m_backend.get())) return true;
  std::string error;
  auto backend = SdlHapticsBackend::Open(&error);
  if (!backend) {
    Log::Warning("haptics: no controller support ({}); vibration does nothing", error);
    return false;
  }
  UseBackend(std::move(backend));
  return true;
}

void Haptics::UseBackend(std::unique_ptr<HapticsBackend> backend) {
  if (backend) m_backend = std::move(backend);
}

void Haptics::Vibrate(int64_t milliseconds) {
  m_patternIndex = -1;
  if (milliseconds > 0) m_backend->Rumble(static_cast<int>(milliseconds));
}

void Haptics::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
  m_pattern = pattern;
  // An index outside the pattern, such as 4 with four steps, means play once, so Advance can use
  // m_repeat unchecked.
  m_repeat = repeat >= 0 && repeat < static_cast<int>(pattern.size()) ? repeat : -1;
  m_patternIndex = -1;
  if (m_pattern.empty()) return;
  EnterStep(0);
  Advance(0.0);  // a leading pause of 0 starts the first pulse now
}

void Haptics::Cancel() {
  m_patternIndex = -1;
  m_backend->Stop();
}

// Even steps are pauses, odd steps pulses.
void Haptics::EnterStep(size_t index) {
  m_patternIndex = static_cast<int>(index);
  m_stepLeftMs = static_cast<double>(m_pattern[index]);
  if (index % 2 == 1 && m_pattern[index] > 0) m_backend->Rumble(static_cast<int>(m_pattern[index]));
}

void Haptics::OnFrameEnd() { Advance(GetEngine().GetTime().UnscaledDeltaTime() * 1000.0); }

void Haptics::Advance(double elapsedMs) {
  if (m_patternIndex < 0) return;
  m_stepLeftMs -= elapsedMs;
  // A frame can span several short steps; a pattern of zero lengths must not spin forever.
  for (size_t guard = 0; m_stepLeftMs <= 0.0 && guard <= m_pattern.size(); ++guard) {
    size_t next = static_cast<size_t>(m_patternIndex) + 1;
    if (next >= m_pattern.size()) {
      if (m_repeat < 0) {
        m_patternIndex = -1;
        return;
      }
      next = static_cast<size_t>(m_repeat);
    }
    // The overshoot (zero or negative) shortens the next step, which keeps long patterns in time:
    // 112 ms spent on a pulse of 100 leaves -12, so a following pause of 50 starts at 38.
    double carried = m_stepLeftMs;
    EnterStep(next);
    m_stepLeftMs += carried;
  }
}

}  // namespace bt
