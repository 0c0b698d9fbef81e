// The "+N" score pop-up: a screen-space label that rises from the player's saucer for one
// second while fading in, then goes away (also when the round ends). A pooled pop-up goes
// away by switching its entity off, to be shown again by its pool.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class Text;
}

class CollectAnoncer : public bt::Behaviour {
 public:
  /// The top share of the screen the round's display holds; a pop-up starting near the top
  /// starts lower, so that its rise ends below the display and never covers the clock.
  static constexpr float kHudTopShare = 0.2f;
  /// Rise speed [units: screen heights per second].
  float FlySpeed = 0.12f;
  int Score = 0;
  bt::Color TextColor = bt::Color::White();
  /// The label; when set, it shows the text, position and colour below.
  bt::Ref<bt::Text> ScoreText;

  /// Where the label starts [units: pixels, origin bottom-left].
  void SetScreenPosition(bt::Vector3 screen) { m_position = {screen.x, screen.y}; }
  bt::Vector2 ScreenPosition() const { return m_position; }
  const std::string& Text() const { return m_text; }
  /// The label's current colour: TextColor's RGB with the fade's alpha.
  bt::Color CurrentColor() const { return m_color; }
  /// The label's current scale: it punches in past its size and settles.
  float CurrentScale() const { return m_scale; }

  /// The punch: from kPunchFrom to kPunchPeak in kPunchUp seconds, back to 1 by kPunchSettle.
  static constexpr float kPunchFrom = 0.4f, kPunchPeak = 1.35f, kPunchUp = 0.1f, kPunchSettle = 0.3f;
  /// The last part of the second-long rise, in which the label fades out [s].
  static constexpr float kFadeOut = 0.3f;
  /// Scale and alpha `elapsed` seconds into the rise.
  static float PunchScale(float elapsed);
  static float Alpha(float elapsed);

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  /// Shows the score from the position and colour set, and starts the rise.
  void Play();
  void DestroyGO();

  /// Set by the pool that owns this pop-up: going away switches it off instead of destroying.
  bool Pooled = false;

 private:
  bt::Routine Rise();
  void Show();

  bt::Vector2 m_position;
  std::string m_text;
  bt::Color m_color;
  float m_scale = 1.0f;
  bool m_subscribed = false;
};
