// PNG files: an image that decodes is within the size cap and holds exactly its pixels.
#include "FuzzInput.h"
#include "platform/render/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto image = bt::Bitmap::DecodePng(fuzz::Text(data, size), "fuzz.png", &error);
  fuzz::Require(image.has_value() == error.empty(), "an error exactly when nothing decodes");
  if (!image) return 0;
  fuzz::Require(image->Width() > 0 && image->Height() > 0 && image->Width() <= bt::Bitmap::kMaxPngSide &&
                    image->Height() <= bt::Bitmap::kMaxPngSide,
                "the size lies within the cap");
  fuzz::Require(image->Pixels().size() == static_cast<size_t>(image->Width()) * image->Height() * 4,
                "four bytes for every pixel");
  return 0;
}
