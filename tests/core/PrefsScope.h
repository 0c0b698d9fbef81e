// Gives a test its own empty in-memory preference store and puts the previous one back after.
#pragma once

#include <memory>

#include "platform/prefs/MemoryPreferenceStore.h"

class PrefsScope {
 public:
  PrefsScope() {
    auto store = std::make_unique<bt::MemoryPreferenceStore>();
    m_store = store.get();
    m_previous = bt::Preferences::Install(std::move(store));
  }
  ~PrefsScope() { bt::Preferences::Install(std::move(m_previous)); }
  PrefsScope(const PrefsScope&) = delete;
  PrefsScope& operator=(const PrefsScope&) = delete;
  bt::MemoryPreferenceStore& Store() { return *m_store; }

 private:
  bt::MemoryPreferenceStore* m_store;
  std::unique_ptr<bt::PreferenceStore> m_previous;
};
