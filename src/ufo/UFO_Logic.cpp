/*
 * Keeps a saucer's visuals in step with its flight: the beam upright and stretched to the flight
 * height, the indicators placed under the saucer, and a bot marked as bigger or smaller than the
 * player. OnStart links the model to the saucer above it and registers the model with Player_Move,
 * which turns it. From then on the hub's update and late update do the work, so OnEnable needs a
 * hub to subscribe to.
 */
#include "ufo/UFO_Logic.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "data/UFO_Database.h"
#include "platform/core/Entity.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/Player_Move.h"
#include "world/AbductedItem.h"
#include "world/FlashAbducted.h"

namespace {
void SetShown(bt::Entity* e, bool shown) {
  // Sets the state only when it differs, since ShowThreat asks every frame.
  if (e && e->ActiveSelf() != shown) e->SetActive(shown);
}
void Tint(bt::Entity* e, bt::Color color) {
  if (!e) return;
  for (bt::Renderer* r : e->GetBehavioursInChildren<bt::Renderer>(true)) {
    bt::Material& m = r->OwnMaterial();
    // Alpha comes from the material itself, so a tint leaves each part's transparency as it was.
    m.color = {color.r, color.g, color.b, m.color.a};
  }
}
}  // namespace

void UFO_Logic::OnEnable() {
  auto* hub = EventManager::Instance();
  if (!hub || m_subscribed) return;
  hub->OnUpdate.Subscribe(this, &UFO_Logic::SelfUpdate);
  hub->OnLateUpdate.Subscribe(this, &UFO_Logic::SelfLateUpdate);
  m_subscribed = true;
}

void UFO_Logic::OnDisable() {
  auto* hub = EventManager::Instance();
  if (!hub || !m_subscribed) return;
  hub->OnUpdate.Unsubscribe(this, &UFO_Logic::SelfUpdate);
  hub->OnLateUpdate.Unsubscribe(this, &UFO_Logic::SelfLateUpdate);
  m_subscribed = false;
}

void UFO_Logic::OnStart() {
  Player_Move* move = GetEntity().Parent() ? GetEntity().Parent()->GetBehaviourInParent<Player_Move>() : nullptr;
  if (move) {
    move->SetUFO(&GetEntity());
  } else {
    // A display copy (the shop's turning model): no beam or markers.
    SetShown(Beam.Get(), false);
    SetShown(SizeIndicator.Get(), false);
    SetShown(Crown.Get(), false);
    SetShown(Skull.Get(), false);
  }
  if (auto* gc = GameController::Instance())
    if (bt::Entity* player = gc->Player()) Player = player->GetBehaviour<Player_ColliderManager>();
  PlayerMove = move;
  if (bt::Entity* parent = GetEntity().Parent()) PlayerCM = parent->GetBehaviour<Player_ColliderManager>();
  MainCamera = bt::Camera::Main(GetScene());
  IsBot = move && move->GetEntity().GetBehaviour<Player_Input>() == nullptr;
  // Markers start hidden on every saucer; ShowThreat later shows the skulls, on bots only.
  SetShown(SkullIndicator.Get(), false);
  SetShown(Crown.Get(), false);
  SetShown(Skull.Get(), false);
  if (FlashAbducted* flash = flashAbducted.Get())
    if (bt::Entity* parent = GetEntity().Parent()) flash->SetItem(parent->GetBehaviourInParent<AbductedItem>());
}

void UFO_Logic::SetLightsColors() {
  Tint(SizeIndicator.Get(), LightColor);
  Tint(DirectionIndicator.Get(), LightColor);
  Tint(SkullIndicator.Get(), LightColor);
}

void UFO_Logic::SelfUpdate() {
  // Player_Move tilts the saucer, so the beam's world rotation is reset each frame to keep it from
  // leaning along.
  if (bt::Entity* beam = Beam.Get()) beam->SetRotation(bt::Quaternion::Identity());
}

void UFO_Logic::SelfLateUpdate() {
  // During Load the flag is cleared again every frame, so the colours are reapplied each time and
  // once more on the first frame after it.
  if (!IsUpdateGameModeInfo) {
    SetLightsColors();
    IsUpdateGameModeInfo = true;
  }
  // While the round is being readied the colours are applied again afterwards.
  if (auto* gc = GameController::Instance())
    if (gc->GameState() == GameState::Load) IsUpdateGameModeInfo = false;
  PlaceMarkers();
  ScaleBeam();
  if (bt::Entity* skull = SkullIndicator.Get())
    if (bt::Camera* cam = MainCamera.Get()) {
      // Takes only the yaw of the camera's parent, or 0 without one, so the marker turns with the
      // view but ignores its pitch.
      float yaw = cam->GetEntity().Parent() ? cam->GetEntity().Parent()->EulerAngles().y : 0.0f;
      skull->SetRotation(bt::Quaternion::Euler(-90.0f, yaw - 90.0f, -90.0f));
    }
  ShowThreat();
}

void UFO_Logic::PlaceMarkers() {
  bt::Entity* size = SizeIndicator.Get();
  Player_Move* move = PlayerMove.Get();
  if (!size || !move) return;
  bt::Vector3 at = move->GetEntity().Position();
  size->SetPosition({at.x, 0.15f, at.z});
  size->SetRotation(bt::Quaternion::Euler(-90.0f, 0.0f, -90.0f));
  bt::Entity* arrow = DirectionIndicator.Get();
  bt::Vector3 dir = move->MoveDirection();
  if (!arrow || bt::Vector3::Angle(arrow->Forward(), dir) <= 0.0f) return;
  arrow->SetRotation(bt::Quaternion::LookRotation(dir));
  // Keeps the yaw that LookRotation just gave and replaces the other two angles with the size
  // indicator's fixed ones.
  arrow->SetRotation(bt::Quaternion::Euler(-90.0f, arrow->EulerAngles().y, -90.0f));
}

void UFO_Logic::ScaleBeam() {
  bt::Entity* beam = Beam.Get();
  Player_Move* move = PlayerMove.Get();
  if (!beam || !beam->ActiveSelf() || !move || !move->Data) return;
  float reference = UFO_Database::At(move->Data->HightChange, 1);
  float own = move->GetEntity().LocalScale().y;
  if (reference <= 0.0f || own == 0.0f) return;
  // Dividing by the saucer's own scale cancels what the beam inherits from it. At flight height
  // 12, a level 1 height of 8 and a scale of 2, the local scale is 12 / 8 / 2 = 0.75, which shows
  // as 1.5.
  beam->SetLocalScale({1.0f, move->FlyHight() / reference / own, 1.0f});
}

void UFO_Logic::ShowThreat() {
  if (!IsBot) return;
  // A bot made before the player's saucer registered finds it later.
  if (!Player)
    if (auto* gc = GameController::Instance())
      if (bt::Entity* p = gc->Player()) Player = p->GetBehaviour<Player_ColliderManager>();
  Player_ColliderManager* player = Player.Get();
  Player_ColliderManager* self = PlayerCM.Get();
  if (!player || !self) return;
  // Equal masses show neither marker. Against a player of mass 3, a bot of mass 5 shows
  // SkullIndicator and a bot of mass 2 shows Skull.
  SetShown(SkullIndicator.Get(), player->Mass < self->Mass);
  SetShown(Skull.Get(), self->Mass < player->Mass);
}
