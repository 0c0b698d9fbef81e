// Engine misuse: a call the engine refuses because it would break its own bookkeeping (a new
// parent, behaviour or tick registration for an object being destroyed, a scene loaded now
// from inside a frame). The call is refused and logged as an error; debug builds also stop at
// once (abort), so a fault shows where it is made instead of frames later.
//
//   if (m_destroyQueued) return ReportMisuse("SetParent on {} while it is being destroyed", ToString());
//
// Tests that exercise a refusal on purpose install a handler with ScopedMisuseHandler; the
// handler is called instead of aborting, in every build type.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace bt {

using MisuseHandler = std::function<void(const std::string&)>;

/// Logs "Engine misuse: <what>", then calls the installed handler, or aborts in debug builds.
void ReportMisuseText(const std::string& what);

template <class... A>
void ReportMisuse(std::string_view fmt, const A&... a) {
  ReportMisuseText(Log::Format(fmt, a...));
}

/// Replaces the abort of debug builds with `handler` while alive (tests).
class ScopedMisuseHandler {
 public:
  explicit ScopedMisuseHandler(MisuseHandler handler);
  ~ScopedMisuseHandler();
  ScopedMisuseHandler(const ScopedMisuseHandler&) = delete;
  ScopedMisuseHandler& operator=(const ScopedMisuseHandler&) = delete;

 private:
  MisuseHandler m_previous;
};

}  // namespace bt
