// What draws: the base of every renderer (mesh, line, particles, text in the world), its
// material and its visibility to the main camera. The Renderers service keeps the enabled
// renderers and cameras so that visibility and drawing need not search the scene.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace bt {

/// Colour, texture and named shader values ("_EmissionCoef" makes a model glow, "_Albedo" names
/// its texture). Shared between renderers; copy it to change one renderer alone.
struct Material {
  std::string name = "Default";
  Color color = Color::White();
  std::string albedo;  // texture name, empty for none
  bool transparent = false;
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  std::map<std::string, std::string> textures;  // slots other than "_Albedo"

  /// "_EmissionCoef", kept apart because every frame reads it for every renderer.
  float emission = 0.0f;

  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  void SetFloat(const std::string& key, float value);
  bool HasFloat(const std::string& key) const { return floats.count(key) > 0; }
  /// Texture slots by shader name: "_Albedo" (and its alias "_MainTex") is `albedo`.
  void SetTexture(const std::string& key, std::string textureName);
  std::string GetTexture(const std::string& key) const;
};

/// What a renderer draws, so that drawing can sort renderers without asking their type.
enum class RendererKind { Mesh, Line, Particles, Text, Other };

class Renderer : public Behaviour {
 public:
  virtual RendererKind Kind() const { return RendererKind::Other; }
  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
  void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
  /// Gives this renderer its own copy of the material and returns it.
  Material& OwnMaterial();

  /// The renderer's box in its entity's local space.
  virtual Bounds LocalBounds() const { return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}; }
  /// The local box under the entity's pose; kept until the entity moves or the local box
  /// changes, since most of a town stands still.
  virtual Bounds WorldBounds() const;

  /// As the visibility pass last found it; kept only on entities that listen for the reports.
  bool IsVisible() const { return m_visible; }
  /// Called by the visibility pass; reports the change to every behaviour of the entity.
  void SetVisible(bool visible);

 private:
  friend class RenderQueue;
  std::shared_ptr<Material> m_material = std::make_shared<Material>();
  mutable size_t m_batchHint = 0;  // the render queue's batch it joined last
  bool m_visible = false;
  mutable bool m_boundsKept = false;
  mutable uint64_t m_boundsPose = 0;
  mutable Bounds m_boundsLocal;
  mutable Bounds m_boundsWorld;
};

class Renderers : public EngineService {
 public:
  explicit Renderers(Engine& engine) : EngineService(engine) {}
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  const std::vector<Renderer*>& All() const { return m_renderers; }
  /// The enabled renderers whose entity listens for visibility reports, in the order of All().
  const std::vector<Renderer*>& Listening();
  const std::vector<Camera*>& Cameras() const { return m_cameras; }

 private:
  std::vector<Renderer*> m_renderers;
  std::vector<Renderer*> m_listening;
  uint64_t m_listenersSeen = 0;  // the engine's listener count m_listening was gathered at
  std::vector<Camera*> m_cameras;
};

}  // namespace bt
