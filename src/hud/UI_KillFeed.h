// The HUD's kill line: "Noah took Lea" for every saucer abducted in the round, newest on top,
// each fading after kShowSeconds; at most kLines at once (a new one pushes the oldest out).
#pragma once

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Entity;
class Text;
}  // namespace bt

class UI_KillFeed : public bt::Behaviour {
 public:
  static constexpr int kLines = 3;
  /// How long a line shows, the last kFadeSeconds of it fading [s].
  static constexpr float kShowSeconds = 3.0f;
  static constexpr float kFadeSeconds = 0.5f;
  /// The word between the two names, looked up in the localisation table.
  static constexpr const char* kTook = "took";

  /// The lines, top to bottom.
  std::array<bt::Ref<bt::Text>, kLines> Lines;

  UI_KillFeed();
  /// The kill line under the round clock of the round's panel, centred under the clock: its
  /// lines keep the wider of `left` and `right` (the HUD's columns at either side) from both
  /// edges, their top `top` below the panel's top [canvas units].
  static UI_KillFeed* Create(bt::Entity& panel, float left, float right, float top);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Puts "taker took taken" on top.
  void Add(bt::Entity& taker, bt::Entity& taken);
  /// The texts shown now, top to bottom.
  std::array<std::string, kLines> Shown() const;

 private:
  void Refresh(int line);

  std::array<std::string, kLines> m_texts;
  std::array<float, kLines> m_ages{};
  int m_count = 0;
  bool m_subscribed = false;
};
