/*
 * Turns a table of looks into templates that build saucers out of primitives and small generated
 * meshes. A template holds only a name and a build function, so meshes and materials are made when
 * that function runs on a root entity. BuildBody makes the hull used by both the playable model
 * and the preview; BuildModel adds the beam, markers and overhead signs and hands each to the
 * UFO_Logic on the root. Build functions point into the static table instead of copying a row.
 * Resolve plugs these functions into catalogue skins that have none.
 */
#include "ufo/UFO_SkinModels.h"

#include <cmath>
#include <functional>
#include <memory>

#include "data/StoreItemsDatabase.h"
#include "data/UFO_Database.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelBuilder.h"
#include "ufo/UFO_Logic.h"
#include "world/FlashAbducted.h"

namespace {

using bt::Color;
using bt::PrimitiveType;
using bt::Vector3;

// Level-1 flight height the beam is modelled for; UFO_Logic stretches it from there.
constexpr float kBeamModelHeight = 5.0f;

// Selects the parts in BuildBody; skins that share a shape differ only in their colours.
enum class Shape { Classic, Flat, Tall, Ring, Twin, Spiky };

// One row of the table. The light colour serves the lamps, the beam and the ground markers, and a
// paler mix of it the dome.
struct SkinLook {
  const char* name;
  Shape shape;
  Color body;
  Color accent;
  Color light;
};

// The first row is the default and the fallback for unknown names, so moving another row to the
// top changes both. The names are the keys by which catalogue skins find their model.
const SkinLook kLooks[] = {
    {"ufo_classic", Shape::Classic, Color::Hex(0xb8c4cf), Color::Hex(0x5d6b78), Color::Hex(0x39e6ff)},
    {"ufo_lime", Shape::Tall, Color::Hex(0x8fd14f), Color::Hex(0x3b6b1c), Color::Hex(0xc6ff4a)},
    {"ufo_coral", Shape::Flat, Color::Hex(0xf0765a), Color::Hex(0x7a2a1c), Color::Hex(0xff9a7d)},
    {"ufo_frost", Shape::Ring, Color::Hex(0xd8f0ff), Color::Hex(0x6a9ab8), Color::Hex(0x9fe6ff)},
    {"ufo_amber", Shape::Twin, Color::Hex(0xe89a2a), Color::Hex(0x6b3f0c), Color::Hex(0xffc24a)},
    {"ufo_violet", Shape::Ring, Color::Hex(0x7b4fd1), Color::Hex(0x2e1a5e), Color::Hex(0xc08bff)},
    {"ufo_onyx", Shape::Spiky, Color::Hex(0x3a3f45), Color::Hex(0x15181b), Color::Hex(0xff4a3a)},
    {"ufo_bronze", Shape::Flat, Color::Hex(0xb0703c), Color::Hex(0x5a3215), Color::Hex(0xffb070)},
    {"ufo_silver", Shape::Tall, Color::Hex(0xd0d4da), Color::Hex(0x70767e), Color::Hex(0xf0f4ff)},
    {"ufo_gold", Shape::Spiky, Color::Hex(0xe0b23a), Color::Hex(0x7a5a12), Color::Hex(0xffe066)},
    {"ufo_ruby", Shape::Classic, Color::Hex(0xc0304a), Color::Hex(0x5a1020), Color::Hex(0xff5d7a)},
    {"ufo_ocean", Shape::Twin, Color::Hex(0x2f7fd0), Color::Hex(0x123a66), Color::Hex(0x52b8ff)},
};

// Makes a new material on every call, so two saucers of one skin do not share any. An emission of
// 0 leaves the shader value unset.
std::shared_ptr<bt::Material> MakeMaterial(const std::string& name, Color color, float emission = 0.0f,
                                           bool transparent = false) {
  auto m = std::make_shared<bt::Material>();
  m->name = name;
  m->color = color;
  m->transparent = transparent;
  if (emission > 0.0f) m->SetFloat("_EmissionCoef", emission);
  return m;
}

// Flat markers lie in the xy plane like sprites (the model turns them onto the ground); both
// sides are drawn.
void AddTwoSided(bt::Mesh& m, Vector3 a, Vector3 b, Vector3 c) {
  // Index of the first of the six vertices added here. Each side needs its own three because the
  // normals differ, and the offset lets several triangles share one mesh.
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (Vector3 p : {a, b, c}) m.vertices.push_back({p, {0, 0, -1}, {p.x, p.y}});
  for (Vector3 p : {a, b, c}) m.vertices.push_back({p, {0, 0, 1}, {p.x, p.y}});
  // The second triangle swaps its last two corners, which reverses the winding so that it faces
  // the other way.
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base + 3, base + 5, base + 4});
}

