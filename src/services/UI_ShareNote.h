// The on-screen note after a share: "COPIED TO CLIPBOARD" (or that there was no clipboard),
// shown over every screen for a moment and faded out, in the player's language.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class PanelGroup;
class Scene;
class Text;
}  // namespace bt

class UI_ShareNote : public bt::Behaviour {
 public:
  /// How long the note stays, then fades [s of real time].
  static constexpr float kShowTime = 1.6f;
  static constexpr float kFadeTime = 0.4f;

  bt::Ref<bt::PanelGroup> _group;
  bt::Ref<bt::Text> _text;

  void OnStart() override;
  void OnDestroy() override;
  void Update() override;

  void Show(bool copied);
  bool Shown() const { return m_left > 0.0f; }

  /// The hidden note on its own canvas above the game's screens.
  static UI_ShareNote* Build(bt::Scene& scene);

 private:
  void SetAlpha(float alpha);

  float m_left = 0.0f;
  bool m_subscribed = false;
};
