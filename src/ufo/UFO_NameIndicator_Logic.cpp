#include "ufo/UFO_NameIndicator_Logic.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/core/Entity.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/UFO_NameIndicator_Element.h"
#include "world/FX_Fire.h"

void UFO_NameIndicator_Logic::OnEnable() { Listen(true); }
void UFO_NameIndicator_Logic::OnDisable() { Listen(false); }

void UFO_NameIndicator_Logic::Listen(bool on) {
  EventManager* hub = EventManager::Instance();
  // A call that asks for the present state does nothing, so handlers are never doubled. Without a
  // hub the flag keeps its value, and a later enable can still subscribe.
  if (!hub || m_subscribed == on) return;
  if (on) {
    hub->OnLateUpdate.Subscribe(this, &UFO_NameIndicator_Logic::SelfUpdate);
    hub->OnGameStartedAction.Subscribe(this, &UFO_NameIndicator_Logic::Show);
    hub->OnEndGameAction.Subscribe(this, &UFO_NameIndicator_Logic::Hide);
  } else {
    hub->OnLateUpdate.Unsubscribe(this, &UFO_NameIndicator_Logic::SelfUpdate);
    hub->OnGameStartedAction.Unsubscribe(this, &UFO_NameIndicator_Logic::Show);
    hub->OnEndGameAction.Unsubscribe(this, &UFO_NameIndicator_Logic::Hide);
  }
  m_subscribed = on;
}

void UFO_NameIndicator_Logic::OnStart() {
  MainCamera = bt::Camera::Main(GetScene());
  if (bt::Canvas* c = canvas.Get()) c->SetWorldCamera(MainCamera.Get());
  Hide();
}

void UFO_NameIndicator_Logic::SpawnIndicators(const std::vector<LeaderBoardItem>& items) {
  bt::Canvas* c = canvas.Get();
  if (!c || !IndicatorTemplate.build) return;
  for (const LeaderBoardItem& item : items) {
    bt::Entity* tag = GetScene().Instantiate(IndicatorTemplate, &c->GetEntity());
    auto* element = tag->GetBehaviour<UFO_NameIndicator_Element>();
    if (!element) continue;
    if (bt::Text* label = element->name.Get()) label->SetText(item.Name);
    element->SetColors(item.PlayerColor);
    // This link keeps the tag alive: SelfUpdate destroys a tag whose saucer reference is empty, so
    // it has to be set before the next late tick.
    element->colliderManager = item.PlayerColliderManager;
    element->SetRank(item.IsBot);
    indicators.emplace_back(element);
  }
}

void UFO_NameIndicator_Logic::Show() {
  if (bt::Canvas* c = canvas.Get()) c->SetEnabled(true);
}

void UFO_NameIndicator_Logic::Hide() {
  if (bt::Canvas* c = canvas.Get()) c->SetEnabled(false);
  for (const auto& tag : indicators)
    if (UFO_NameIndicator_Element* element = tag.Get())
      if (FX_Fire* fx = element->fire.Get()) fx->GetEntity().SetActive(false);
}

float UFO_NameIndicator_Logic::CanvasScale(float distance, float defaultDistance) {
  // A camera 45 units from its pivot with a default of 30 gives scale 1.5, which makes up for the
  // greater distance.
  return defaultDistance > 0.0f ? distance / defaultDistance : 1.0f;
}

void UFO_NameIndicator_Logic::SelfUpdate() {
  bt::Camera* camera = MainCamera.Get();
  bt::Canvas* c = canvas.Get();
  if (!camera || !c) return;
  const bt::Vector3 eye = camera->GetEntity().Position();
  // The tags grow with the camera's distance (the player's size, a tall screen's pull-back) so
  // they keep one size on screen, measured against the screen's short side: on an upright screen
  // the view's height is the long side, and a tag sized by it would cover the beam.
  if (bt::Entity* pivot = camera->GetEntity().Parent()) {
    const float zoomed = (eye - pivot->Position()).Magnitude() * std::min(1.0f, camera->Aspect());
    c->GetEntity().SetLocalScale(bt::Vector3::One() * CanvasScale(zoomed, defaultCamDistance));
  }
  const bt::Quaternion facing = bt::Quaternion::LookRotation(camera->GetEntity().Forward(), camera->GetEntity().Up());
  for (auto it = indicators.begin(); it != indicators.end();) {
    UFO_NameIndicator_Element* element = it->Get();
    Player_ColliderManager* ufo = element ? element->colliderManager.Get() : nullptr;
    if (!ufo) {
      if (element) GetScene().Destroy(&element->GetEntity());
      it = indicators.erase(it);
      continue;
    }
    const bt::Vector3 at = ufo->GetEntity().Position();
    bt::Entity& tag = element->GetEntity();
    tag.SetPosition(bt::Vector3(at.x, 0.0f, at.z) + Offset);
    // Every tag faces the screen squarely, as the camera looks: a tag turned towards its saucer
    // tilts once the saucer leaves the ground (a rival lifted by a beam) and its bar then cuts
    // across the tags around it.
    tag.SetRotation(facing);
    element->SetProgress();
    element->SetFire();
    ++it;
  }
}
