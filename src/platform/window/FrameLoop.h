// Drives the window's frames. On the desktop a plain loop; in a browser one frame per
// animation-frame callback, because a page draws and takes input only when it hands control
// back to the browser after each frame.
#pragma once

#include <functional>

namespace bt {

/// Calls `frame` until it returns false, then `finish`, whose result is the run's exit code.
/// In a browser this returns 0 at once and the frames run from the browser's callbacks; the
/// exit code of `finish` is then logged. Both must own whatever they use.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace bt
