/*
 * Turns date-times into text and back by walking a pattern run by run of equal letters, so Format
 * and Parse have to know the same letters. The current culture is picked from the environment on
 * first use or set by name, and is held under a mutex as a pointer into the static table of known
 * cultures. Reading stored text tries the current culture and then that table in order, so text
 * that fits several patterns takes the first match.
 */
#include "platform/clock/Culture.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace bt {

namespace {

struct CultureState {
  std::mutex mutex;
  // Null until a culture is first needed or set; it points into the static table of Known, so the
  // table must not change after it is built.
  const Culture* current = nullptr;
};
CultureState& State() {
  static CultureState state;
  return state;
}

// Pads with leading zeros and does not shorten: 7 at width 2 gives "07", 2026 at width 1 stays
// "2026".
std::string Pad(int value, size_t width) {
  std::string text = std::to_string(value);
  while (text.size() < width) text.insert(text.begin(), '0');
  return text;
}

// Length of the run of the same letter starting at i.
size_t RunLength(const std::string& pattern, size_t i) {
  size_t n = 1;
  while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
  return n;
}

// Takes digits greedily up to maxDigits. With fewer than minDigits it puts *pos back and leaves
// *out as it was.
bool ReadNumber(const std::string& text, size_t* pos, size_t minDigits, size_t maxDigits, int* out) {
  size_t start = *pos, n = 0;
  int value = 0;
  while (*pos < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[*pos]))) {
    value = value * 10 + (text[*pos] - '0');
    ++*pos;
    ++n;
  }
  if (n < minDigits) {
    *pos = start;
    return false;
  }
  *out = value;
  return true;
}

// Matches without regard to case and moves *pos only on success. An empty word fails, so a culture
// without designators cannot read a 't' field. *pos must not be past the end, or the unsigned
// subtraction wraps.
bool ReadWord(const std::string& text, size_t* pos, const std::string& word) {
  if (word.empty() || text.size() - *pos < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[*pos + i])) != std::toupper(static_cast<unsigned char>(word[i])))
      return false;
  *pos += word.size();
  return true;
}

}  // namespace

const std::vector<Culture>& Culture::Known() {
  static const std::vector<Culture> known = {
      Culture("", "MM/dd/yyyy HH:mm:ss", "AM", "PM"),
      Culture("en-US", "M/d/yyyy h:mm:ss tt", "AM", "PM"),
      Culture("en-GB", "dd/MM/yyyy HH:mm:ss", "am", "pm"),
      Culture("de-DE", "dd.MM.yyyy HH:mm:ss"),
      Culture("fr-FR", "dd/MM/yyyy HH:mm:ss"),
      Culture("ru-RU", "dd.MM.yyyy H:mm:ss"),
  };
  return known;
}

const Culture* Culture::Find(const std::string& name) {
  for (const Culture& c : Known())
    if (c.Name() == name) return &c;
  return nullptr;
}

std::string Culture::NameFromLocale(const std::string& locale) {
  std::string base = locale.substr(0, locale.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return "";
  for (char& ch : base)
    if (ch == '_') ch = '-';
  return base;
}

const Culture& Culture::Current() {
  std::lock_guard lock(State().mutex);
  if (!State().current) {
    std::string locale;
    // The first variable that is set and not empty decides, even if its culture turns out to be
    // unknown.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value && *value) {
        locale = value;
        break;
      }
    }
    std::string name = NameFromLocale(locale);
    const Culture* found = Find(name);
    // "en-AU" becomes en-US, the first English entry in the table; a bare "en" is too short for
    // this step and gets the invariant culture.
    if (!found && name.size() > 2) {
      // A culture this build does not know takes the first known one of its language.
      for (const Culture& c : Known())
        if (c.Name().size() > 2 && c.Name().compare(0, 2, name, 0, 2) == 0) {
          found = &c;
          break;
        }
    }
    State().current = found ? found : &Known().front();
  }
  return *State().current;
}

bool Culture::SetCurrent(const std::string& name) {
  const Culture* found = Find(name);
  if (!found) return false;
  std::lock_guard lock(State().mutex);
  State().current = found;
  return true;
}

std::string Culture::Format(const DateTime& value) const {
  std::string out;
  for (size_t i = 0; i < m_pattern.size();) {
    char ch = m_pattern[i];
    size_t n = RunLength(m_pattern, i);
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    int hour12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
    switch (ch) {
      case 'd': out += Pad(value.Day(), n); break;
      case 'M': out += Pad(value.Month(), n); break;
      case 'y': out += Pad(value.Year(), n); break;
      case 'H': out += Pad(value.Hour(), n); break;
      case 'h': out += Pad(hour12, n); break;
      case 'm': out += Pad(value.Minute(), n); break;
      case 's': out += Pad(value.Second(), n); break;
      // The whole designator is written however many t's the pattern has.
      case 't': out += value.Hour() < 12 ? m_am : m_pm; break;
      default: out.append(n, ch);
    }
    i += n;
  }
  return out;
}

std::optional<DateTime> Culture::Parse(const std::string& text) const {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  // Stays -1 when the pattern has no 'h' field, which leaves the hour read by 'H' in force.
  int hour12 = -1;
  int half = -1;  // 0 before noon, 1 after
  size_t pos = 0;
  for (size_t i = 0; i < m_pattern.size();) {
    char ch = m_pattern[i];
    size_t n = RunLength(m_pattern, i);
    bool ok = true;
    switch (ch) {
      case 'd': ok = ReadNumber(text, &pos, 1, 2, &day); break;
      case 'M': ok = ReadNumber(text, &pos, 1, 2, &month); break;
      // The year needs exactly as many digits as the pattern has letters, so "26" fails against
      // yyyy.
      case 'y': ok = ReadNumber(text, &pos, n, n, &year); break;
      case 'H': ok = ReadNumber(text, &pos, 1, 2, &hour); break;
      case 'h': ok = ReadNumber(text, &pos, 1, 2, &hour12); break;
      case 'm': ok = ReadNumber(text, &pos, 1, 2, &minute); break;
      case 's': ok = ReadNumber(text, &pos, 1, 2, &second); break;
      case 't':
        if (ReadWord(text, &pos, m_am)) half = 0;
        else if (ReadWord(text, &pos, m_pm)) half = 1;
        else ok = false;
        break;
      default:
        for (size_t k = 0; k < n && ok; ++k, ++pos) ok = pos < text.size() && text[pos] == ch;
    }
    if (!ok) return std::nullopt;
    i += n;
  }
  // Text left over after the pattern ends makes the whole parse fail.
  if (pos != text.size()) return std::nullopt;
  if (hour12 >= 0) {
    // A 12-hour value without a designator is ambiguous, so it is refused.
    if (hour12 < 1 || hour12 > 12 || half < 0) return std::nullopt;
    // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12, 3
    // PM gives 15.
    hour = hour12 % 12 + (half == 1 ? 12 : 0);
  }
  // The field readers check digits, not ranges; FromParts turns away a month 13 or a 30 February.
  return DateTime::FromParts(year, month, day, hour, minute, second, DateTimeKind::Local);
}

std::optional<DateTime> Culture::ParseAny(const std::string& text) {
  const Culture& current = Current();
  if (auto parsed = current.Parse(text)) return parsed;
  // With en-US current, "23/12/2026 15:04:05" fails there for want of a designator, fails the
  // invariant pattern on month 23, and is read by en-GB as 23 December.
  for (const Culture& other : Known())
    if (&other != &current)
      if (auto parsed = other.Parse(text)) return parsed;
  return std::nullopt;
}

}  // namespace bt
