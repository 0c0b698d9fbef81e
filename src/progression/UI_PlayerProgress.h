// The menu's player-progress bar: the current rank's icon and name, and the XP within the
// level against the XP the next level needs.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Text;
class UIImage;
}  // namespace bt

class UI_PlayerProgress : public bt::Behaviour {
 public:
  bt::Ref<bt::UIImage> _rankIcon;
  /// The bar; its parent's width is the full bar.
  bt::Ref<bt::UIImage> _progress;
  bt::Ref<bt::Text> _rankText, _XPText;
  /// Bar width that stands for 0 XP [canvas units].
  float _minBarSize = 50.0f;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void SetValues();

  int ShownXp() const { return _curXp; }
  int ShownMaxXp() const { return _maxXp; }

 private:
  int _curXp = 0;
  int _maxXp = 0;
  bool m_subscribed = false;
};
