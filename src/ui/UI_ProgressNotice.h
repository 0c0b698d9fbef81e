// The on-screen notice that the player's progress is not being saved (the disk is full, the
// store's file cannot be written): shown over every screen for as long as that lasts. While it
// shows, it has the store write what is still unsaved every few seconds, and once at quit.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class PanelGroup;
class Scene;
}  // namespace bt

class UI_ProgressNotice : public bt::Behaviour {
 public:
  /// The English text key of the notice; a row of the localisation table.
  static constexpr const char* kText = "Progress is not being saved";
  /// Time between two tries to write the unsaved changes [s of real time].
  static constexpr float kRetryInterval = 5.0f;

  bt::Ref<bt::PanelGroup> _group;

  void OnStart() override;
  void Update() override;
  void OnApplicationQuit() override;

  bool Shown() const { return m_shown; }

  /// The notice on its own canvas above the game's screens; it never takes a press.
  static UI_ProgressNotice* Build(bt::Scene& scene);

 private:
  void Show(bool shown);

  bool m_shown = true;  // so the first Show(false) hides it
  float m_untilRetry = kRetryInterval;
};
