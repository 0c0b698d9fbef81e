/*
 * Evaluates curves over time-sorted keys and builds them from code or JSON. Evaluate folds the
 * asked time into the keyed range with WrapTime, finds the two keys around it and blends them with
 * a cubic. That search needs the keys in time order, so the constructor sorts them and AddKey
 * inserts in place. FromJson refuses unordered keys instead of sorting them, and lets MakeLinear
 * fill in the tangents when the keys give none.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace bt {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
  // The sort is stable, so keys with equal times keep the order given. Evaluate steps past all of
  // them, so the last one supplies the value there: {1, 5}, {1, 9} gives 9 at time 1.
  std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below, so the line shrinks to one key holding v0, and v1 is
  // dropped.
  if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
  // The first key not earlier than the new one is both the insertion point and the only place an
  // equal time can be. Adding 1.5 to times 0, 1, 2 returns 2, and the key at time 2 moves to index
  // 3.
  auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != m_keys.end() && at->time == key.time) return -1;
  auto inserted = m_keys.insert(at, key);
  return static_cast<int>(inserted - m_keys.begin());
}

void AnimationCurve::MakeLinear() {
  // The first key's in tangent and the last key's out tangent are left as they were, since
  // Evaluate never reads them.
  for (size_t i = 0; i < m_keys.size(); ++i) {
    if (i > 0) {
      const Keyframe& a = m_keys[i - 1];
      m_keys[i].inTangent = (m_keys[i].value - a.value) / (m_keys[i].time - a.time);
    }
    if (i + 1 < m_keys.size()) {
      const Keyframe& b = m_keys[i + 1];
      m_keys[i].outTangent = (b.value - m_keys[i].value) / (b.time - m_keys[i].time);
    }
  }
}

void AnimationCurve::SmoothTangents(int index) {
  if (index < 0 || index >= Length()) return;
  size_t i = static_cast<size_t>(index);
  float slope = 0.0f;
  if (i > 0 && i + 1 < m_keys.size()) {
    const Keyframe& a = m_keys[i - 1];
    const Keyframe& b = m_keys[i + 1];
    // A plain mean of both slopes, not weighted by segment length: for keys (0,0), (1,2), (3,2)
    // the middle key gets 0.5 * (2 + 0) = 1.
    slope = 0.5f * ((m_keys[i].value - a.value) / (m_keys[i].time - a.time) +
                    (b.value - m_keys[i].value) / (b.time - m_keys[i].time));
  }
  m_keys[i].inTangent = m_keys[i].outTangent = slope;
}

// Needs at least one key; Evaluate returns early for an empty curve.
float AnimationCurve::WrapTime(float time) const {
  float start = m_keys.front().time, end = m_keys.back().time;
  float length = end - start;
  bool before = time < start;
  WrapMode mode = before ? m_preWrap : m_postWrap;
  // A zero length has to leave here too, because fmod by zero below gives NaN.
  if ((!before && time <= end) || length <= 0.0f || mode == WrapMode::Clamp) return std::clamp(time, start, end);
  // Folding over two lengths serves both modes: Loop folds once more, PingPong mirrors the second
  // half. With keys from 0 to 2, time 2.5 becomes 0.5 in Loop and 1.5 in PingPong.
  float local = std::fmod(time - start, 2.0f * length);
  // fmod keeps the sign of its input, so times before the start come out negative. With the same
  // keys, -0.5 becomes 3.5, which is 1.5 in Loop and 0.5 in PingPong.
  if (local < 0.0f) local += 2.0f * length;
  if (mode == WrapMode::Loop) return start + std::fmod(local, length);
  return start + (local <= length ? local : 2.0f * length - local);
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.0f;
  if (m_keys.size() == 1) return m_keys.front().value;
  float t = WrapTime(time);
  // Finds the first key strictly later than t, so a time exactly on a key begins the segment to
  // its right, at s = 0.
  auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (next == m_keys.begin()) return m_keys.front().value;
  if (next == m_keys.end()) return m_keys.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // Tested before the polynomial, where an infinite tangent times a zero weight would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float d = b.time - a.time;
  float s = (t - a.time) / d;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * d * a.outTangent + h01 * b.value + h11 * d * b.inTangent;
}

namespace {
std::optional<WrapMode> WrapFrom(const nlohmann::json& v) {
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  if (s == "clamp") return WrapMode::Clamp;
  if (s == "loop") return WrapMode::Loop;
  if (s == "pingpong") return WrapMode::PingPong;
  return std::nullopt;
}
}  // namespace

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& node, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<AnimationCurve> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const nlohmann::json* keys = &node;
  if (node.is_object()) {
    if (!node.contains("keys")) return fail("keys: missing");
    keys = &node["keys"];
  }
  if (!keys->is_array() || keys->empty()) return fail("keys: expected a non-empty array of keys");
  std::vector<Keyframe> out;
  bool explicitTangents = false, autoTangents = false;
  for (size_t i = 0; i < keys->size(); ++i) {
    const nlohmann::json& k = (*keys)[i];
    std::string where = "keys[" + std::to_string(i) + "]";
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return fail(where + ": expected [time, value] or [time, value, in, out]");
    for (const auto& n : k)
      if (!n.is_number()) return fail(where + ": expected numbers");
    Keyframe key{k[0].get<float>(), k[1].get<float>()};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
      explicitTangents = true;
    } else {
      autoTangents = true;
    }
    // Strictly increasing times keep the gaps that MakeLinear divides by above zero.
    if (!out.empty() && key.time <= out.back().time) return fail(where + ": times must increase");
    out.push_back(key);
  }
  if (explicitTangents && autoTangents) return fail("keys: either every key has tangents or none");
  AnimationCurve curve(std::move(out));
  if (autoTangents) curve.MakeLinear();
  if (node.is_object()) {
    WrapMode pre = WrapMode::Clamp, post = WrapMode::Clamp;
    if (node.contains("preWrap")) {
      auto w = WrapFrom(node["preWrap"]);
      if (!w) return fail("preWrap: expected \"clamp\", \"loop\" or \"pingpong\"");
      pre = *w;
    }
    if (node.contains("postWrap")) {
      auto w = WrapFrom(node["postWrap"]);
      if (!w) return fail("postWrap: expected \"clamp\", \"loop\" or \"pingpong\"");
      post = *w;
    }
    curve.SetWrapModes(pre, post);
  }
  return curve;
}

}  // namespace bt
