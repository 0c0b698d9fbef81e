// The device culture's general date-and-time text ("12/23/2026 3:04:05 PM" in en-US,
// "23.12.2026 15:04:05" in de-DE), formatted and parsed back by the same pattern. The current
// culture comes from the system locale (LC_ALL, LC_TIME, LANG); tests set it by name.
//
// Pattern letters: d dd day, M MM month, yyyy year, H HH hour 0-23, h hh hour 1-12, mm minute,
// ss second, tt AM/PM designator; anything else is literal. Parsing accepts one or two digits
// for every two-letter field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock/DateTime.h"

namespace bt {

class Culture {
 public:
  Culture(std::string name, std::string pattern, std::string am = "", std::string pm = "")
      : m_name(std::move(name)), m_pattern(std::move(pattern)), m_am(std::move(am)), m_pm(std::move(pm)) {}

  /// The culture of the device; from the system locale on first use.
  static const Culture& Current();
  /// Makes the named culture current; false (and nothing changes) for an unknown name.
  static bool SetCurrent(const std::string& name);
  /// Every culture this build knows, the invariant one ("") first.
  static const std::vector<Culture>& Known();
  static const Culture* Find(const std::string& name);
  /// A locale name such as "ru_RU.UTF-8" as a culture name ("ru-RU"); "" for C or POSIX.
  static std::string NameFromLocale(const std::string& locale);

  const std::string& Name() const { return m_name; }
  const std::string& Pattern() const { return m_pattern; }

  /// The date-time's wall-clock fields as text; sub-second parts are dropped.
  std::string Format(const DateTime& value) const;
  /// The text as a local date-time, or nothing when it does not follow the pattern exactly.
  std::optional<DateTime> Parse(const std::string& text) const;

  /// Text of a stored date-time: the current culture first, then every other known culture
  /// (a stored date survives a change of the device language); nothing when none reads it.
  static std::optional<DateTime> ParseAny(const std::string& text);

 private:
  std::string m_name;
  std::string m_pattern;
  std::string m_am;
  std::string m_pm;
};

}  // namespace bt
