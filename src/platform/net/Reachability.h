// Whether the internet is reachable, as a device reports it: some network interface other than
// loopback is up and has an address. It says nothing of a given server; a request can still
// fail. The answer is cached for kCacheSeconds of real time, so asking every frame is cheap.
// Tests force the answer with SetOverride; the setting "internet_reachable" ("yes" / "no")
// forces it for a run, to try the offline paths by hand.
#pragma once

#include <optional>

#include "platform/core/Engine.h"

namespace bt {

class Config;

class Reachability : public EngineService {
 public:
  explicit Reachability(Engine& engine) : EngineService(engine) {}

  static constexpr double kCacheSeconds = 5.0;

  void Configure(const Config& config);
  bool IsInternetReachable();
  /// A forced answer; none: ask the device again.
  void SetOverride(std::optional<bool> reachable) { m_override = reachable; }

 private:
  static bool InterfaceUp();

  std::optional<bool> m_override;
  std::optional<double> m_checkedAt;  // real time of the cached answer [s]
  bool m_cached = false;
};

}  // namespace bt
