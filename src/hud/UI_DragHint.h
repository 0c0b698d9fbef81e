// The first rounds' hint: a hand sliding over the town with "drag to fly" under it. A new
// player sees it in each of the first kRounds rounds while the round runs, until the first
// steering input of that round.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Entity;
class Text;
}  // namespace bt

class UI_DragHint : public bt::Behaviour {
 public:
  /// Rounds that start with the hint.
  static constexpr int kRounds = 2;
  static constexpr const char* kText = "drag to fly";
  /// How far the hand slides to each side [units: canvas pixels], and one slide there and back [s].
  static constexpr float kSlide = 140.0f;
  static constexpr float kSlideSeconds = 1.6f;

  bt::Ref<bt::Entity> Hand;
  bt::Ref<bt::Text> Label;

  UI_DragHint();
  /// The hint in the middle of the round's panel, hidden until its round runs.
  static UI_DragHint* Create(bt::Entity& panel);

  void OnStart() override;
  void Update() override;
  bool Showing() const { return m_showing; }

 private:
  void Show(bool on);

  bool m_wanted = false;  // decided when the round's scene is built
  bool m_done = false;    // steered this round: gone for good
  bool m_showing = false;
  float m_time = 0.0f;
};