// Each segment is a quad between the two radii, cut into two triangles along i0-o1. The last
// segment ends at a full turn and so closes the ring. 32 segments give 64 two-sided triangles, or
// 384 vertices.
bt::MeshPtr RingMesh(float inner, float outer, int segments) {
  bt::Mesh m;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2.0f * bt::kPi * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2.0f * bt::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    Vector3 i0{inner * bt::Mathf::Cos(a0), inner * bt::Mathf::Sin(a0), 0}, i1{inner * bt::Mathf::Cos(a1), inner * bt::Mathf::Sin(a1), 0};
    Vector3 o0{outer * bt::Mathf::Cos(a0), outer * bt::Mathf::Sin(a0), 0}, o1{outer * bt::Mathf::Cos(a1), outer * bt::Mathf::Sin(a1), 0};
    AddTwoSided(m, i0, o0, o1);
    AddTwoSided(m, i0, o1, i1);
  }
  return std::make_shared<const bt::Mesh>(std::move(m));
}

// An arrowhead pointing along +x just outside the ring.
bt::MeshPtr ArrowMesh() {
  bt::Mesh m;
  AddTwoSided(m, {1.15f, -0.42f, 0}, {1.75f, 0, 0}, {1.15f, 0.42f, 0});
  return std::make_shared<const bt::Mesh>(std::move(m));
}

// A danger mark: a ring with a bar across it.
bt::MeshPtr DangerMesh() {
  // Copied because RingMesh returns a shared constant mesh. The bar's ends at x = 0.6 reach into
  // the band between 0.55 and 0.75, so no gap shows between bar and ring.
  bt::Mesh m = *RingMesh(0.55f, 0.75f, 20);
  AddTwoSided(m, {-0.6f, -0.1f, 0}, {0.6f, -0.1f, 0}, {0.6f, 0.1f, 0});
  AddTwoSided(m, {-0.6f, -0.1f, 0}, {0.6f, 0.1f, 0}, {-0.6f, 0.1f, 0});
  return std::make_shared<const bt::Mesh>(std::move(m));
}

// The position is relative to the parent, so the part moves and scales with it.
bt::Entity* Child(bt::Entity& parent, const char* name, Vector3 localPosition = {}) {
  bt::Entity* e = parent.GetScene().CreateEntity(name, &parent);
  e->SetLocalPosition(localPosition);
  return e;
}

bt::MeshRenderer* MeshOn(bt::Entity& e, bt::MeshPtr mesh, std::shared_ptr<bt::Material> material) {
  auto* r = e.AddBehaviour<bt::MeshRenderer>();
  r->SetMesh(std::move(mesh));
  r->SetMaterial(std::move(material));
  return r;
}

