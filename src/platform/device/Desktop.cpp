/*
 * Hands text to the clipboard and web links to the system's opener through SDL, turning a failure
 * into a log line and false.
 */
#include "platform/device/Desktop.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace bt {

bool CopyToClipboard(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Info("No clipboard to share to: {}", SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetError() : "no window system");
    return false;
  }
  return true;
}

bool OpenWebLink(const std::string& link) {
  // The match is case-sensitive and at the very start, so a leading space is refused too.
  if (!link.starts_with("https://") && !link.starts_with("http://")) {
    Log::Warning("Only http and https links are opened; this one is refused");
    return false;
  }
  if (SDL_OpenURL(link.c_str()) != 0) {
    Log::Warning("The link could not be opened: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace bt
