#include "platform/prefs/MemoryPreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace bt {

bool MemoryPreferenceStore::Load(const std::string& key, PreferenceValue value, const std::string& source) {
  const std::string* text = std::get_if<std::string>(&value);
  if (!IsValidUtf8(key) || (text && !IsValidUtf8(*text))) {
    // Neither the key nor its bytes go into the line: they are what is broken.
    Log::Warning("Preference store {}: a {} that is not valid UTF-8 is left out{}; its default applies", source,
                 IsValidUtf8(key) ? "text" : "key", IsValidUtf8(key) ? " (key " + key + ")" : "");
    return false;
  }
  m_values[key] = std::move(value);
  return true;
}

}  // namespace bt