// Builds the visible hull under the root and returns it, so that the caller can collect the hull's
// renderers apart from the rest of the model.
bt::Entity* BuildBody(bt::Entity& root, const SkinLook& look) {
  auto body = MakeMaterial(std::string(look.name) + " body", look.body);
  auto accent = MakeMaterial(std::string(look.name) + " accent", look.accent);
  auto glass = MakeMaterial(std::string(look.name) + " dome", Color::Lerp(look.light, Color::White(), 0.55f), 0.3f);
  auto lamp = MakeMaterial(std::string(look.name) + " lamp", look.light, 1.2f);
  bt::Entity* hull = Child(root, "Hull");
  bt::ModelBuilder model(*hull, body);
  // Used as it stands by the Classic and Twin shapes; the other shapes set a radius that suits
  // their own rim.
  float lampRadius = 1.85f;
  switch (look.shape) {
    case Shape::Classic:
      model.Part(PrimitiveType::Sphere, {0, 0, 0}, {3.8f, 0.75f, 3.8f});
      model.Part(PrimitiveType::Cylinder, {0, -0.05f, 0}, {4.0f, 0.16f, 4.0f}, accent);
      model.Part(PrimitiveType::Sphere, {0, 0.35f, 0}, {1.7f, 1.3f, 1.7f}, glass);
      break;
    case Shape::Flat:
      model.Part(PrimitiveType::Cylinder, {0, 0, 0}, {4.2f, 0.35f, 4.2f});
      model.Part(PrimitiveType::Sphere, {0, 0.15f, 0}, {3.2f, 0.6f, 3.2f}, accent);
      model.Part(PrimitiveType::Sphere, {0, 0.4f, 0}, {1.4f, 0.8f, 1.4f}, glass);
      lampRadius = 2.0f;
      break;
    case Shape::Tall:
      model.Part(PrimitiveType::Sphere, {0, 0, 0}, {3.4f, 0.9f, 3.4f});
      model.Part(PrimitiveType::Cylinder, {0, 0.45f, 0}, {1.6f, 0.6f, 1.6f}, accent);
      model.Part(PrimitiveType::Sphere, {0, 0.9f, 0}, {1.5f, 1.5f, 1.5f}, glass);
      lampRadius = 1.65f;
      break;
    case Shape::Ring:
      model.Part(PrimitiveType::Cylinder, {0, 0, 0}, {4.4f, 0.22f, 4.4f}, accent);
      model.Part(PrimitiveType::Cylinder, {0, 0.02f, 0}, {3.4f, 0.3f, 3.4f});
      model.Part(PrimitiveType::Sphere, {0, 0.3f, 0}, {2.0f, 1.1f, 2.0f}, glass);
      lampRadius = 2.1f;
      break;
    case Shape::Twin:
      model.Part(PrimitiveType::Sphere, {0, 0, 0}, {3.8f, 0.7f, 3.8f});
      model.Part(PrimitiveType::Sphere, {-0.75f, 0.35f, 0}, {1.1f, 1.0f, 1.1f}, glass);
      model.Part(PrimitiveType::Sphere, {0.75f, 0.35f, 0}, {1.1f, 1.0f, 1.1f}, glass);
      model.Part(PrimitiveType::Cylinder, {0, -0.1f, 0}, {2.4f, 0.2f, 2.4f}, accent);
      break;
    case Shape::Spiky:
      model.Part(PrimitiveType::Sphere, {0, 0, 0}, {3.7f, 0.8f, 3.7f});
      model.Part(PrimitiveType::Sphere, {0, 0.35f, 0}, {1.6f, 1.2f, 1.6f}, glass);
      for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * bt::kPi / 3.0f;
        // The turn of -90 about z lays the cone on its side and the yaw of -a swings its tip the
        // way it was moved from the centre, so each spike points outwards. Spike 1 sits and points
        // at 60 degrees.
        model.Part(PrimitiveType::Cone, {2.0f * bt::Mathf::Cos(a), 0, 2.0f * bt::Mathf::Sin(a)}, {0.35f, 0.9f, 0.35f}, accent,
                   {0, -a * bt::kRad2Deg, -90.0f});
      }
      lampRadius = 1.5f;
      break;
  }
  for (int i = 0; i < 8; ++i) {
    // Lamps stand 45 degrees apart; the extra 0.2 radians, about 11 degrees, keeps them off the x
    // and z axes.
    float a = static_cast<float>(i) * bt::kPi / 4.0f + 0.2f;
    model.Part(PrimitiveType::Sphere, {lampRadius * bt::Mathf::Cos(a), 0.05f, lampRadius * bt::Mathf::Sin(a)}, {0.32f, 0.32f, 0.32f},
               lamp);
  }
  model.Part(PrimitiveType::Sphere, {0, -0.3f, 0}, {1.3f, 0.35f, 1.3f}, lamp);
  return hull;
}

