// The behaviour on the root of a saucer model (a skin): keeps the beam pointing down and
// reaching the ground, places the size and direction markers under the saucer, tints the
// markers in the skin's colour and, on bots, shows whether the bot is a danger to the player
// (skull indicator) or prey for the player (skull).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace bt {
class Camera;
class Entity;
}  // namespace bt
class FlashAbducted;
class Player_ColliderManager;
class Player_Move;

class UFO_Logic : public bt::Behaviour {
 public:
  bool IsUpdateGameModeInfo = false;
  bt::Ref<Player_Move> PlayerMove;
  bt::Ref<Player_ColliderManager> PlayerCM;
  bt::Ref<bt::Camera> MainCamera;
  bool IsBot = false;
  bt::Ref<Player_ColliderManager> Player;
  bt::Ref<FlashAbducted> flashAbducted;
  bt::Ref<bt::Entity> Beam;
  bt::Ref<bt::Entity> SizeIndicator;
  bt::Ref<bt::Entity> DirectionIndicator;
  bt::Ref<bt::Entity> SkullIndicator;
  bt::Ref<bt::Entity> Crown;
  bt::Ref<bt::Entity> Skull;
  bt::Color LightColor = bt::Color::White();

  /// Tints the size, direction and skull indicators in LightColor.
  void SetLightsColors();

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  void SelfUpdate();
  void SelfLateUpdate();

 private:
  void PlaceMarkers();
  void ScaleBeam();
  void ShowThreat();
  bool m_subscribed = false;
};
