/*
 * Logs refused engine calls and passes them to one process-wide handler, which scoped objects swap
 * in and put back.
 */
#include "platform/core/Misuse.h"

#include <cstdlib>
#include <utility>

namespace bt {

namespace {
MisuseHandler& Handler() {
  static MisuseHandler handler;
  return handler;
}
}  // namespace

void ReportMisuseText(const std::string& what) {
  Log::Error("Engine misuse: {}", what);
  if (Handler()) {
    Handler()(what);
    return;
  }
#ifndef NDEBUG
  std::abort();
#endif
}

ScopedMisuseHandler::ScopedMisuseHandler(MisuseHandler handler) : m_previous(std::exchange(Handler(), std::move(handler))) {}

// Nested scopes must end in reverse order, or an outdated handler is put back.
ScopedMisuseHandler::~ScopedMisuseHandler() { Handler() = std::move(m_previous); }

}  // namespace bt
