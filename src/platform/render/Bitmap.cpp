/*
 * Stores an image as rows of four RGBA bytes without padding and converts it to and from PNG
 * through libpng. SavePng hands over all row pointers at once. LoadPng reads the whole file and
 * passes the bytes to DecodePng, which checks the signature, then reads the header, the rows and
 * the end of the stream in that order. The helpers around these steps turn a libpng jump into a
 * false result, after which the caller frees the libpng structures and fills the optional error
 * text.
 */
#include "platform/render/Bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace bt {

namespace {

// Clamping first keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 127.5 +
// 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct FileCloser {
  // unique_ptr does not call its deleter for null, so a failed fopen never reaches fclose.
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// Negative sizes become 0 and give an empty image. The cast to size_t comes before the
// multiplications, so a large image does not overflow int.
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
  // Reads outside the image give the clear colour, and SetPixel ignores writes there, so callers
  // may run over the edges.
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
  // The two indices meet in the middle: with 5 rows, 0 swaps with 4 and 1 with 3, while row 2
  // stays. Images of no or one row are left alone.
  for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(m_pixels.begin() + top * stride, m_pixels.begin() + (top + 1) * stride,
                     m_pixels.begin() + bottom * stride);
}

// The libpng calls, each in a function of its own: libpng reports faults by longjmp, so no
// C++ object may live between setjmp and the calls that can jump.
namespace {

bool WriteRows(png_structp png, png_infop info, FILE* file, png_uint_32 w, png_uint_32 h, png_bytep* rows) {
  // A fault in the calls below returns here a second time with a nonzero value. Each helper sets
  // its own jump point, because jumping into a function that has already returned is undefined.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// Faults come back as the reader's own error text; libpng's messages would only be noise.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// Feeds libpng from memory; running out of bytes is a fault like any other damage.
struct MemoryInput {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  // Compares with the bytes left instead of adding to the position, so a huge length cannot
  // overflow. The position never passes the size, so the subtraction cannot wrap.
  if (length > input->size - input->at) png_error(png, "unexpected end of data");
  std::memcpy(out, input->data + input->at, length);
  input->at += length;
}

bool ReadHeader(png_structp png, png_infop info, MemoryInput* input, png_uint_32* w, png_uint_32* h,
                size_t* rowBytes, int* interlace) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, input, ReadFromMemory);
  // DecodePng has already checked the 8 signature bytes and starts the input after them; libpng
  // must be told, or it would look for them again.
  png_set_sig_bytes(png, 8);
  // Refused in the header, before any pixel memory is taken; ancillary chunks are capped too,
  // and those we never use are skipped unread: an ICC profile alone may claim half a gigabyte.
  png_set_user_limits(png, Bitmap::kMaxPngSide, Bitmap::kMaxPngSide);
  png_set_chunk_malloc_max(png, 1u << 20);
  static const png_byte kUnused[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
                                    "tEXt\0tIME\0zTXt";
  // Each name takes 4 letters and a zero byte, the last zero being the literal's own, so 85 / 5
  // gives 17 chunks.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnused, static_cast<int>(sizeof kUnused / 5));
  png_read_info(png, info);
  // Whatever the stored colour type, read RGBA with 8 bits per channel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Images without alpha get an opaque fourth byte.
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Has to follow the conversions above, so that the row size read below describes the converted
  // rows and not the stored ones.
  png_read_update_info(png, info);
  *w = png_get_image_width(png, info);
  *h = png_get_image_height(png, info);
  *rowBytes = png_get_rowbytes(png, info);
  *interlace = png_get_interlace_type(png, info);
  return true;
}

bool ReadRow(png_structp png, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_row(png, row, nullptr);
  return true;
}

bool ReadEnd(png_structp png) {
  if (setjmp(png_jmpbuf(png))) return false;
  // Reading on to the end chunk makes a file cut off after its last row count as damaged.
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
    // Covers both failures, since libpng ignores a null png pointer here.
    png_destroy_write_struct(&png, nullptr);
    SetError(error, "out of memory writing " + path);
    return false;
  }
  // The pointers refer into m_pixels without copying. The cast is needed because libpng takes
  // mutable rows even for writing.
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
  std::string bytes;
  char buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, n);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  if (std::ferror(file.get())) {
    SetError(error, "cannot read " + path);
    return std::nullopt;
  }
  return DecodePng(bytes, path, error);
}

std::optional<Bitmap> Bitmap::DecodePng(const std::string& bytes, const std::string& name, std::string* error) {
  // The length test comes first because the signature comparison reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    SetError(error, name + " is not a PNG file");
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    SetError(error, "out of memory reading " + name);
    return std::nullopt;
  }
  MemoryInput input{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 8};
  png_uint_32 w = 0, h = 0;
  size_t rowBytes = 0;
  int interlace = PNG_INTERLACE_NONE;
  // A row size of exactly w * 4 confirms that the conversions gave RGBA bytes. Interlaced images
  // are refused because they need several passes over the rows, and the loop below makes one.
  if (!ReadHeader(png, info, &input, &w, &h, &rowBytes, &interlace) || w == 0 || h == 0 ||
      rowBytes != static_cast<size_t>(w) * 4 || interlace != PNG_INTERLACE_NONE) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, name + " is damaged or has an unsupported size or format (at most " +
                        std::to_string(kMaxPngSide) + " pixels a side, not interlaced)");
    return std::nullopt;
  }
  // Row by row, so a file that claims a large image but holds little data costs little.
  std::vector<uint8_t> pixels;
  bool ok = true;
  for (png_uint_32 y = 0; ok && y < h; ++y) {
    // The buffer grows before the row's address is taken, since growing may move it. For a width
    // of 100, row 2 resizes it to 1200 bytes and is written at offset 800.
    pixels.resize((static_cast<size_t>(y) + 1) * rowBytes);
    ok = ReadRow(png, &pixels[static_cast<size_t>(y) * rowBytes]);
  }
  // After a failed row libpng is not called again, except to free its structures.
  ok = ok && ReadEnd(png);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    SetError(error, name + " is a damaged PNG file");
    return std::nullopt;
  }
  Bitmap image;
  image.m_width = static_cast<int>(w);
  image.m_height = static_cast<int>(h);
  image.m_pixels = std::move(pixels);
  return image;
}

}  // namespace bt
