#include "platform/render/Bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace bt {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4) {
  for (size_t i = 0; i < m_pixels.size(); i += 4) {
    m_pixels[i] = ToByte(fill.r);
    m_pixels[i + 1] = ToByte(fill.g);
    m_pixels[i + 2] = ToByte(fill.b);
    m_pixels[i + 3] = ToByte(fill.a);
  }
}

Color Bitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
  const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Bitmap::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Bitmap::FlipVertically() {
  const size_t stride = static_cast<size_t>(m_width) * 4;
  for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(m_pixels.begin() + top * stride, m_pixels.begin() + (top + 1) * stride,
                     m_pixels.begin() + bottom * stride);
}

// The libpng calls, each in a function of its own: libpng reports faults by longjmp, so no
// C++ object may live between setjmp and the calls that can jump.
namespace {

bool WriteRows(png_structp png, png_infop info, FILE* file, png_uint_32 w, png_uint_32 h, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

bool ReadHeader(png_structp png, png_infop info, FILE* file, png_uint_32* w, png_uint_32* h, size_t* rowBytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  // Whatever the stored colour type, read RGBA with 8 bits per channel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  *w = png_get_image_width(png, info);
  *h = png_get_image_height(png, info);
  *rowBytes = png_get_rowbytes(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool Bitmap::SavePng(const std::string& path, std::string* error) const {
  if (Empty()) {
    SetError(error, "cannot write an empty image to " + path);
    return false;
  }
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    SetError(error, "cannot open " + path + " for writing");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    SetError(error, "out of memory writing " + path);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(m_height));
  for (int y = 0; y < m_height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(&m_pixels[static_cast<size_t>(y) * m_width * 4]);
  bool ok = WriteRows(png, info, file.get(), static_cast<png_uint_32>(m_width), static_cast<png_uint_32>(m_height),
                      rows.data());
  png_destroy_write_struct(&png, &info);
  if (!ok) SetError(error, "failed writing PNG " + path);
  return ok;
}

std::optional<Bitmap> Bitmap::LoadPng(const std::string& path, std::string* error) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    SetError(error, "cannot open " + path);
    return std::nullopt;
  }
  png_byte header[8] = {};
  if (std::fread(header, 1, 8, file.get()) != 8 || png_sig_cmp(header, 0, 8) != 0) {
    SetError(error, path + " is not a PNG file");
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    SetError(error, "out of memory reading " + path);
    return std::nullopt;
  }
  png_uint_32 w = 0, h = 0;
  size_t rowBytes = 0;
  if (!ReadHeader(png, info, file.get(), &w, &h, &rowBytes) || w == 0 || h == 0 || w > 16384 || h > 16384 ||
      rowBytes != static_cast<size_t>(w) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, path + " is damaged or has an unsupported size or format");
    return std::nullopt;
  }
  Bitmap image(static_cast<int>(w), static_cast<int>(h));
  std::vector<png_bytep> rows(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = &image.m_pixels[static_cast<size_t>(y) * w * 4];
  bool ok = ReadRows(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    SetError(error, path + " is a damaged PNG file");
    return std::nullopt;
  }
  return image;
}

}  // namespace bt
