// Animation clips as JSON (tracks of curves, events).
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "platform/anim/AnimationClip.h"

// Feeds arbitrary text through the JSON parser and then the clip loader; text that is not JSON
// ends the run before the loader sees it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json node = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (node.is_discarded()) return 0;
  std::string error;
  auto clip = bt::AnimationClip::FromJson(node, &error);
  fuzz::Require(clip.has_value() == error.empty(), "an error exactly when nothing loads");
  // The result is dropped; the call only has to survive whatever tracks loaded.
  if (clip) clip->NaturalLength();
  return 0;
}
