/*
 * Makes a lifted item's materials flare up when its AbductedChange is raised. Listen keeps the
 * subscription in step with the enabled state and the chosen item, StartFlash replaces a running
 * flash, and Flash drives the emission of materials gathered on first use. Part of the glow is
 * left on at the end until ResetMaterials clears it.
 */
#include "ufo/FlashAbducted.h"

#include <algorithm>

#include "core/GameManager.h"
#include "data/Flash_Database.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "ufo/AbductedItem.h"

namespace {
constexpr const char* kEmission = "_EmissionCoef";
}

void FlashAbducted::SetItem(AbductedItem* item) {
  Listen(false);
  abductedItem = item;
  if (IsActiveAndEnabled()) Listen(true);
}

void FlashAbducted::Listen(bool on) {
  if (!on) {
    // m_listening is the item really subscribed to, which lets SetItem change abductedItem without
    // leaving a handler on the old one.
    if (AbductedItem* item = m_listening.Get()) item->AbductedChange.Unsubscribe(this, &FlashAbducted::StartFlash);
    m_listening.Reset();
    return;
  }
  if (!abductedItem) abductedItem = GetEntity().GetBehaviourInParent<AbductedItem>();
  if (AbductedItem* item = abductedItem.Get()) {
    item->AbductedChange.Subscribe(this, &FlashAbducted::StartFlash);
    m_listening = item;
  }
}

void FlashAbducted::OnEnable() { Listen(true); }
void FlashAbducted::OnDisable() { Listen(false); }

void FlashAbducted::StartFlash() {
  StopAllRoutines();
  StartRoutine(Flash());
}

void FlashAbducted::GatherMaterials() {
  if (renderers.empty() && RenderersBelow)
    for (bt::Renderer* r : GetEntity().GetBehavioursInChildren<bt::Renderer>()) renderers.emplace_back(r);
  for (auto& ref : renderers)
    if (bt::Renderer* r = ref.Get()) {
      r->OwnMaterial();
      materials.push_back(r->GetMaterial());
    }
}

void FlashAbducted::SetEmission(float value) {
  for (auto& m : materials) m->SetFloat(kEmission, value);
}

void FlashAbducted::ResetMaterials() { SetEmission(0.0f); }

bt::Routine FlashAbducted::Flash() {
  if (materials.empty()) GatherMaterials();
  if (materials.empty()) co_return;
  const Flash_Database* tuning = data;
  if (!tuning)
    if (GameManager* gm = GameManager::Instance()) tuning = gm->Flash_Database.get();
  if (tuning) {
    FlashTime = tuning->FlashTime;
    FlashStrength = tuning->FlashStrength;
  }
  float t = 0.0f;
  // Read from the material, so a flash that interrupts another goes on from the current glow. From
  // 0 to a strength of 2, the value is 1 at half of FlashTime and the fall stops near 0.5; with a
  // FlashTime of 0 neither loop runs.
  float start = materials.front()->GetFloat(kEmission);
  auto value = [&] { return start + (FlashStrength - start) * std::min(t / FlashTime, 1.0f); };
  while (t < FlashTime) {
    SetEmission(value());
    t += GetTime().DeltaTime();
    co_await bt::WaitFrame{};
  }
  // It falls only a quarter of the way back: the lifted item is usually gone by then.
  while (t > 0.25f * FlashTime) {
    SetEmission(value());
    t -= GetTime().DeltaTime();
    co_await bt::WaitFrame{};
  }
}
