/*
 * Converts between tick counts and calendar fields, between UTC and local time, and to and from a
 * packed 64-bit form. Dates are worked out from the ticks on each call, by day arithmetic on
 * 400-year cycles whose years start in March. Anything that crosses between local time and UTC
 * asks Clock for the offset, so its result depends on the zone or fixed offset in force at the
 * call. Additions and kind conversions clamp their results to the representable range.
 */
#include "platform/clock/DateTime.h"

#include <cmath>

#include "platform/clock/Clock.h"

namespace bt {

namespace {

constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kKindUtc = uint64_t{1} << 62;
constexpr uint64_t kKindLocal = uint64_t{1} << 63;

// Days since 0001-01-01 of a Gregorian date, and back (era arithmetic on 400-year cycles).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last,
  // where it shifts no other month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0, 1 January gives 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // day 0 moves from 0000-03-01 to 0001-01-01
}

void CivilFromDays(int64_t days, int* year, int* month, int* day) {
  days += 306;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  // Leap days are taken out before dividing by 365. The last day of a cycle, 146096, becomes
  // 145999 and gives year 399 rather than 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (*month <= 2));
}

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks); }

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
  // The month is checked before DaysInMonth, which uses it as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  int64_t seconds = DaysFromCivil(year, month, day) * 86'400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * kTicksPerSecond, kind);
}

void DateTime::Civil(int* year, int* month, int* day) const { CivilFromDays(m_ticks / kTicksPerDay, year, month, day); }

int DateTime::Year() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
  double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // Bounded while still a double, because casting a value beyond int64 is undefined. Added to an
  // in-range m_ticks the result is at most about 6.3e18, which still fits.
  if (ticks > static_cast<double>(kMaxTicks)) ticks = static_cast<double>(kMaxTicks);
  if (ticks < -static_cast<double>(kMaxTicks)) ticks = -static_cast<double>(kMaxTicks);
  return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddTicks(int64_t ticks) const { return DateTime(Clamp(m_ticks + ticks), m_kind); }

DateTime DateTime::ToUniversalTime() const {
  if (m_kind != DateTimeKind::Local) return *this;
  int64_t offset = int64_t{Clock::UtcOffsetAtLocal(m_ticks)} * kTicksPerSecond;
  return DateTime(Clamp(m_ticks - offset), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  // Unspecified ticks go on to be read as UTC here, whereas ToUniversalTime returns them
  // unchanged, kind included.
  if (m_kind == DateTimeKind::Local) return *this;
  int64_t offset = int64_t{Clock::UtcOffsetAtUtc(m_ticks)} * kTicksPerSecond;
  return DateTime(Clamp(m_ticks + offset), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  switch (m_kind) {
    case DateTimeKind::Utc: return static_cast<int64_t>(static_cast<uint64_t>(m_ticks) | kKindUtc);
    case DateTimeKind::Unspecified: return m_ticks;
    case DateTimeKind::Local: break;
  }
  int64_t offset = int64_t{Clock::UtcOffsetAtLocal(m_ticks)} * kTicksPerSecond;
  int64_t utc = m_ticks - offset;
  // Adding 2^62 keeps the value within the low 62 bits but above kMaxTicks, which is how
  // FromBinary recognises it. Midnight of 0001-01-01 at +1 h is stored as 2^62 - 36,000,000,000.
  if (utc < 0) utc += int64_t{1} << 62;  // a local time just after year 1 east of Greenwich
  return static_cast<int64_t>(static_cast<uint64_t>(utc) | kKindLocal);
}

DateTime DateTime::FromBinary(int64_t binary) {
  uint64_t bits = static_cast<uint64_t>(binary);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  // The local bit is tested first, so a value with both kind bits set reads as local.
  if (bits & kKindLocal) {
    // Stored as UTC ticks: undo the wrap of a negative value, then back to local time.
    if (ticks > kMaxTicks) ticks -= int64_t{1} << 62;
    // The offset is looked up at a clamped instant, but added to the unclamped ticks, so a time
    // just after year 1 comes back unchanged.
    int64_t offset = int64_t{Clock::UtcOffsetAtUtc(Clamp(ticks))} * kTicksPerSecond;
    return DateTime(Clamp(ticks + offset), DateTimeKind::Local);
  }
  // Tick bits beyond kMaxTicks are pulled down to the last representable instant.
  return DateTime(Clamp(ticks), bits & kKindUtc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

}  // namespace bt
