// The request sender's stored queue ("storage"): a queue that reads back writes itself again
// unchanged.
#include "FuzzInput.h"
#include "remote/HTTPRequestContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto queue = Ravelin::HTTPRequestContainer::FromText(fuzz::Text(data, size), &error);
  fuzz::Require(queue.has_value() == error.empty(), "an error exactly when the queue is refused");
  if (!queue) return 0;
  std::string text = queue->ToText();
  auto again = Ravelin::HTTPRequestContainer::FromText(text, &error);
  fuzz::Require(again.has_value(), "a written queue reads back");
  fuzz::Require(again->ToText() == text, "the same queue after a round trip");
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}
