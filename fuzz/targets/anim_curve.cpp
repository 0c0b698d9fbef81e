// Animation curves as JSON: a curve that loads evaluates anywhere, keys and wraps included.
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "platform/anim/AnimationCurve.h"

// Loads a curve from arbitrary JSON and evaluates it on, between and far outside its keys,
// dropping the values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json node = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (node.is_discarded()) return 0;
  std::string error;
  auto curve = bt::AnimationCurve::FromJson(node, &error);
  fuzz::Require(curve.has_value() == error.empty(), "an error exactly when nothing loads");
  if (!curve) return 0;
  for (const bt::Keyframe& key : curve->Keys()) {
    curve->Evaluate(key.time);
    // Mostly moves off the key: a key at 1 is also read at 2, one at 0 at -1.
    curve->Evaluate(key.time * 3.0f - 1.0f);
  }
  for (float t : {-1e9f, -1.0f, 0.0f, 0.5f, 1.0f, 1e9f}) curve->Evaluate(t);
  return 0;
}
