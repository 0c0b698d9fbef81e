/*
 * Tracks the enabled renderers and cameras for the whole engine, and keeps each renderer's
 * material, world box and visibility up to date. Enabling a renderer enters it in the Renderers
 * service and disabling removes it, so the service holds raw pointers it does not own. A second
 * list narrows these to entities that listen for visibility: adding and removing patch it, and a
 * changed listener count rebuilds it.
 */
#include "platform/core/InlineList.h"
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Entity.h"

namespace bt {

float Material::GetFloat(const std::string& key, float fallback) const {
  auto it = floats.find(key);
  return it == floats.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& key, float value) {
  floats[key] = value;
  // Keeps the field in step with the map entry; code that writes `floats` directly bypasses this.
  if (key == "_EmissionCoef") emission = value;
}

namespace {
bool IsAlbedoKey(const std::string& key) { return key == "_Albedo" || key == "_MainTex"; }
}  // namespace

void Material::SetTexture(const std::string& key, std::string textureName) {
  if (IsAlbedoKey(key)) albedo = std::move(textureName);
  else textures[key] = std::move(textureName);
}

std::string Material::GetTexture(const std::string& key) const {
  if (IsAlbedoKey(key)) return albedo;
  auto it = textures.find(key);
  return it == textures.end() ? std::string() : it->second;
}

void Renderer::OnEnable() { GetEngine().Service<Renderers>().Add(this); }

void Renderer::OnDisable() {
  GetEngine().Service<Renderers>().Remove(this);
  // A disabled renderer counts as unseen, so behaviours that are still active hear of it if it was
  // visible.
  SetVisible(false);
}

Material& Renderer::OwnMaterial() {
  // A sole owner keeps its material, so repeated calls return the same copy.
  if (m_material.use_count() > 1) m_material = std::make_shared<Material>(*m_material);
  return *m_material;
}

Bounds Renderer::WorldBounds() const {
  Bounds local = LocalBounds();
  uint64_t pose = GetEntity().PoseVersion();
  // The local box is compared too, because it can change while the entity stands still.
  bool same = m_boundsKept && pose == m_boundsPose && local.center == m_boundsLocal.center &&
              local.extents == m_boundsLocal.extents;
  if (!same) {
    m_boundsWorld = Bounds::Transformed(local, GetEntity().LocalToWorld());
    m_boundsLocal = local;
    m_boundsPose = pose;
    m_boundsKept = true;
  }
  return m_boundsWorld;
}

void Renderer::SetVisible(bool visible) {
  if (m_visible == visible) return;
  // Set before the reports, so a behaviour asking IsVisible() gets the new state.
  m_visible = visible;
  // A report may add behaviours to this entity (reallocating its list): walk a checked copy.
  InlineList<Ref<Behaviour>, 12> targets;
  for (auto& b : GetEntity().Behaviours()) targets.Add(Ref<Behaviour>(b.get()));
  for (size_t i = 0; i < targets.Size(); ++i) {
    Behaviour* b = targets[i].Get();
    // Checked at its turn: an earlier report may have destroyed or disabled it.
    if (!b || !b->IsActiveAndEnabled()) continue;
    if (visible) b->OnBecameVisible();
    else b->OnBecameInvisible();
  }
}

void Renderers::Add(Renderer* r) {
  if (std::find(m_renderers.begin(), m_renderers.end(), r) != m_renderers.end()) return;
  m_renderers.push_back(r);
  if (r->GetEntity().VisibilityListened()) m_listening.push_back(r);
}
void Renderers::Remove(Renderer* r) {
  std::erase(m_renderers, r);
  // Reads the entity, so it must still exist here.
  if (r->GetEntity().VisibilityListened()) std::erase(m_listening, r);
}
const std::vector<Renderer*>& Renderers::Listening() {
  // An entity that starts listening may have renderers enabled already: gather them again.
  if (m_listenersSeen != GetEngine().VisibilityListeners()) {
    m_listenersSeen = GetEngine().VisibilityListeners();
    m_listening.clear();
    for (Renderer* r : m_renderers)
      if (r->GetEntity().VisibilityListened()) m_listening.push_back(r);
  }
  return m_listening;
}
void Renderers::AddCamera(Camera* c) {
  if (std::find(m_cameras.begin(), m_cameras.end(), c) == m_cameras.end()) m_cameras.push_back(c);
}
void Renderers::RemoveCamera(Camera* c) { std::erase(m_cameras, c); }

}  // namespace bt
