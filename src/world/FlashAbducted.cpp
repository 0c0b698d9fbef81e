#include "world/FlashAbducted.h"

#include <algorithm>

#include "core/GameManager.h"
#include "data/Flash_Database.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "world/AbductedItem.h"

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
namespace {
bt::Material& OwnWithEmission(bt::Renderer& r) {
  bt::Material& own = r.OwnMaterial();
  // The value gets its entry now: setting it in a flash then only changes a number.
  if (!own.HasFloat(kEmission)) own.SetFloat(kEmission, own.emission);
  return own;
}
}  // namespace

// The materials join `materials` at the first flash only: held here as well, they would look
// shared to a behaviour that owns its renderer's material in its own start (a person's clothes),
// which would then copy it again.
void FlashAbducted::OnStart() {
  CollectRenderers();
  for (auto& ref : renderers)
    if (bt::Renderer* r = ref.Get()) OwnWithEmission(*r);
  materials.reserve(renderers.size());
}
void FlashAbducted::OnDisable() { Listen(false); }

void FlashAbducted::StartFlash() {
  StopAllRoutines();
  StartRoutine(Flash());
}

void FlashAbducted::CollectRenderers() {
  if (renderers.empty() && RenderersBelow)
    for (bt::Renderer* r : GetEntity().GetBehavioursInChildren<bt::Renderer>()) renderers.emplace_back(r);
}

void FlashAbducted::GatherMaterials() {
  CollectRenderers();
  // A renderer given another material since (a building seen through) is taken again.
  for (auto& ref : renderers)
    if (bt::Renderer* r = ref.Get()) {
      if (std::find(materials.begin(), materials.end(), r->GetMaterial()) != materials.end()) continue;
      OwnWithEmission(*r);
      materials.push_back(r->GetMaterial());
    }
}

void FlashAbducted::SetEmission(float value) {
  for (auto& m : materials) m->SetFloat(kEmission, value);
}

void FlashAbducted::ResetMaterials() { SetEmission(0.0f); }

bt::Routine FlashAbducted::Flash() {
  GatherMaterials();
  if (materials.empty()) co_return;
  const Flash_Database* tuning = data;
  if (!tuning)
    if (GameManager* gm = GameManager::Instance()) tuning = gm->Flash_Database.get();
  if (tuning) {
    FlashTime = tuning->FlashTime;
    FlashStrength = tuning->FlashStrength;
  }
  float t = 0.0f;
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
