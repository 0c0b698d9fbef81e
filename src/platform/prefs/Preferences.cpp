/*
 * Holds the store in a function-local static, built on first use and so independent of static
 * initialisation order.
 */
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace bt {

namespace {
std::unique_ptr<PreferenceStore>& Slot() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
  return store;
}
}  // namespace

PreferenceStore& Preferences::Store() { return *Slot(); }

std::unique_ptr<PreferenceStore> Preferences::Install(std::unique_ptr<PreferenceStore> store) {
  // Keeps the slot from being null, which Store dereferences unchecked.
  if (!store) store = std::make_unique<MemoryPreferenceStore>();
  std::swap(Slot(), store);
  return store;
}

}  // namespace bt
