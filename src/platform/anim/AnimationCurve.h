// A curve of keyframes with tangents, evaluated with cubic Hermite segments: the authored
// shapes of abduction lifts, icon rollers and clip tracks.
//
//   bt::AnimationCurve ease = bt::AnimationCurve::EaseInOut(0, 0, 1, 1);
//   float f = ease.Evaluate(0.25f);        // 0.15625
//   bt::AnimationCurve c({{0, 0, 0, 2}, {1, 1, 0, 0}});   // time, value, in and out slope
//
// Between keys a and b (d = b.time - a.time, s = (t - a.time) / d) the value is
//   h00(s) a.value + h10(s) d a.outTangent + h01(s) b.value + h11(s) d b.inTangent
// with the Hermite basis h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2,
// h11 = s^3 - s^2. An infinite tangent on either side holds a's value (a step). Before the
// first and after the last key the curve clamps, loops or ping-pongs as its wrap modes say.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bt {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  /// Slopes arriving at and leaving the key [value per unit of time].
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f) : time(t), value(v), inTangent(in), outTangent(out) {}
  bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float t0, float t1, float value);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  /// Adds a key; returns its index, or -1 if a key at that time exists already.
  int AddKey(Keyframe key);
  void ClearKeys() { m_keys.clear(); }
  const std::vector<Keyframe>& Keys() const { return m_keys; }
  int Length() const { return static_cast<int>(m_keys.size()); }
  /// Sets every tangent to the slope of the straight line to its neighbours.
  void MakeLinear();
  /// Sets key `index`'s tangents to the average slope of its neighbours (ends: flat).
  void SmoothTangents(int index);

  WrapMode PreWrapMode() const { return m_preWrap; }
  WrapMode PostWrapMode() const { return m_postWrap; }
  void SetWrapModes(WrapMode pre, WrapMode post) { m_preWrap = pre; m_postWrap = post; }

  /// Reads a curve from JSON: an array of keys, or {"keys": [...], "preWrap": "clamp",
  /// "postWrap": "loop"}; a key is [time, value] (tangents follow straight lines) or
  /// [time, value, inTangent, outTangent]. On a fault returns nothing and says why.
  static std::optional<AnimationCurve> FromJson(const nlohmann::json& node, std::string* error);

 private:
  float WrapTime(float time) const;

  std::vector<Keyframe> m_keys;
  WrapMode m_preWrap = WrapMode::Clamp;
  WrapMode m_postWrap = WrapMode::Clamp;
};

}  // namespace bt
