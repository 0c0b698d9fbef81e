// Named textures: a material's "_Albedo" names one. Textures come from PNG files under
// assets/textures/ (read once, on first use) or are registered from code (generated images).
//   engine.Service<bt::Textures>().Register("stripes", image);
//   material.SetTexture("_Albedo", "stripes");
#pragma once

#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Bitmap.h"

namespace bt {

class Textures : public EngineService {
 public:
  explicit Textures(Engine& engine) : EngineService(engine) {}
  /// Adds or replaces a texture; its version grows so that uploaded copies refresh.
  void Register(const std::string& name, Bitmap image);
  /// The texture, read from "textures/<name>.png" below the assets folder on first use;
  /// nullptr (logged once) when there is none.
  const Bitmap* Find(const std::string& name);
  /// Grows every time the texture of that name changes (0: never registered).
  int Version(const std::string& name) const;

 private:
  struct Entry {
    Bitmap image;
    int version = 0;
    bool missing = false;
  };
  std::map<std::string, Entry> m_entries;
};

}  // namespace bt
