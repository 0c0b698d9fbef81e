#include "platform/prefs/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace bt {

void SyncStorage() {
#ifdef __EMSCRIPTEN__
  // The page's sync keeps one copy in flight at a time (web/beamtown.js).
  EM_ASM({
    if (Module.beamtownSync) Module.beamtownSync();
  });
#endif
}

}  // namespace bt
