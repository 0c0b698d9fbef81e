// The town's shared look: one material per colour (so props of a colour draw together), the
// see-through material of buildings, the compound meshes of houses, trees, cars and animals,
// and the generated clothing textures of people. Created on first use, per engine.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

class TownMaterials : public bt::EngineService {
 public:
  explicit TownMaterials(bt::Engine& engine) : EngineService(engine) {}

  const std::shared_ptr<bt::Material>& Colored(bt::Color color);
  /// A material with a texture (people's clothes), tinted white.
  const std::shared_ptr<bt::Material>& Textured(const std::string& texture);
  const std::shared_ptr<bt::Material>& SeeThrough();
  /// A compound mesh built once by `make` and shared under `key`.
  const bt::MeshPtr& Shape(const std::string& key, const std::function<bt::Mesh()>& make);
  /// The unit primitive of that type.
  const bt::MeshPtr& Primitive(bt::PrimitiveType type);
  /// Names of the clothing textures of people, registered on first use.
  const std::vector<std::string>& PersonTextures();
  /// The body shapes of cars: sedan, hatchback, van, pickup.
  const std::vector<bt::MeshPtr>& CarMeshes();

 private:
  std::map<uint32_t, std::shared_ptr<bt::Material>> m_colored;
  std::map<std::string, std::shared_ptr<bt::Material>> m_textured;
  std::shared_ptr<bt::Material> m_seeThrough;
  std::map<std::string, bt::MeshPtr> m_shapes;
  std::vector<std::string> m_personTextures;
  std::vector<bt::MeshPtr> m_carMeshes;
};
