/*
 * Copies the main camera's forward and up directions each update instead of aiming at its
 * position, so the entity stays parallel to the screen.
 */
#include "ufo/LookAtCamera.h"

#include "platform/core/Entity.h"
#include "platform/render/Camera.h"

LookAtCamera::LookAtCamera() { RequestTicks(bt::kTickUpdate); }

void LookAtCamera::OnStart() { myCamera = bt::Camera::Main(GetScene()); }

void LookAtCamera::Update() {
  if (bt::Camera* camera = myCamera.Get())
    GetEntity().SetRotation(bt::Quaternion::LookRotation(camera->GetEntity().Forward(), camera->GetEntity().Up()));
}
