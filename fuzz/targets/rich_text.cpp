// Rich text of UI labels: tags split it into runs; what is not a tag stays as text.
#include "FuzzInput.h"
#include "platform/ui/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::Text(data, size);
  size_t letters = 0;
  for (const bt::TextRun& run : bt::Text::ParseRichText(text)) letters += run.text.size();
  fuzz::Require(letters <= text.size(), "runs never hold more text than the input");
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}
