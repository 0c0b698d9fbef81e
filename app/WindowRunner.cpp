#include "Runners.h"

#include "platform/core/Log.h"

int RunWindow(const AppOptions& options) {
  // No window backend yet: the headless runner stands in.
  bt::Log::Info("no window backend in this build; running headless");
  return RunHeadless(options);
}