void BuildModel(bt::Entity& root, const SkinLook& look) {
  auto* logic = root.AddBehaviour<UFO_Logic>();
  logic->LightColor = look.light;
  bt::Entity* hull = BuildBody(root, look);
  auto* flash = root.AddBehaviour<FlashAbducted>();
  // Only the hull's renderers are handed over, so the beam, the markers, the crown and the skulls
  // take no part in the flash.
  for (bt::Renderer* r : hull->GetBehavioursInChildren<bt::Renderer>(true)) flash->renderers.emplace_back(r);
  logic->flashAbducted = flash;

  // The beam hangs from the saucer's centre to the ground at the level-1 flight height.
  bt::Entity* beam = Child(root, "Beam");
  // The cone is lowered by half its height, to -2.5, so its tip is at the saucer's centre and its
  // foot at -5. Because the offset is on the child, scaling the Beam entity in height stretches it
  // downwards from the saucer instead of around its middle.
  bt::Entity* cone = Child(*beam, "BeamCone", {0, -kBeamModelHeight * 0.5f, 0});
  cone->SetLocalScale({2.0f * UFO_SkinModels::kBeamRadius, kBeamModelHeight, 2.0f * UFO_SkinModels::kBeamRadius});
  auto beamLook = MakeMaterial(std::string(look.name) + " beam", {look.light.r, look.light.g, look.light.b, 0.38f}, 0.8f, true);
  cone->AddBehaviour<bt::MeshRenderer>()->SetPrimitive(PrimitiveType::Cone);
  cone->GetBehaviour<bt::MeshRenderer>()->SetMaterial(beamLook);
  logic->Beam = beam;

  // Ring and arrow are given the same material. Its alpha is lowered afterwards, as the look's
  // light colour is opaque.
  auto marker = MakeMaterial(std::string(look.name) + " marker", look.light, 0.6f, true);
  marker->color.a = 0.85f;
  bt::Entity* size = Child(root, "SizeIndicator");
  // The ring mesh has an outer radius of 1, so this scale puts its edge at 2.2, the radius of the
  // beam's foot.
  size->SetLocalScale(bt::Vector3::One() * UFO_SkinModels::kBeamRadius);
  MeshOn(*size, RingMesh(0.9f, 1.0f, 32), marker);
  logic->SizeIndicator = size;
  // A child of the ring, so it grows with it: the tip at 1.75 lies 3.85 units out at this scale.
  bt::Entity* arrow = Child(*size, "DirectionIndicator");
  MeshOn(*arrow, ArrowMesh(), marker);
  logic->DirectionIndicator = arrow;

  bt::Entity* danger = Child(root, "SkullIndicator", {0, 1.9f, 0});
  MeshOn(*danger, DangerMesh(), MakeMaterial("danger", Color::Hex(0xff3030), 1.0f));
  logic->SkullIndicator = danger;

  bt::Entity* crown = Child(root, "Crown", {0, 1.5f, 0});
  auto gold = MakeMaterial("crown", Color::Hex(0xffd23a), 0.6f);
  bt::ModelBuilder crownModel(*crown, gold);
  crownModel.Part(PrimitiveType::Cylinder, {0, 0, 0}, {1.2f, 0.3f, 1.2f});
  for (int i = 0; i < 5; ++i) {
    // Five points, 72 degrees apart.
    float a = static_cast<float>(i) * 2.0f * bt::kPi / 5.0f;
    crownModel.Part(PrimitiveType::Cone, {0.5f * bt::Mathf::Cos(a), 0.35f, 0.5f * bt::Mathf::Sin(a)}, {0.3f, 0.45f, 0.3f});
  }
  logic->Crown = crown;

  bt::Entity* skull = Child(root, "Skull", {0, 2.0f, 0});
  bt::ModelBuilder skullModel(*skull, MakeMaterial("skull", Color::Hex(0xf4f4ee), 0.4f));
  skullModel.Part(PrimitiveType::Sphere, {0, 0, 0}, {0.9f, 0.85f, 0.8f});
  skullModel.Part(PrimitiveType::Box, {0, -0.45f, 0.05f}, {0.5f, 0.3f, 0.5f});
  auto eye = MakeMaterial("skull eye", Color::Hex(0x202020));
  // Both eyes sit on the -z side, which makes that side the face.
  skullModel.Part(PrimitiveType::Sphere, {-0.2f, 0.05f, -0.35f}, {0.25f, 0.25f, 0.2f}, eye);
  skullModel.Part(PrimitiveType::Sphere, {0.2f, 0.05f, -0.35f}, {0.25f, 0.25f, 0.2f}, eye);
  logic->Skull = skull;
}

// Matches the whole name, case included. Null lets the caller decide about the fallback: Find
// warns, Preview stays silent.
const SkinLook* LookOf(const std::string& name) {
  for (const SkinLook& look : kLooks)
    if (name == look.name) return &look;
  return nullptr;
}

bt::Template TemplateOf(const SkinLook& look) {
  // Capturing by reference holds only because rows live in a static table; a look on the stack
  // would dangle by the time the template is built.
  return bt::Template{look.name, [&look](bt::Entity& root) { BuildModel(root, look); }};
}

}  // namespace

namespace UFO_SkinModels {

const std::vector<std::string>& Names() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const SkinLook& look : kLooks) out.emplace_back(look.name);
    return out;
  }();
  return names;
}

bt::Template Find(const std::string& name) {
  if (const SkinLook* look = LookOf(name)) return TemplateOf(*look);
  bt::Log::Warning("no saucer model named \"{}\"; using {}", name, kLooks[0].name);
  return TemplateOf(kLooks[0]);
}

bt::Template Default() { return TemplateOf(kLooks[0]); }

bt::Template Preview(const std::string& name) {
  const SkinLook* look = LookOf(name);
  if (!look) look = &kLooks[0];
  return bt::Template{std::string(look->name) + " preview", [look](bt::Entity& root) { BuildBody(root, *look); }};
}

// Skins that already have a build function are left alone, so a second call changes nothing. Only
// the function is copied: a skin with an unknown name gets the default model but keeps its own
// name.
void Resolve(StoreItemsDatabase& catalogue) {
  for (AllUFO& group : catalogue.AllUfos)
    for (StoreUFO& skin : group.StoreUfos)
      if (!skin.Template.build) {
        bt::Template model = Find(skin.Template.name);
        skin.Template.build = model.build;
      }
}

}  // namespace UFO_SkinModels
