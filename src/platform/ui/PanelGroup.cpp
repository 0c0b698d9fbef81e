#include "platform/ui/PanelGroup.h"

#include "platform/core/Entity.h"

namespace bt {

void PanelGroup::SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }

namespace {
// Visits the enabled groups from `entity` upwards until one ignores its parents; stops early
// when `visit` returns false.
template <class Fn>
void ForEachGroupUp(const Entity& entity, Fn visit) {
  for (const Entity* e = &entity; e; e = e->Parent()) {
    bool stop = false;
    for (PanelGroup* g : e->GetBehaviours<PanelGroup>()) {
      if (!g->Enabled()) continue;
      if (!visit(*g)) return;
      stop = stop || g->IgnoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

float PanelGroup::EffectiveAlpha(const Entity& entity) {
  float alpha = 1.0f;
  ForEachGroupUp(entity, [&](const PanelGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool PanelGroup::EffectiveInteractable(const Entity& entity) {
  bool on = true;
  ForEachGroupUp(entity, [&](const PanelGroup& g) {
    on = g.Interactable();
    return on;  // one group that says no is enough
  });
  return on;
}

bool PanelGroup::EffectiveBlocksInput(const Entity& entity) {
  bool on = true;
  ForEachGroupUp(entity, [&](const PanelGroup& g) {
    on = g.BlocksInput();
    return on;
  });
  return on;
}

}  // namespace bt
