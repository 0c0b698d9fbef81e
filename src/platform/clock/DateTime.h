// A date and time as a count of 100-nanosecond ticks since 0001-01-01 00:00 of the proleptic
// Gregorian calendar, with a kind: local, UTC or unspecified. ToBinary/FromBinary give the
// 64-bit form kept in the preference store: the low 62 bits hold ticks, the top two the kind
// (01 UTC, 10 local — stored as the UTC ticks of the same instant, 00 unspecified).
#pragma once

#include <cstdint>
#include <optional>

namespace bt {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  /// Ticks of 9999-12-31 23:59:59.9999999, the last representable instant.
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
  /// Ticks of 1970-01-01 00:00.
  static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

  DateTime() = default;
  DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {}
  /// A calendar date and time; nothing when a field is out of range.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                           DateTimeKind kind);

  int64_t Ticks() const { return m_ticks; }
  DateTimeKind Kind() const { return m_kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(m_ticks / (3600 * kTicksPerSecond) % 24); }
  int Minute() const { return static_cast<int>(m_ticks / (60 * kTicksPerSecond) % 60); }
  int Second() const { return static_cast<int>(m_ticks / kTicksPerSecond % 60); }

  /// Clamped to the representable range; keeps the kind.
  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(int64_t ticks) const;
  /// This minus `other` in seconds (ticks compared as they stand, kinds ignored).
  double SecondsSince(const DateTime& other) const {
    return static_cast<double>(m_ticks - other.m_ticks) / kTicksPerSecond;
  }

  /// Local times become UTC with the offset in force then; UTC and unspecified stay.
  DateTime ToUniversalTime() const;
  /// UTC and unspecified times become local; local ones stay.
  DateTime ToLocalTime() const;

  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t binary);

  auto operator<=>(const DateTime& o) const { return m_ticks <=> o.m_ticks; }
  bool operator==(const DateTime& o) const { return m_ticks == o.m_ticks; }

 private:
  void Civil(int* year, int* month, int* day) const;

  int64_t m_ticks = 0;
  DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace bt
