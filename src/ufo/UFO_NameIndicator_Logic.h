// The name tags over the saucers: a world-space canvas holding one tag per saucer of the round.
// Every late tick each tag follows its saucer (on the ground under it, moved by Offset), faces
// away from the camera and updates its bar and fire; the canvas scales with the camera's
// distance so that the tags keep their size on the screen. Shown while a round runs; a
// destroyed saucer's tag goes at the next late tick.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "ufo/LeaderBoardItem.h"

namespace bt {
class Camera;
class Canvas;
}  // namespace bt
class UFO_NameIndicator_Element;

class UFO_NameIndicator_Logic : public bt::Behaviour {
 public:
  bt::Ref<bt::Canvas> canvas;
  bt::Template IndicatorTemplate;
  /// Offset of a tag from the point on the ground under its saucer [units: world units].
  bt::Vector3 Offset;
  /// Camera-to-pivot distance at which the canvas has scale 1 [units: world units, limit: > 0;
  /// otherwise the canvas keeps scale 1].
  float defaultCamDistance = 30.0f;
  bt::Ref<bt::Camera> MainCamera;
  std::vector<bt::Ref<UFO_NameIndicator_Element>> indicators;

  /// One tag per leaderboard entry, in order.
  virtual void SpawnIndicators(const std::vector<LeaderBoardItem>& items);
  void Show();
  /// Hides the canvas and puts out every tag's fire.
  void Hide();
  void SelfUpdate();

  /// The canvas scale for a camera `distance` from its pivot.
  static float CanvasScale(float distance, float defaultDistance);

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void Listen(bool on);
  bool m_subscribed = false;
};
