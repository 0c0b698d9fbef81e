// The flash of an item whose abduction begins: its renderers' emission rises to the flash
// strength and falls back part of the way while the beam lifts it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
struct Material;
class Renderer;
}  // namespace bt
class AbductedItem;
class Flash_Database;

class FlashAbducted : public bt::Behaviour {
 public:
  /// Flash tuning; the progression manager's when not set.
  const Flash_Database* data = nullptr;
  float FlashTime = 0.3f;
  float FlashStrength = 1.5f;
  std::vector<bt::Ref<bt::Renderer>> renderers;
  /// When `renderers` is empty when starting, take every renderer of this entity and below
  /// (town items whose models are built after their behaviours).
  bool RenderersBelow = false;
  std::vector<std::shared_ptr<bt::Material>> materials;

  AbductedItem* Item() const { return abductedItem.Get(); }
  /// Follows this item's abduction from now on.
  void SetItem(AbductedItem* item);

  void OnEnable() override;
  void OnDisable() override;
  /// Gives its renderers their own materials now, so that a flash in the round finds them ready.
  void OnStart() override;

  void StartFlash();
  /// Sets every material's "_EmissionCoef" back to 0.
  void ResetMaterials();

 private:
  bt::Routine Flash();
  void CollectRenderers();
  void GatherMaterials();
  void SetEmission(float value);
  void Listen(bool on);

  bt::Ref<AbductedItem> abductedItem;
  bt::Ref<AbductedItem> m_listening;
};
