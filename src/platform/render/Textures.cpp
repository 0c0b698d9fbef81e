/*
 * Serves bitmaps by name from one map shared by registered images and PNG files. Find also
 * remembers a failed load, so a missing texture is not looked for again, though Register can still
 * fill its entry.
 */
#include "platform/render/Textures.h"

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace bt {

void Textures::Register(const std::string& name, Bitmap image) {
  Entry& e = m_entries[name];
  e.image = std::move(image);
  e.missing = false;
  // Replacing keeps the entry and its count: a file loaded as version 1 becomes 2.
  ++e.version;
}

const Bitmap* Textures::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = m_entries.find(name);
  if (it == m_entries.end()) {
    Entry e;
    const std::string file = name + ".png";
    std::string error = "not a path inside the assets folder";
    std::optional<Bitmap> loaded;
    if (Assets::IsInside(file)) loaded = Bitmap::LoadPng(GetEngine().Service<Assets>().Path(file), &error);
    if (loaded) {
      e.image = std::move(*loaded);
      e.version = 1;
    } else {
      e.missing = true;
      Log::Warning("texture {} not found: {}", name, error);
    }
    it = m_entries.emplace(name, std::move(e)).first;
  }
  return it->second.missing ? nullptr : &it->second.image;
}

int Textures::Version(const std::string& name) const {
  auto it = m_entries.find(name);
  return it == m_entries.end() ? 0 : it->second.version;
}

}  // namespace bt
