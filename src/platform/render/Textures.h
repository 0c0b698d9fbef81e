// Named textures: a material's "_Albedo" and a UI image's sprite name one. A name is the PNG's
// path below assets/ without ".png" ("textures/brick" is assets/textures/brick.png), read once
// on first use; generated images are registered under any name.
//   engine.Service<bt::Textures>().Register("gen/stripes", bitmap);
//   material.SetTexture("_Albedo", "gen/stripes");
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
  /// The texture, read from "<name>.png" below the assets folder on first use; nullptr
  /// (logged once) when there is none.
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
