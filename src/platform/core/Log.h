// Log lines with levels, written to standard error and to any sinks added (tests read them).
// Format strings use "{}" placeholders filled in order.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bt {

enum class LogLevel { Debug, Info, Warning, Error };

/// A flag as the game's log lines and reports write it: "True" or "False".
inline const char* BoolText(bool value) { return value ? "True" : "False"; }

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  template <class... A> static void Debug(std::string_view fmt, const A&... a) { Write(LogLevel::Debug, Format(fmt, a...)); }
  template <class... A> static void Info(std::string_view fmt, const A&... a) { Write(LogLevel::Info, Format(fmt, a...)); }
  template <class... A> static void Warning(std::string_view fmt, const A&... a) { Write(LogLevel::Warning, Format(fmt, a...)); }
  template <class... A> static void Error(std::string_view fmt, const A&... a) { Write(LogLevel::Error, Format(fmt, a...)); }

  /// Writes the line with its control characters escaped (see Escaped).
  static void Write(LogLevel level, const std::string& line);
  /// `text` with every control character but tab written as \xNN, and each newline followed by
  /// four spaces, so what follows it reads as the same line's continuation.
  static std::string Escaped(std::string_view text);
  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Lines below this level are not written to standard error (sinks still get them).
  static void SetConsoleLevel(LogLevel level);
  static const char* LevelName(LogLevel level);

  template <class... A>
  static std::string Format(std::string_view fmt, const A&... a) {
    std::ostringstream out;
    FormatInto(out, fmt, a...);
    return out.str();
  }

 private:
  static void FormatInto(std::ostringstream& out, std::string_view fmt) { out << fmt; }
  template <class T, class... A>
  static void FormatInto(std::ostringstream& out, std::string_view fmt, const T& first, const A&... rest) {
    size_t pos = fmt.find("{}");
    if (pos == std::string_view::npos) {
      out << fmt;
      return;
    }
    out << fmt.substr(0, pos) << first;
    FormatInto(out, fmt.substr(pos + 2), rest...);
  }
};

/// Collects log lines while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return m_lines; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { m_lines.clear(); }

 private:
  int m_id;
  std::vector<std::string> m_lines;
};

}  // namespace bt
