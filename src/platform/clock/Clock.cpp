#include "platform/clock/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace bt {

namespace {

struct ClockState {
  std::mutex mutex;
  std::optional<int64_t> fixedUtcTicks;
  std::optional<int> fixedOffset;
};
ClockState& State() {
  static ClockState state;
  return state;
}

int64_t SystemUtcTicks() {
  using namespace std::chrono;
  auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return DateTime::kUnixEpochTicks + since * 10;
}

// The system time zone's offset at a UTC instant, from the C library's zone rules.
int SystemOffsetAtUtc(int64_t utcTicks) {
  std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

DateTime Clock::UtcNow() {
  std::lock_guard lock(State().mutex);
  return DateTime(State().fixedUtcTicks.value_or(SystemUtcTicks()), DateTimeKind::Utc);
}

DateTime Clock::Now() { return UtcNow().ToLocalTime(); }

void Clock::SetNow(const DateTime& when) {
  int64_t utc = when.Kind() == DateTimeKind::Local ? when.ToUniversalTime().Ticks() : when.Ticks();
  std::lock_guard lock(State().mutex);
  State().fixedUtcTicks = utc;
}

void Clock::Advance(double seconds) {
  std::lock_guard lock(State().mutex);
  if (State().fixedUtcTicks)
    State().fixedUtcTicks = DateTime(*State().fixedUtcTicks, DateTimeKind::Utc).AddSeconds(seconds).Ticks();
}

void Clock::UseSystemClock() {
  std::lock_guard lock(State().mutex);
  State().fixedUtcTicks.reset();
}

void Clock::SetUtcOffset(std::optional<int> seconds) {
  std::lock_guard lock(State().mutex);
  State().fixedOffset = seconds;
}

int Clock::UtcOffsetAtUtc(int64_t utcTicks) {
  {
    std::lock_guard lock(State().mutex);
    if (State().fixedOffset) return *State().fixedOffset;
  }
  return SystemOffsetAtUtc(utcTicks);
}

int Clock::UtcOffsetAtLocal(int64_t localTicks) {
  {
    std::lock_guard lock(State().mutex);
    if (State().fixedOffset) return *State().fixedOffset;
  }
  // The offset at the UTC instant that this wall-clock time would be under its own guess; a
  // second pass settles times next to a change of daylight saving.
  int guess = SystemOffsetAtUtc(localTicks);
  return SystemOffsetAtUtc(localTicks - int64_t{guess} * DateTime::kTicksPerSecond);
}

}  // namespace bt
