#include "world/BuildingCollider.h"

#include "platform/core/Entity.h"
#include "platform/render/Renderer.h"

namespace {
// A see-through copy of the building's own look when none is authored.
std::shared_ptr<bt::Material> SeeThroughOf(const bt::Material& solid) {
  auto m = std::make_shared<bt::Material>(solid);
  m->name = solid.name + " (see-through)";
  m->transparent = true;
  m->color.a = 0.3f;
  return m;
}
}  // namespace

void BuildingCollider::ChangeMat(bool hide) {
  bt::Renderer* r = GetEntity().GetBehaviourInChildren<bt::Renderer>(true);
  _renderer = r;
  if (!r) return;
  if (hide) {
    if (_isHide) return;
    _isHide = true;
    _material = r->GetMaterial();
    if (!_transparentMaterial && _material) _transparentMaterial = SeeThroughOf(*_material);
    r->SetMaterial(_transparentMaterial);
  } else {
    _isHide = false;
    if (_material) r->SetMaterial(_material);
  }
}
