// Small helpers shared by the fuzz targets: the input as text, quiet logs, and a stop that
// libFuzzer reports as a crash when a parser hands back a record that breaks its promise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// Parsers log their faults; only errors reach the console while fuzzing.
inline void QuietLogs() { bt::Log::SetConsoleLevel(bt::LogLevel::Error); }

/// Stops with a message when a promise of the parser does not hold.
inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

}  // namespace fuzz
