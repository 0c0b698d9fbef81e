// The remote configuration document, as fetched and as kept in "FixedData": parsed strictly,
// refused with a reason.
#include "FuzzInput.h"
#include "remote/GameConfigUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto update = Ravelin::GameConfigUpdate::Parse(fuzz::Text(data, size), &error);
  fuzz::Require(update.has_value() == error.empty(), "an error exactly when the document is refused");
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}
