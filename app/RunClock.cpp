/*
 * Sets the game clock to the system's present time or to a given UTC text, then steps it by each
 * frame's time.
 */
#include "RunClock.h"

#include <cstdio>

#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"

std::optional<long long> ParseUtcInstant(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char zone = 0;
  int used = 0;
  // %n adds nothing to the seven conversions; its count must equal the text's length, so anything
  // after the Z is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &year, &month, &day, &hour, &minute, &second, &zone,
                  &used) != 7 ||
      zone != 'Z' || static_cast<size_t>(used) != text.size())
    return std::nullopt;
  auto when = bt::DateTime::FromParts(year, month, day, hour, minute, second, bt::DateTimeKind::Utc);
  if (!when) return std::nullopt;
  return when->Ticks();
}

bool RunClock::Start(const std::string& start) {
  if (start.empty()) {
    const bt::DateTime now = bt::Clock::UtcNow();
    // The offset is the one in force at this instant, so daylight saving is right for the start.
    bt::Clock::SetUtcOffset(bt::Clock::UtcOffsetAtUtc(now.Ticks()));
    bt::Clock::SetNow(now);
    return true;
  }
  std::optional<long long> ticks = ParseUtcInstant(start);
  if (!ticks) return false;
  bt::Clock::SetUtcOffset(0);
  bt::Clock::SetNow(bt::DateTime(*ticks, bt::DateTimeKind::Utc));
  return true;
}

void RunClock::Advance(float dt) { bt::Clock::Advance(dt); }
