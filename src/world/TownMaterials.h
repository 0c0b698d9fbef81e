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
#include "platform/anim/AnimatorGraph.h"
#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

/// The transform of a part of a compound mesh: position, scale, then turn [euler: degrees].
inline bt::Matrix4x4 TownPart(bt::Vector3 position, bt::Vector3 scale, bt::Vector3 euler = {}) {
  return bt::Matrix4x4::TRS(position, bt::Quaternion::Euler(euler), scale);
}

class TownMaterials : public bt::EngineService {
 public:
  explicit TownMaterials(bt::Engine& engine) : EngineService(engine) {}

  const std::shared_ptr<bt::Material>& Colored(bt::Color color);
  /// A material with a texture (people's clothes), tinted white.
  const std::shared_ptr<bt::Material>& Textured(const std::string& texture);
  /// A building's material: rows of windows of its look (`floors` x `columns`) tinted with its
  /// colour. Roofs of facade meshes sample the texture's plain corner (see PlainRoofs).
  const std::shared_ptr<bt::Material>& Facade(int floors, int columns, bt::Color color);
  /// Points the texture coordinates of upward and downward faces at the plain corner of a
  /// facade texture, so that windows show on walls only.
  static void PlainRoofs(bt::Mesh& mesh);
  const std::shared_ptr<bt::Material>& SeeThrough();
  /// A compound mesh built once by `make` and shared under `key`.
  const bt::MeshPtr& Shape(const std::string& key, const std::function<bt::Mesh()>& make);
  /// The unit primitive of that type.
  const bt::MeshPtr& Primitive(bt::PrimitiveType type);
  /// Names of the clothing textures of people, registered on first use.
  const std::vector<std::string>& PersonTextures();
  /// The body shapes of cars: sedan, hatchback, van, pickup.
  const std::vector<bt::MeshPtr>& CarMeshes();
  /// The motion graph of a walking person's model: parameter "MoveState" picks standing,
  /// a bobbing walk (started at "Offset" of its cycle) or a twirl in the air.
  const std::shared_ptr<const bt::AnimatorGraph>& WalkerGraph();

 private:
  std::map<uint32_t, std::shared_ptr<bt::Material>> m_colored;
  std::map<std::string, std::shared_ptr<bt::Material>> m_textured;
  std::map<std::pair<std::string, uint32_t>, std::shared_ptr<bt::Material>> m_facades;
  std::shared_ptr<bt::Material> m_seeThrough;
  std::map<std::string, bt::MeshPtr> m_shapes;
  std::vector<std::string> m_personTextures;
  std::vector<bt::MeshPtr> m_carMeshes;
  std::shared_ptr<const bt::AnimatorGraph> m_walkerGraph;
};
