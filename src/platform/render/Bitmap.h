// An RGBA8 bitmap in memory with PNG reading and writing (libpng): textures from assets/,
// screenshots, rendered text. Row 0 is the top row.
//   bt::Bitmap shot(w, h); ...; std::string err; if (!shot.SavePng("out.png", &err)) Log::Error(...)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace bt {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color::Clear());

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_width == 0 || m_height == 0; }
  /// Four bytes per pixel, rows top to bottom.
  const std::vector<uint8_t>& Pixels() const { return m_pixels; }
  std::vector<uint8_t>& Pixels() { return m_pixels; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  /// Reverses the row order (GL reads the bottom row first).
  void FlipVertically();

  /// Largest side of an image read from PNG [units: pixels]: the icons we ship are 128, the
  /// window's screenshots at most 4K.
  static constexpr int kMaxPngSide = 4096;

  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  /// The image in a PNG file (any colour type, converted to RGBA8, not interlaced, at most
  /// kMaxPngSide a side), or nothing with `error`.
  static std::optional<Bitmap> LoadPng(const std::string& path, std::string* error = nullptr);
  /// The same from the bytes of a PNG file; `name` says where they came from in `error`.
  static std::optional<Bitmap> DecodePng(const std::string& bytes, const std::string& name,
                                         std::string* error = nullptr);

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_pixels;
};

}  // namespace bt
