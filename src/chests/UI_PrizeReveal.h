// The reveal of a skin won from a chest: as the lid lifts, a burst of light swells and fades
// behind it, the skin grows in over it spinning fast and settles to a slow turn, then its name
// fades in. Driven by the frame time (unscaled, like the chest's own animation), so a run of
// fixed frames always shows the same poses. While it plays, a catcher over the room takes the
// first tap and jumps to the end; the reward is already paid when it starts.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Text;
class UIImage;
class UIModelView;
}  // namespace bt

class UI_PrizeReveal : public bt::Behaviour {
 public:
  /// The reveal's moments from its start [units: s].
  static constexpr float kBurstStart = 0.15f, kBurstEnd = 0.85f;
  static constexpr float kGrowStart = 0.3f, kGrowEnd = 0.9f;
  static constexpr float kNameStart = 0.9f, kNameEnd = 1.3f;
  static constexpr float kDuration = kNameEnd;
  /// The won skin's turn once settled, and its extra spin as it appears [units: degrees per s].
  static constexpr float kSettledSpin = 60.0f;
  static constexpr float kAppearSpin = 720.0f;

  bt::Ref<bt::UIImage> _burst;
  bt::Ref<bt::UIModelView> _prize;
  bt::Ref<bt::Text> _name;
  /// The room's tap catcher (a button over the whole room, shown while a reveal plays).
  bt::Ref<bt::Button> _skip;

  UI_PrizeReveal() { RequestTicks(bt::kTickUpdate); }
  void OnStart() override;
  void Update() override;

  /// Starts the reveal from its beginning.
  void Play();
  /// Jumps to the end.
  void Skip();
  bool Playing() const { return m_time >= 0.0f; }
  /// Seconds since the reveal started; negative when none plays.
  float Time() const { return m_time; }

 private:
  void Pose(float t);
  void Finish();

  float m_time = -1.0f;
  bt::Color m_nameColor;
  bool m_bound = false;
};
