/*
 * Loads animation clips from JSON and poses an entity tree at a given time. FromJson checks the
 * tracks against a table of properties and their curve counts, and ApplyTrack uses the number of
 * curves to choose between short and full forms. Apply resolves each track's target, then samples
 * its curves; it keeps no playback position, so the caller supplies the time. Events are read and
 * sorted here but not fired by Apply. Components without a curve keep what the target currently
 * has where the property allows it.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Entity.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"

namespace bt {

namespace {

struct PropertyInfo {
  ClipProperty property;
  const char* name;
  int minCurves, maxCurves;
};
// FromJson accepts only the names in this table. A new property needs a row here, a case in
// ApplyTrack and its name in the error text of FromJson, which lists them by hand.
constexpr PropertyInfo kProperties[] = {
    {ClipProperty::Opacity, "opacity", 1, 1},   {ClipProperty::Scale, "scale", 1, 3},
    {ClipProperty::Position, "position", 2, 3}, {ClipProperty::Rotation, "rotation", 1, 3},
    {ClipProperty::Colour, "colour", 3, 4},     {ClipProperty::Fill, "fill", 1, 1},
    {ClipProperty::Active, "active", 1, 1},
};

float At(const ClipTrack& track, size_t i, float time) { return track.curves[i].Evaluate(time); }

// Writes one track's value at `time` to the target. Opacity, colour and fill need a matching
// behaviour on the entity and do nothing without it; the other properties act on the entity
// itself.
void ApplyTrack(const ClipTrack& track, Entity& target, float time) {
  size_t n = track.curves.size();
  if (n == 0) return;
  switch (track.property) {
    case ClipProperty::Opacity: {
      // A PanelGroup takes precedence over a Graphic on the same entity. For a Graphic only the
      // alpha is replaced, so a colour track with three curves can animate the rest independently.
      if (auto* group = target.GetBehaviour<PanelGroup>()) group->SetAlpha(At(track, 0, time));
      else if (auto* g = target.GetBehaviour<Graphic>()) {
        Color c = g->GetColor();
        c.a = At(track, 0, time);
        g->SetColor(c);
      }
      break;
    }
    case ClipProperty::Scale: {
      float x = At(track, 0, time);
      // With fewer than three curves the first drives all axes: a value of 1.2 gives (1.2, 1.2,
      // 1.2).
      target.SetLocalScale(n >= 3 ? Vector3{x, At(track, 1, time), At(track, 2, time)} : Vector3{x, x, x});
      break;
    }
    case ClipProperty::Position: {
      Vector3 local = target.LocalPosition();
      Vector2 xy{At(track, 0, time), n >= 2 ? At(track, 1, time) : local.y};
      if (auto* rt = target.GetBehaviour<RectTransform>()) {
        rt->SetAnchoredPosition(xy);
        // The x and y are read again because `local` was taken before the anchored position was
        // set; writing the old ones back could undo it.
        if (n >= 3) target.SetLocalPosition({target.LocalPosition().x, target.LocalPosition().y, At(track, 2, time)});
      } else {
        target.SetLocalPosition({xy.x, xy.y, n >= 3 ? At(track, 2, time) : local.z});
      }
      break;
    }
    case ClipProperty::Rotation:
      // With fewer than three curves the first turns the entity about z, the axis of a flat
      // layout.
      target.SetLocalEulerAngles(n >= 3 ? Vector3{At(track, 0, time), At(track, 1, time), At(track, 2, time)}
                                        : Vector3{0, 0, At(track, 0, time)});
      break;
    case ClipProperty::Colour:
      if (auto* g = target.GetBehaviour<Graphic>()) {
        // Without a fourth curve the present alpha is kept, which leaves it to an opacity track.
        float a = n >= 4 ? At(track, 3, time) : g->GetColor().a;
        g->SetColor({At(track, 0, time), At(track, 1, time), At(track, 2, time), a});
      }
      break;
    case ClipProperty::Fill:
      if (auto* image = target.GetBehaviour<UIImage>()) image->SetFillAmount(At(track, 0, time));
      break;
    case ClipProperty::Active: {
      // On and off switch at the keys themselves: the last key at or before `time` decides.
      const auto& keys = track.curves[0].Keys();
      // Before the first key, the first key's value holds; without keys the entity is switched
      // off. With keys 1 at 0 s and 0 at 0.5 s, the entity is on at 0.49 s and off from 0.5 s.
      // Interpolating would move that switch. The loop takes the last match, so it relies on keys
      // in time order.
      float value = keys.empty() ? 0.0f : keys.front().value;
      for (const Keyframe& k : keys)
        if (k.time <= time) value = k.value;
      bool on = value > 0.5f;
      if (target.ActiveSelf() != on) target.SetActive(on);
      break;
    }
  }
}

}  // namespace

// Tracks are applied in their order, so when two write the same value the later one wins. An empty
// path means the root itself, and a track whose child is not found is skipped without stopping the
// others.
void AnimationClip::Apply(Entity& root, float time) const {
  for (const ClipTrack& track : tracks) {
    Entity* target = track.path.empty() ? &root : root.FindChild(track.path);
    if (target) ApplyTrack(track, *target, time);
  }
}

// The latest key or event time: curves ending at 0.8 s and an event at 1.2 s give 1.2. Only the
// last key of a curve is looked at, which relies on keys in time order. An empty clip gives 0.
float AnimationClip::NaturalLength() const {
  float end = 0.0f;
  for (const ClipTrack& t : tracks)
    for (const AnimationCurve& c : t.curves)
      if (!c.Keys().empty()) end = std::max(end, c.Keys().back().time);
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  return end;
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& node, std::string* error) {
  // Parsing stops at the first error and returns no partial clip. The message starts with the
  // place, such as "tracks[0].curves", and `error` may be null; on success it is left untouched.
  auto fail = [&](std::string why) -> std::optional<AnimationClip> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!node.is_object()) return fail("expected an object");
  AnimationClip clip;
  if (!node.contains("name") || !node["name"].is_string()) return fail("name: expected a text");
  clip.name = node["name"].get<std::string>();
  if (node.contains("loop")) {
    if (!node["loop"].is_boolean()) return fail("loop: expected true or false");
    clip.loop = node["loop"].get<bool>();
  }
  if (node.contains("tracks")) {
    const auto& tracks = node["tracks"];
    if (!tracks.is_array()) return fail("tracks: expected an array");
    for (size_t i = 0; i < tracks.size(); ++i) {
      const auto& t = tracks[i];
      std::string where = "tracks[" + std::to_string(i) + "]";
      if (!t.is_object()) return fail(where + ": expected an object");
      ClipTrack track;
      if (t.contains("path")) {
        if (!t["path"].is_string()) return fail(where + ".path: expected a text");
        track.path = t["path"].get<std::string>();
      }
      const PropertyInfo* info = nullptr;
      if (t.contains("property") && t["property"].is_string())
        for (const PropertyInfo& p : kProperties)
          if (t["property"].get<std::string>() == p.name) info = &p;
      if (!info) return fail(where + ".property: expected one of opacity, scale, position, rotation, colour, fill, active");
      track.property = info->property;
      if (!t.contains("curves") || !t["curves"].is_array()) return fail(where + ".curves: expected an array");
      const auto& curves = t["curves"];
      int count = static_cast<int>(curves.size());
      // Checked before any curve is parsed: a position track with one curve is refused with
      // "position takes 2 to 3 curves".
      if (count < info->minCurves || count > info->maxCurves)
        return fail(where + ".curves: " + info->name + " takes " + std::to_string(info->minCurves) +
                    (info->minCurves == info->maxCurves ? "" : " to " + std::to_string(info->maxCurves)) + " curves");
      for (size_t c = 0; c < curves.size(); ++c) {
        std::string why;
        auto curve = AnimationCurve::FromJson(curves[c], &why);
        if (!curve) return fail(where + ".curves[" + std::to_string(c) + "]." + why);
        track.curves.push_back(std::move(*curve));
      }
      clip.tracks.push_back(std::move(track));
    }
  }
  if (node.contains("events")) {
    const auto& events = node["events"];
    if (!events.is_array()) return fail("events: expected an array");
    for (size_t i = 0; i < events.size(); ++i) {
      const auto& e = events[i];
      std::string where = "events[" + std::to_string(i) + "]";
      // The order of the tests matters: the type is established before get<float>(), which throws
      // on a value that is not a number.
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || e["time"].get<float>() < 0.0f)
        return fail(where + ".time: expected a number >= 0");
      if (!e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty())
        return fail(where + ".function: expected a name");
      AnimationEvent ev;
      ev.time = e["time"].get<float>();
      ev.function = e["function"].get<std::string>();
      if (e.contains("string")) {
        if (!e["string"].is_string()) return fail(where + ".string: expected a text");
        ev.stringParameter = e["string"].get<std::string>();
      }
      if (e.contains("float")) {
        if (!e["float"].is_number()) return fail(where + ".float: expected a number");
        ev.floatParameter = e["float"].get<float>();
      }
      if (e.contains("int")) {
        // A number written as 1.0 is refused too, since JSON parsing stores it as floating point.
        if (!e["int"].is_number_integer()) return fail(where + ".int: expected a whole number");
        ev.intParameter = e["int"].get<int>();
      }
      clip.events.push_back(std::move(ev));
    }
    // Sorted by time whatever the order in the file; the stable sort keeps events at the same time
    // in the order they were written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // Needs the finished tracks and events, so it comes after both. An explicit "length" replaces
  // it, whether longer, to hold the last pose, or shorter than the last key.
  clip.length = clip.NaturalLength();
  if (node.contains("length")) {
    if (!node["length"].is_number() || node["length"].get<float>() < 0.0f) return fail("length: expected a number >= 0");
    clip.length = node["length"].get<float>();
  }
  return clip;
}

}  // namespace bt
