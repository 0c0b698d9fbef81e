// A clip: keyframed tracks of widget and entity properties plus named events at given times,
// played by an animator state. A track names its target by a child path below the animator's
// entity ("" is the entity itself, "Panel/Icon" a grandchild) and one property:
//   opacity   the target's PanelGroup alpha (or its graphic's colour alpha)      1 curve
//   scale     local scale: 1 curve scales uniformly, 3 curves per axis
//   position  anchored position of a RectTransform (2 curves), else local position (3)
//   rotation  local rotation: 1 curve turns about z, 3 curves are Euler angles [degrees]
//   colour    the graphic's colour: 3 curves (rgb) or 4 (rgba)
//   fill      a UIImage's fill amount                                          1 curve
//   active    the entity's active flag, switched at the keys (value above 0.5 is on)
//
//   bt::AnimationClip hide{"Hide", 0.25f};
//   hide.tracks.push_back({"", bt::ClipProperty::Opacity, {bt::AnimationCurve::Linear(0, 1, 0.25f, 0)}});
//   hide.events.push_back({0.25f, "OnEndHide"});
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationCurve.h"

namespace bt {

class Entity;

enum class ClipProperty { Opacity, Scale, Position, Rotation, Colour, Fill, Active };

struct ClipTrack {
  std::string path;
  ClipProperty property = ClipProperty::Opacity;
  std::vector<AnimationCurve> curves;  // one per component
};

/// An event of a clip, delivered to the animator's listeners when play passes its time.
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  AnimationEvent() = default;
  AnimationEvent(float t, std::string fn, std::string text = "") : time(t), function(std::move(fn)), stringParameter(std::move(text)) {}
};

struct AnimationClip {
  AnimationClip() = default;
  AnimationClip(std::string n, float len, bool looping = false) : name(std::move(n)), length(len), loop(looping) {}

  std::string name;
  /// [units: s, limit: >= 0]
  float length = 0.0f;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<AnimationEvent> events;

  /// Sets the tracked properties below `root` to their values at `time` [s].
  void Apply(Entity& root, float time) const;
  /// The latest key or event time: the natural length of the clip.
  float NaturalLength() const;

  /// Reads {"name", "length"?, "loop"?, "tracks": [{"path", "property", "curves": [curve...]}],
  /// "events": [{"time", "function", "string"?, "float"?, "int"?}]}; curves as
  /// AnimationCurve::FromJson. On a fault returns nothing and says where and why.
  static std::optional<AnimationClip> FromJson(const nlohmann::json& node, std::string* error);
};

}  // namespace bt
