// Stored date-times: the culture's general text (every known culture) and the decimal text of
// the 64-bit form. A text that parses formats to a text that parses to the same time.
#include <charconv>

#include "FuzzInput.h"
#include "platform/clock/Culture.h"
#include "platform/clock/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::Text(data, size);
  for (const bt::Culture& culture : bt::Culture::Known()) {
    auto value = culture.Parse(text);
    if (!value) continue;
    fuzz::Require(value->Ticks() >= 0 && value->Ticks() <= bt::DateTime::kMaxTicks, "parsed times are in range");
    auto again = culture.Parse(culture.Format(*value));
    fuzz::Require(again && again->Ticks() == value->Ticks(), "a parsed time formats to the same time");
  }
  bt::Culture::ParseAny(text);
  int64_t binary = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  if (error == std::errc() && end == text.data() + text.size()) {
    bt::DateTime value = bt::DateTime::FromBinary(binary);
    fuzz::Require(value.Ticks() >= 0 && value.Ticks() <= bt::DateTime::kMaxTicks, "decoded times are in range");
    bt::DateTime::FromBinary(value.ToBinary());
  }
  return 0;
}
