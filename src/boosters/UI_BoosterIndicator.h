// The HUD's booster lines: each booster the player picks up adds a line with its icon and a
// countdown of its configured time ("5 s", "4 s" … whole seconds down, at most one decimal),
// removed when it runs out. A key adds no line. Lines are independent of the effect's real
// remaining time; a repeat pick-up adds a second line.
#pragma once

#include <string>
#include <vector>

#include "data/BonusType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class BonusDatabase;
namespace bt {
class Entity;
class Text;
class UIImage;
}  // namespace bt

class UI_BoosterIndicator : public bt::Behaviour {
 public:
  const BonusDatabase* data = nullptr;
  bt::Template lineTemplate;
  /// Distance between two lines [units: canvas units].
  float LineStep = 84.0f;

  void OnEnable() override;
  void OnDisable() override;
  void SpawnIndicator(BonusType type);

  /// The lines on show, top first (gaps left by removed lines are filled by the next one).
  std::vector<bt::Entity*> Lines() const;

  /// The HUD column of booster lines under the top right counters of `panel`.
  static UI_BoosterIndicator* Create(bt::Entity& panel, float topMargin);
  /// One line: a plate with the icon and the countdown.
  static bt::Template LineTemplate();

 private:
  std::vector<bt::Ref<bt::Entity>> m_slots;
  bool m_subscribed = false;
};

class UI_BoosterIndicator_Line : public bt::Behaviour {
 public:
  bt::Ref<bt::UIImage> icon;
  bt::Ref<bt::Text> timer;

  /// Shows `sprite` and counts `time` seconds down; a time of 0 or less removes the line.
  void SetValues(const std::string& sprite, float time);
  /// "{0} s" with at most one decimal: 5 → "5 s", 4.5 → "4.5 s", 4.3 − 1 → "3.3 s".
  static std::string Format(float seconds);

 private:
  bt::Routine Countdown(float time);
};
