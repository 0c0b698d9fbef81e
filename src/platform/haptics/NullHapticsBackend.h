// The haptics backend with no device: nothing moves; every call is recorded for tests and
// headless runs. It keeps the latest calls only (kKeptCalls, in room reserved at once), so
// that a long run neither grows nor allocates.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/haptics/HapticsBackend.h"

namespace bt {

class NullHapticsBackend : public HapticsBackend {
 public:
  struct Call {
    bool IsStop;
    int Milliseconds;  // 0 for a stop
    bool operator==(const Call&) const = default;
  };

  /// Calls kept; past that the older half is dropped.
  static constexpr size_t kKeptCalls = 512;

  NullHapticsBackend() { m_calls.reserve(kKeptCalls); }
  const char* Name() const override { return "none"; }
  void Rumble(int milliseconds) override { Record({false, milliseconds}); }
  void Stop() override { Record({true, 0}); }

  const std::vector<Call>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

 private:
  void Record(Call call) {
    if (m_calls.size() == kKeptCalls) m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(kKeptCalls / 2));
    m_calls.push_back(call);
  }
  std::vector<Call> m_calls;
};

}  // namespace bt
