/*
 * Escapes each line, prints it to standard error if its level reaches the console level, then
 * hands it to the registered sinks. One mutex guards the sink list, the id counter and the console
 * level, which live together in a single static object. LogCapture is such a sink: it registers on
 * construction, gathers lines in order and unregisters on destruction.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace bt {

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  LogLevel consoleLevel = LogLevel::Info;
};
// Built on the first call, so logging also works from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::string Log::Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the test below for
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\n    ";  // a continuation, never the start of a line of its own
    } else if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

void Log::Write(LogLevel level, const std::string& text) {
  // Values from outside (remote settings, server replies, stored names) are part of lines:
  // escaped here, they can neither start a forged line nor send the terminal a control sequence.
  const std::string line = Escaped(text);
  // Sinks are copied under the lock and called after its release: the mutex is not recursive, so a
  // sink that logs or removes itself would otherwise deadlock.
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(State().mutex);
    if (level >= State().consoleLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    for (auto& entry : State().sinks) sinks.push_back(entry.second);
  }
  for (auto& sink : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& e) { return e.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

LogCapture::LogCapture() {
  m_id = Log::AddSink([this](LogLevel, const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(m_id); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  for (const auto& line : m_lines)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace bt
