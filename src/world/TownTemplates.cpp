/*
 * Assembles buildings and trees from primitive parts and offers the named ones as templates. A
 * template here holds a name and a build function; behaviours, colliders and models are added when
 * that function runs on a root. Meshes and materials come from the engine's TownMaterials service,
 * so repeated builds share them and differ by scale and colour. Resolve copies the build functions
 * into the environment data by name, while BuildBuilding can also be called directly with a plan.
 */
#include "world/TownTemplates.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "data/DataReader.h"
#include "data/EnvironmentDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "world/AbductedItem.h"
#include "world/BuildingCollider.h"
#include "world/Environment_SelectMesh.h"
#include "world/Environment_Tree.h"
#include "world/FlashAbducted.h"
#include "world/TownLayers.h"
#include "world/TownMaterials.h"

namespace TownTemplates {

namespace {

using Parts = std::vector<std::pair<bt::MeshPtr, bt::Matrix4x4>>;

TownMaterials& Look(bt::Entity& e) { return e.GetScene().GetEngine().Service<TownMaterials>(); }

bt::MeshPtr Unit(TownMaterials& look, bt::PrimitiveType type) { return look.Primitive(type); }

// Unit-footprint building shapes (x and z from -0.5 to 0.5, y from 0 to 1): the entity's
// visual child is scaled to the building's size, so every building of a look shares one mesh.
bt::MeshPtr BuildingShape(TownMaterials& look, const std::string& name) {
  // The key uses the look name, not the geometry: house, cottage and farmhouse are made of the
  // same parts but get a mesh each, and an unknown name gets a plain box under its own key.
  return look.Shape("building_" + name, [&]() {
    bt::MeshPtr box = Unit(look, bt::PrimitiveType::Box);
    bt::MeshPtr cone4 = std::make_shared<const bt::Mesh>(bt::Mesh::Cone(4));
    bt::MeshPtr cylinder = Unit(look, bt::PrimitiveType::Cylinder);
    bt::MeshPtr sphere = Unit(look, bt::PrimitiveType::Sphere);
    Parts parts;
    if (name == "tower") {
      // A part spans its centre plus and minus half its scale, so these stack without gaps: body 0
      // to 0.9, slab 0.9 to 0.96, top box 0.96 to 1.
      parts = {{box, TownPart({0, 0.45f, 0}, {1, 0.9f, 1})},
               {box, TownPart({0, 0.93f, 0}, {0.7f, 0.06f, 0.7f})},
               {box, TownPart({0.2f, 0.98f, 0.2f}, {0.15f, 0.04f, 0.15f})}};
    } else if (name == "office") {
      parts = {{box, TownPart({0, 0.35f, 0}, {1, 0.7f, 1})}, {box, TownPart({0.1f, 0.85f, -0.1f}, {0.8f, 0.3f, 0.8f})}};
    } else if (name == "house" || name == "cottage" || name == "farmhouse") {
      // The 45 degree turn squares the four-sided cone with the walls. The 1.45 scale makes up for
      // a square being narrower from edge to edge than from corner to corner: 1.45 x 0.707 is
      // about 1.03, a slight overhang.
      parts = {{box, TownPart({0, 0.3f, 0}, {1, 0.6f, 1})},
               {cone4, TownPart({0, 0.8f, 0}, {1.45f, 0.4f, 1.45f}, {0, 45, 0})}};
    } else if (name == "villa") {
      parts = {{box, TownPart({-0.15f, 0.3f, 0}, {0.7f, 0.6f, 1})},
               {box, TownPart({0.3f, 0.2f, 0.1f}, {0.4f, 0.4f, 0.8f})},
               {cone4, TownPart({-0.15f, 0.78f, 0}, {1.0f, 0.36f, 1.4f}, {0, 45, 0})}};
    } else if (name == "barn") {
      // Turned 90 degrees about x, the cylinder lies along z. It spans y 0.24 to 0.96 and sinks
      // into the box below 0.6, which leaves a rounded roof.
      parts = {{box, TownPart({0, 0.3f, 0}, {1, 0.6f, 1})},
               {cylinder, TownPart({0, 0.6f, 0}, {0.72f, 1.0f, 0.72f}, {90, 0, 0})}};
    } else if (name == "silo") {
      parts = {{cylinder, TownPart({0, 0.45f, 0}, {1, 0.9f, 1})}, {sphere, TownPart({0, 0.9f, 0}, {1, 0.2f, 1})}};
    } else if (name == "warehouse" || name == "factory") {
      parts = {{box, TownPart({0, 0.4f, 0}, {1, 0.8f, 1})},
               {cylinder, TownPart({0, 0.8f, 0}, {1.0f, 1.0f, 0.4f}, {0, 0, 90})}};
      if (name == "factory") parts.push_back({cylinder, TownPart({0.3f, 1.1f, 0.3f}, {0.12f, 0.6f, 0.12f})});
    } else if (name == "shop") {
      parts = {{box, TownPart({0, 0.45f, 0}, {1, 0.9f, 1})}, {box, TownPart({0, 0.35f, 0.55f}, {1.0f, 0.06f, 0.15f})}};
    } else if (name == "kiosk") {
      parts = {{box, TownPart({0, 0.4f, 0}, {1, 0.8f, 1})},
               {cone4, TownPart({0, 0.9f, 0}, {1.5f, 0.2f, 1.5f}, {0, 45, 0})}};
    } else {  // block
      parts = {{box, TownPart({0, 0.5f, 0}, {1, 1, 1})}};
    }
    bt::Mesh mesh = bt::Mesh::Combine(parts);
    // Done on the combined mesh, so that faces are judged by the way they point after their parts
    // were turned.
    TownMaterials::PlainRoofs(mesh);
    return mesh;
  });
}

// Window rows and columns of the looks that have them, sized for their usual heights.
struct Windows {
  // Zero floors means a look without windows, which BuildBuilding gives a plain colour.
  int floors = 0, columns = 0;
};
Windows WindowsOf(const std::string& look, float height) {
  // Truncated to whole floors of 3.2 units, at least one: a height of 8 gives 2, and 2 gives 1.
  int floors = std::max(1, static_cast<int>(height / 3.2f));
  if (look == "tower") return {floors, 5};
  if (look == "office") return {floors, 4};
  if (look == "block") return {floors, 3};
  // One row fewer than the height allows, so a shop 10 units high has 2 rows instead of 3.
  if (look == "shop") return {std::max(1, floors - 1), 3};
  return {};
}

struct Palette {
  std::vector<unsigned> colors;
};

// The keys are the look names of BuildingShape; a look added there without an entry here gets
// BuildingColor's fallback.
const std::map<std::string, Palette>& Palettes() {
  static const std::map<std::string, Palette> palettes = {
      {"tower", {{0x9fb4c7, 0x7d8fa3, 0xb7c2cc, 0x6f86a0}}},
      {"office", {{0xc9c3b6, 0xa9b7c4, 0xd6d0c4, 0x8ea2b5}}},
      {"block", {{0xc98e6b, 0xb07656, 0xd8b48f, 0xa46a56}}},
      {"shop", {{0xe3b94f, 0x6fb3a8, 0xe07a5f, 0x81b29a}}},
      {"house", {{0xf2e3c6, 0xe7c9a9, 0xcfe0e8, 0xf4d6d2, 0xe9e4b8}}},
      {"cottage", {{0xf5efe0, 0xe8d8b0, 0xd9e4c8}}},
      {"villa", {{0xfaf3e3, 0xe2d6c2, 0xd3e2ea}}},
      {"farmhouse", {{0xf3ede2, 0xe6dcc6}}},
      {"barn", {{0xb23a2e, 0xa2452f, 0x9c2f2a}}},
      {"silo", {{0xc4c8cc, 0xb0b6bc}}},
      {"warehouse", {{0x8d99a6, 0x9aa38f, 0xa8a39a}}},
      {"factory", {{0x8a8f96, 0x9c8b7c}}},
      {"kiosk", {{0xe9c46a, 0x2a9d8f, 0xf4a261}}},
  };
  return palettes;
}

}  // namespace

bt::Color BuildingColor(const std::string& look, bt::Random& random) {
  auto it = Palettes().find(look);
  // An unknown look returns before drawing a number, so it does not advance the generator's
  // sequence.
  if (it == Palettes().end()) return bt::Color::Hex(0xd8cbb4);
  const auto& colors = it->second.colors;
  // Relies on the integer Range leaving out its upper bound: 4 colours give indices 0 to 3.
  return bt::Color::Hex(colors[static_cast<size_t>(random.Range(0, static_cast<int>(colors.size())))]);
}

void BuildBuilding(bt::Entity& root, const BuildingPlan& plan) {
  TownMaterials& look = Look(root);
  root.SetLayer(TownLayers::Buildings);
  root.AddBehaviour<AbductedItem>(AbductedItemType::building, plan.Mass);
  // The renderer sits on the Model child, not on the root, hence RenderersBelow; trees list their
  // renderers by hand instead.
  root.AddBehaviour<FlashAbducted>()->RenderersBelow = true;
  auto* body = root.AddBehaviour<bt::Rigidbody>();
  body->SetIsKinematic(true);
  // The box covers the whole model, roof included, so that the camera's ray finds it.
  const bt::MeshPtr& shape = BuildingShape(look, plan.Look);
  // Measured from the mesh because some looks reach past the unit box: the factory's chimney ends
  // at y 1.4, so with a plan height of 10 the collider must be 14 high and centred at 7.
  bt::Bounds bounds = shape->ComputeBounds();
  auto* box = root.AddBehaviour<bt::BoxCollider>();
  // The plan's size is applied to the Model child, not to the root, so the collider has to be
  // scaled here as well.
  box->SetSize(bt::Vector3::Scale(bounds.extents * 2.0f, plan.Size));
  box->SetCenter(bt::Vector3::Scale(bounds.center, plan.Size));
  auto* building = root.AddBehaviour<BuildingCollider>();
  building->_transparentMaterial = look.SeeThrough();
  bt::Entity* model = root.GetScene().CreateEntity("Model", &root);
  model->SetLayer(TownLayers::Buildings);
  model->SetLocalScale(plan.Size);
  auto* renderer = model->AddBehaviour<bt::MeshRenderer>();
  renderer->SetMesh(shape);
  renderer->SetStatic(true);  // drawn with its ground cell until it is taken
  Windows windows = WindowsOf(plan.Look, plan.Size.y);
  renderer->SetMaterial(windows.floors > 0 ? look.Facade(windows.floors, windows.columns, plan.Color)
                                           : look.Colored(plan.Color));
}

namespace {

bt::Template House(const std::string& name, const std::string& lookName, bt::Vector3 size, int mass) {
  // The arguments are captured by value because the template outlives this call. The colour is
  // drawn inside the build, so two houses from one template can differ.
  return {name, [=](bt::Entity& root) {
            bt::Random& random = root.GetScene().GetEngine().GetRandom();
            BuildBuilding(root, {lookName, size, mass, BuildingColor(lookName, random)});
          }};
}

// A tree: an abductable trunk and crown over a stump that stays when the tree is taken. The
// crown is one of two shapes of its kind.
bt::Template Tree(const std::string& name, int mass, float height, bt::Color leaves, bool pine) {
  return {name, [=](bt::Entity& root) {
            TownMaterials& look = Look(root);
            root.SetLayer(TownLayers::Items);
            root.AddBehaviour<AbductedItem>(AbductedItemType::tree, mass);
            auto* flash = root.AddBehaviour<FlashAbducted>();  // the crowns, not the stump that stays
            auto* trunk = root.AddBehaviour<bt::CapsuleCollider>();
            // Far thinner than the crown: an oak of height 7 has a collider radius of 0.84 under a
            // crown 4.2 wide.
            trunk->SetRadius(height * 0.12f);
            trunk->SetHeight(height);
            trunk->SetCenter({0, height * 0.5f, 0});
            auto* select = root.AddBehaviour<Environment_SelectMesh>();
            auto crownShape = [&](int variant) {
              // Built for a tree of height 1 and scaled by the crown entity, so all trees of one
              // name share two meshes.
              return look.Shape(name + "_" + std::to_string(variant), [&]() {
                bt::MeshPtr cylinder = look.Primitive(bt::PrimitiveType::Cylinder);
                bt::MeshPtr crownPart = look.Primitive(pine ? bt::PrimitiveType::Cone : bt::PrimitiveType::Sphere);
                Parts parts = {{cylinder, TownPart({0, 0.25f, 0}, {0.1f, 0.5f, 0.1f})}};
                if (pine) {
                  parts.push_back({crownPart, TownPart({0, 0.45f, 0}, {0.55f, 0.45f, 0.55f})});
                  parts.push_back({crownPart, TownPart({0, 0.72f, 0}, {0.4f, 0.4f, 0.4f})});
                  // The third cone makes this variant taller: the tip moves from 0.92 to 1.045 of
                  // the height, or from about 7.4 to 8.4 units for a pine of 8.
                  if (variant == 1) parts.push_back({crownPart, TownPart({0, 0.92f, 0}, {0.25f, 0.25f, 0.25f})});
                } else if (variant == 0) {
                  parts.push_back({crownPart, TownPart({0, 0.68f, 0}, {0.6f, 0.55f, 0.6f})});
                } else {
                  parts.push_back({crownPart, TownPart({-0.1f, 0.6f, 0}, {0.45f, 0.45f, 0.45f})});
                  parts.push_back({crownPart, TownPart({0.12f, 0.78f, 0.05f}, {0.4f, 0.4f, 0.4f})});
                }
                return bt::Mesh::Combine(parts);
              });
            };
            for (int variant = 0; variant < 2; ++variant) {
              bt::Entity* crown = root.GetScene().CreateEntity("Crown" + std::to_string(variant), &root);
              crown->SetLocalScale({height, height, height});
              auto* r = crown->AddBehaviour<bt::MeshRenderer>();
              r->SetMesh(crownShape(variant));
              r->SetMaterial(look.Colored(leaves));
              r->SetStatic(true);
              // Both crowns are built and handed to select, and flash gets both renderers, because
              // which crown shows is not settled here.
              select->Meshes.emplace_back(crown);
              flash->renderers.emplace_back(r);
            }
            bt::Entity* stump = root.GetScene().CreateEntity("Stump", &root);
            // Half the stump's fixed height of 0.3, so it rests on the ground whatever the tree's
            // size. At 0.13 of the height it is wider than the trunk's 0.1.
            stump->SetLocalPosition({0, 0.15f, 0});
            stump->SetLocalScale({height * 0.13f, 0.3f, height * 0.13f});
            auto* r = stump->AddBehaviour<bt::MeshRenderer>();
            r->SetPrimitive(bt::PrimitiveType::Cylinder);
            r->SetMaterial(look.Colored(bt::Color::Hex(0x6b4a2f)));
            r->SetStatic(true);
            root.AddBehaviour<Environment_Tree>()->Stump = stump;
          }};
}

// Built once, on first use. Names must stay unique, since Find returns the first match, and they
// must match those in the environment data.
const std::vector<bt::Template>& Catalogue() {
  static const std::vector<bt::Template> catalogue = {
      House("house_cottage", "cottage", {7, 6, 7}, 3),
      House("house_townhouse", "house", {8, 8, 7}, 5),
      House("house_villa", "villa", {11, 7, 9}, 6),
      House("house_bungalow", "house", {9, 5, 8}, 4),
      Tree("tree_oak", 3, 7.0f, bt::Color::Hex(0x4f8f3a), false),
      Tree("tree_birch", 2, 5.5f, bt::Color::Hex(0x86b84a), false),
      Tree("tree_pine", 3, 8.0f, bt::Color::Hex(0x2f6b3f), true),
      House("farm_barn", "barn", {12, 8, 9}, 6),
      House("farm_silo", "silo", {5, 12, 5}, 5),
      House("farm_house", "farmhouse", {9, 7, 8}, 5),
  };
  return catalogue;
}

}  // namespace

std::optional<bt::Template> Find(const std::string& name) {
  for (const bt::Template& t : Catalogue())
    if (t.name == name) return t;
  return std::nullopt;
}

void Resolve(EnvironmentDatabase& environment, DataFaults& faults) {
  for (size_t i = 0; i < environment.environment.size(); ++i) {
    for (bt::Template& variant : environment.environment[i].Templates) {
      // A variant that already has a build keeps it, so resolving the same data again changes
      // nothing that succeeded before.
      if (variant.build) continue;
      // An unknown name does not end the loop, so one run reports every bad name. TownData::Load
      // then gives up because faults has grown.
      if (auto ours = Find(variant.name))
        variant.build = ours->build;
      else
        faults.Add(DataReader::FileOf("EnvironmentDatabase") + ": environment[" + std::to_string(i) +
                   "].Templates: no town template named '" + variant.name + "'");
    }
  }
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const bt::Template& t : Catalogue()) names.push_back(t.name);
  return names;
}

}  // namespace TownTemplates
