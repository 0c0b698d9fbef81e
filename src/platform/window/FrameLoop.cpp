#include "platform/window/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <memory>

#include "platform/core/Log.h"
#endif

namespace bt {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  const int code = loop->finish();
  Log::Info("The run ended with exit code {}", code);
  delete loop;
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  auto loop = std::make_unique<BrowserLoop>(BrowserLoop{std::move(frame), std::move(finish)});
  // 0 frames a second: at the browser's own rate (requestAnimationFrame). The loop owns itself
  // and ends itself; main() returns and the runtime stays alive for the callbacks.
  emscripten_set_main_loop_arg(BrowserFrame, loop.release(), 0, false);
  return 0;
}

#else

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

#endif

}  // namespace bt
