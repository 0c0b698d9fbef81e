// The haptics backend with no device: nothing moves; every call is recorded for tests.
#pragma once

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

  const char* Name() const override { return "none"; }
  void Rumble(int milliseconds) override { m_calls.push_back({false, milliseconds}); }
  void Stop() override { m_calls.push_back({true, 0}); }

  const std::vector<Call>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

 private:
  std::vector<Call> m_calls;
};

}  // namespace bt
