/*
 * Forwards pulses, patterns and cancels to the system haptics service, which is looked up afresh
 * for each call; without a service the request is silently dropped. No state is kept here, so the
 * calls need no set-up and no particular order.
 */
#include "audio/Vibration.h"

#include "core/Settings.h"
#include "platform/haptics/Haptics.h"

namespace {
bt::Haptics* Vibrator() { return bt::Haptics::SystemService(); }

// Without a player state the switch reads as its default: on.
bool VibrationOn() {
  auto* settings = Orbitra::Settings::Instance();
  return settings == nullptr || settings->Vibration();
}
}  // namespace

void Vibration::Vibrate(int64_t milliseconds) {
  if (!VibrationOn()) return;
  if (bt::Haptics* vibrator = Vibrator()) vibrator->Vibrate(milliseconds);
}

void Vibration::Vibrate() {
  if (bt::Haptics* vibrator = Vibrator()) vibrator->Vibrate(kDefaultMilliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
  if (bt::Haptics* vibrator = Vibrator()) vibrator->Vibrate(pattern, repeat);
}

void Vibration::Cancel() {
  if (bt::Haptics* vibrator = Vibrator()) vibrator->Cancel();
}
