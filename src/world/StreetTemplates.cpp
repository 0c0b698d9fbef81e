/*
 * Assembles the town's people, cows, cars and props on a root entity the caller supplies.
 * BuildProp takes ordinary kinds from a table of plans and hands the special ones to a builder
 * each. Whatever a beam can take goes through Abductable, and its collider sits on the same
 * entity. Combined meshes are requested from the engine's TownMaterials under a name key, so a
 * shape need not be rebuilt for every instance. The templates wrap builders under a name that Find
 * matches.
 */
#include "world/StreetTemplates.h"

#include <functional>
#include <map>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "world/AbductedItem.h"
#include "world/Enviroment_PhysicsOptimizer.h"
#include "world/FX_Fire.h"
#include "world/FlashAbducted.h"
#include "world/MoveMe.h"
#include "world/ObjectRotator.h"
#include "world/RotateMe.h"
#include "world/TownLayers.h"
#include "world/TownMaterials.h"
#include "world/WaypointMovement.h"

namespace StreetTemplates {

namespace {

using Parts = std::vector<std::pair<bt::MeshPtr, bt::Matrix4x4>>;

TownMaterials& Look(bt::Entity& e) { return e.GetScene().GetEngine().Service<TownMaterials>(); }

// Puts the entity on the layer the saucers' beams search and makes it abductable.
void Abductable(bt::Entity& e, AbductedItemType type, int mass) {
  e.SetLayer(TownLayers::Items);
  e.AddBehaviour<AbductedItem>(type, mass);
  // The builders call this before they create their models, so there is no renderer to list yet;
  // the flash collects them itself when it starts.
  e.AddBehaviour<FlashAbducted>()->RenderersBelow = true;
}
bt::Random& Rand(bt::Entity& e) { return e.GetScene().GetEngine().GetRandom(); }

// The model is a child of its own so that callers can scale the returned entity without scaling
// the collider on the root.
bt::Entity& Model(bt::Entity& root, const std::string& name, const bt::MeshPtr& mesh, bt::Color color,
                  bool still = false) {
  bt::Entity* model = root.GetScene().CreateEntity(name, &root);
  auto* r = model->AddBehaviour<bt::MeshRenderer>();
  r->SetMesh(mesh);
  r->SetMaterial(Look(root).Colored(color));
  r->SetStatic(still);  // drawn with its ground cell until it is taken
  return *model;
}

void Box(bt::Entity& root, bt::Vector3 size, bt::Vector3 center) {
  auto* box = root.AddBehaviour<bt::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
}

const unsigned kCarColors[] = {0xd7263d, 0x1b998b, 0x2e86ab, 0xf2c14e, 0xf4f4f4, 0x333333, 0xf46036, 0x5c6b73};
const unsigned kCowColors[] = {0xf4f1ea, 0x8a5a3b, 0x2b2b2b};

// A prop: a shape built once per kind, its colour, collider size and centre, mass, and
// whether it is a loose body (frozen off-screen).
struct PropPlan {
  // A recipe, not a mesh: the table is static and has no TownMaterials at hand, so BuildProp
  // passes them in.
  std::function<Parts(TownMaterials&)> shape;
  unsigned color;
  // Only the size is stored; BuildProp centres the box at half its height, so a shape should stand
  // on y 0.
  bt::Vector3 size;
  // Goes to AbductedItem; the Rigidbody of a loose prop is not given it.
  int mass;
  bool loose;
};

// Filled on the first call and constant afterwards. A new entry is accepted by IsPropKind and
// BuildProp without further changes, but its key must differ from the special kinds, or BuildProp
// would build both on one root.
const std::map<std::string, PropPlan>& Props() {
  using P = bt::PrimitiveType;
  static const std::map<std::string, PropPlan> props = {
      {"bench",
       {[](TownMaterials& l) {
          return Parts{{l.Primitive(P::Box), TownPart({0, 0.45f, 0}, {2.0f, 0.12f, 0.6f})},
                       {l.Primitive(P::Box), TownPart({0, 0.75f, -0.28f}, {2.0f, 0.5f, 0.08f})},
                       {l.Primitive(P::Box), TownPart({0, 0.2f, 0}, {1.8f, 0.4f, 0.4f})}};
        },
        0x8c5a35,
        {2.0f, 1.0f, 0.7f},
        1,
        false}},
      {"lamp",
       {[](TownMaterials& l) {
          return Parts{{l.Primitive(P::Cylinder), TownPart({0, 2.0f, 0}, {0.15f, 4.0f, 0.15f})},
                       {l.Primitive(P::Sphere), TownPart({0, 4.1f, 0}, {0.5f, 0.5f, 0.5f})}};
        },
        0x3d3d3d,
        {0.4f, 4.3f, 0.4f},
        1,
        false}},
      {"hydrant",
       {[](TownMaterials& l) {
          return Parts{{l.Primitive(P::Cylinder), TownPart({0, 0.4f, 0}, {0.35f, 0.8f, 0.35f})},
                       {l.Primitive(P::Sphere), TownPart({0, 0.8f, 0}, {0.35f, 0.3f, 0.35f})}};
        },
        0xd62828,
        {0.4f, 0.9f, 0.4f},
        1,
        false}},
      {"bin",
       {[](TownMaterials& l) {
          return Parts{{l.Primitive(P::Cylinder), TownPart({0, 0.5f, 0}, {0.6f, 1.0f, 0.6f})}};
        },
        0x2d6a4f,
        {0.6f, 1.0f, 0.6f},
        1,
        true}},
      {"crate",
       {[](TownMaterials& l) {
          return Parts{{l.Primitive(P::Box), TownPart({0, 0.5f, 0}, {1, 1, 1})}};
        },
        0xb08850,
        {1, 1, 1},
        1,
        true}},
      {"hay",
       {[](TownMaterials& l) {
          // The 90 degree turn about z lays the cylinder on its side: its height of 1.2 runs along
          // x and its diameter of 1.4 stands upright, hence the centre at 0.7 and the collider
          // size below.
          return Parts{{l.Primitive(P::Cylinder), TownPart({0, 0.7f, 0}, {1.4f, 1.2f, 1.4f}, {0, 0, 90})}};
        },
        0xe0c068,
        {1.2f, 1.4f, 1.4f},
        1,
        true}},
      {"container",
       {[](TownMaterials& l) {
          return Parts{{l.Primitive(P::Box), TownPart({0, 1.3f, 0}, {2.5f, 2.6f, 6.0f})}};
        },
        0x2a6f97,
        {2.5f, 2.6f, 6.0f},
        3,
        false}},
      {"tractor",
       {[](TownMaterials& l) {
          return Parts{{l.Primitive(P::Box), TownPart({0, 1.0f, 0.3f}, {1.6f, 1.0f, 2.6f})},
                       {l.Primitive(P::Box), TownPart({0, 2.0f, -0.5f}, {1.4f, 1.0f, 1.2f})},
                       {l.Primitive(P::Cylinder), TownPart({0, 0.8f, -0.7f}, {2.0f, 1.6f, 1.6f}, {0, 0, 90})},
                       {l.Primitive(P::Cylinder), TownPart({0, 0.5f, 1.2f}, {1.9f, 1.0f, 1.0f}, {0, 0, 90})}};
        },
        0x2d8a3e,
        {2.0f, 2.5f, 3.2f},
        2,
        false}},
      {"boat",
       {[](TownMaterials& l) {
          // The cone continues the hull: 0.8 long and centred on z 2.9, it begins at 2.5, where
          // the box of length 5.0 ends.
          return Parts{{l.Primitive(P::Box), TownPart({0, 0.4f, 0}, {2.2f, 0.8f, 5.0f})},
                       {l.Primitive(P::Cone), TownPart({0, 0.4f, 2.9f}, {2.2f, 0.8f, 0.8f}, {90, 0, 0})},
                       {l.Primitive(P::Box), TownPart({0, 1.2f, -0.8f}, {1.4f, 0.9f, 1.6f})}};
        },
        0xf1faee,
        {2.2f, 1.7f, 6.0f},
        2,
        false}},
      {"fountain",
       {[](TownMaterials& l) {
          // The disc lies at 0.82, just above the basin's top at 0.8, so the two surfaces do not
          // coincide.
          return Parts{{l.Primitive(P::Cylinder), TownPart({0, 0.4f, 0}, {6.0f, 0.8f, 6.0f})},
                       {l.Primitive(P::Cylinder), TownPart({0, 1.4f, 0}, {0.8f, 2.0f, 0.8f})},
                       {l.Primitive(P::Disc), TownPart({0, 0.82f, 0}, {5.4f, 1.0f, 5.4f})}};
        },
        0xbfc5c9,
        {6.0f, 2.4f, 6.0f},
        4,
        false}},
      {"kiosk_umbrella",
       {[](TownMaterials& l) {
          return Parts{{l.Primitive(P::Cylinder), TownPart({0, 1.2f, 0}, {0.1f, 2.4f, 0.1f})},
                       {l.Primitive(P::Cone), TownPart({0, 2.5f, 0}, {2.6f, 0.6f, 2.6f})}};
        },
        0xe76f51,
        {2.6f, 2.8f, 2.6f},
        1,
        false}},
      {"tank",
       {[](TownMaterials& l) {
          // The flattened sphere is centred on the cylinder's top at 5.0 and adds half of 1.2,
          // which gives the collider height of 5.6.
          return Parts{{l.Primitive(P::Cylinder), TownPart({0, 2.5f, 0}, {5, 5, 5})},
                       {l.Primitive(P::Sphere), TownPart({0, 5.0f, 0}, {5, 1.2f, 5})}};
        },
        0xd9d9d9,
        {5, 5.6f, 5},
        5,
        false}},
  };
  return props;
}

// A windmill: a tower that can be abducted, with sails turning about the tower's forward axis.
void BuildWindmill(bt::Entity& root) {
  TownMaterials& look = Look(root);
  Abductable(root, AbductedItemType::simple, 5);
  Box(root, {3.0f, 10.0f, 3.0f}, {0, 5.0f, 0});
  Model(root, "Tower",
        look.Shape("windmill_tower",
                   [&] {
                     return bt::Mesh::Combine(
                         {{look.Primitive(bt::PrimitiveType::Cylinder), TownPart({0, 4.5f, 0}, {3.0f, 9.0f, 3.0f})},
                          {look.Primitive(bt::PrimitiveType::Cone), TownPart({0, 9.8f, 0}, {3.4f, 1.6f, 3.4f})}});
                   }),
        bt::Color::Hex(0xf1e9da), true);
  bt::Entity* sails = root.GetScene().CreateEntity("Sails", &root);
  // The blades are 0.15 thick, so their back is at z 1.625, in front of the tower shaft's radius
  // of 1.5.
  sails->SetLocalPosition({0, 8.5f, 1.7f});
  auto* r = sails->AddBehaviour<bt::MeshRenderer>();
  r->SetMesh(look.Shape("windmill_sails", [&] {
    bt::MeshPtr box = look.Primitive(bt::PrimitiveType::Box);
    return bt::Mesh::Combine(
        {{box, TownPart({0, 0, 0}, {9.0f, 0.8f, 0.15f})}, {box, TownPart({0, 0, 0}, {0.8f, 9.0f, 0.15f})}});
  }));
  // Not marked static as the tower is, because the sails turn all the time.
  r->SetMaterial(look.Colored(bt::Color::Hex(0x8c6b4a)));
  auto* rotator = sails->AddBehaviour<ObjectRotator>();
  rotator->m_Type = ObjectRotator::RotationType::AroundAxis;
  // A local axis follows whatever heading the windmill is placed at; at 40 degrees per second a
  // full turn takes 9 seconds.
  rotator->m_AxisType = ObjectRotator::AxisType::Local;
  rotator->m_axis = bt::Vector3::Forward();
  rotator->m_speed = 40.0f;
}

// A carousel in the park: a roof turning about the world up axis around its centre post.
void BuildCarousel(bt::Entity& root) {
  TownMaterials& look = Look(root);
  Abductable(root, AbductedItemType::simple, 4);
  Box(root, {6.0f, 4.0f, 6.0f}, {0, 2.0f, 0});
  Model(root, "Base", look.Primitive(bt::PrimitiveType::Cylinder), bt::Color::Hex(0xf4d35e), true)
      .SetLocalScale({6.0f, 0.4f, 6.0f});
  bt::Entity* top = root.GetScene().CreateEntity("Top", &root);
  top->SetLocalPosition({0, 3.2f, 0});
  auto* r = top->AddBehaviour<bt::MeshRenderer>();
  r->SetMesh(look.Shape("carousel_top", [&] {
    Parts parts = {{look.Primitive(bt::PrimitiveType::Cone), TownPart({0, 0.6f, 0}, {6.4f, 1.4f, 6.4f})},
                   {look.Primitive(bt::PrimitiveType::Cylinder), TownPart({0, -1.4f, 0}, {0.4f, 3.0f, 0.4f})}};
    // Six seats stand 60 degrees apart on a radius of 2.3: for i = 1, x is 1.15 and z about 1.99.
    // Their y of -1.8 counts from the top's own height of 3.2, so they hang 1.4 above the root.
    for (int i = 0; i < 6; ++i) {
      float a = static_cast<float>(i) * 60.0f * bt::kDeg2Rad;
      parts.push_back({look.Primitive(bt::PrimitiveType::Box),
                       TownPart({2.3f * bt::Mathf::Cos(a), -1.8f, 2.3f * bt::Mathf::Sin(a)}, {0.5f, 0.8f, 1.0f})});
    }
    return bt::Mesh::Combine(parts);
  }));
  r->SetMaterial(look.Colored(bt::Color::Hex(0xee6c4d)));
  auto* rotator = top->AddBehaviour<ObjectRotator>();
  rotator->m_Type = ObjectRotator::RotationType::AroundObject;
  rotator->m_AxisType = ObjectRotator::AxisType::Global;
  rotator->m_axis = bt::Vector3::Up();
  // AroundObject needs this pivot. The top sits straight above the root, so on an upright root it
  // turns in place and does not travel in a circle.
  rotator->m_object = &root;
  rotator->m_speed = 35.0f;
}

// A tumbling sculpture over the park: turns about the centre of its own model.
void BuildSculpture(bt::Entity& root) {
  TownMaterials& look = Look(root);
  bt::Entity* cube = root.GetScene().CreateEntity("Sculpture", &root);
  cube->SetLocalPosition({0, 3.5f, 0});
  // The cube is the abductable entity, not the root, so the plinth is not part of what a beam
  // takes.
  Abductable(*cube, AbductedItemType::simple, 2);
  Box(*cube, {1.6f, 1.6f, 1.6f}, {0, 0, 0});
  Model(*cube, "Model", look.Primitive(bt::PrimitiveType::Box), bt::Color::Hex(0x9b5de5))
      .SetLocalScale({1.6f, 1.6f, 1.6f});
  cube->AddBehaviour<RotateMe>();
  Model(root, "Plinth", look.Primitive(bt::PrimitiveType::Box), bt::Color::Hex(0xcfcfcf), true)
      .SetLocalScale({1.2f, 1.6f, 1.2f});
}

// A blimp drifting to and fro over the southern outskirts, a fixed step per frame.
void BuildBlimp(bt::Entity& root) {
  TownMaterials& look = Look(root);
  // The blimp has neither collider nor AbductedItem: it is scenery only. MoveMe shifts this child
  // and leaves the root where it was placed.
  bt::Entity* blimp = root.GetScene().CreateEntity("Blimp", &root);
  blimp->SetLocalPosition({0, 55.0f, 0});
  blimp->SetLocalScale({5.0f, 5.0f, 14.0f});
  auto* r = blimp->AddBehaviour<bt::MeshRenderer>();
  r->SetPrimitive(bt::PrimitiveType::Sphere);
  r->SetMaterial(look.Colored(bt::Color::Hex(0xe5e5e5)));
  auto* move = blimp->AddBehaviour<MoveMe>();
  // A step per frame, so the speed follows the frame rate: the 260 units of one crossing take 3250
  // frames, about 54 seconds at 60 frames per second.
  move->delta = 0.08f;
}

}  // namespace

// Returns the visual child, which carries the renderer and the animator, so that the caller can
// wire a mover to it.
bt::Entity& BuildPerson(bt::Entity& root) {
  TownMaterials& look = Look(root);
  root.SetTag("Human");
  Abductable(root, AbductedItemType::human, 1);
  auto* capsule = root.AddBehaviour<bt::CapsuleCollider>();
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  bt::Entity* mesh = root.GetScene().CreateEntity("Mesh", &root);
  mesh->SetLocalPosition({0, 0.9f, 0});
  mesh->SetLocalScale({0.6f, 0.9f, 0.6f});
  auto* r = mesh->AddBehaviour<bt::MeshRenderer>();
  r->SetPrimitive(bt::PrimitiveType::Capsule);
  // The list must not be empty, as its first texture is what the person starts with.
  const auto& clothes = look.PersonTextures();
  r->SetMaterial(look.Textured(clothes.front()));
  mesh->AddBehaviour<bt::Animator>()->SetGraph(look.WalkerGraph());
  return *mesh;
}

void BuildCow(bt::Entity& root) {
  TownMaterials& look = Look(root);
  root.SetTag("Cow");
  Abductable(root, AbductedItemType::simple, 1);
  Box(root, {1.0f, 1.4f, 2.2f}, {0, 0.7f, 0});
  bt::MeshPtr shape = look.Shape("cow", [&] {
    bt::MeshPtr box = look.Primitive(bt::PrimitiveType::Box);
    bt::MeshPtr leg = look.Primitive(bt::PrimitiveType::Cylinder);
    Parts parts = {{box, TownPart({0, 0.95f, 0}, {0.9f, 0.7f, 1.7f})},
                   {box, TownPart({0, 1.15f, 1.05f}, {0.5f, 0.5f, 0.6f})}};
    // Four legs, one per pairing of x and z; they reach from 0 to 0.6, exactly the underside of
    // the body (0.95 - 0.35).
    for (float x : {-0.3f, 0.3f})
      for (float z : {-0.6f, 0.6f}) parts.push_back({leg, TownPart({x, 0.3f, z}, {0.18f, 0.6f, 0.18f})});
    return bt::Mesh::Combine(parts);
  });
  // All the coats are created in the same place and share one mesh; choosing which one to show is
  // left to the caller.
  for (unsigned color : kCowColors) Model(root, "Look", shape, bt::Color::Hex(color));
}

bt::Entity& BuildCar(bt::Entity& root) {
  TownMaterials& look = Look(root);
  Abductable(root, AbductedItemType::simple, 2);
  Box(root, {1.8f, 1.6f, 4.4f}, {0, 0.8f, 0});
  const auto& bodies = look.CarMeshes();
  bt::Random& random = Rand(root);
  // The index relies on an exclusive upper bound: eight colours give 0 to 7. The draw advances the
  // engine's shared generator, so adding another shifts later results.
  bt::Color paint = bt::Color::Hex(kCarColors[random.Range(0, static_cast<int>(std::size(kCarColors)))]);
  return Model(root, "Mesh", bodies.front(), paint);
}

bool IsPropKind(const std::string& kind) {
  // The special kinds are listed by hand and must match the branches of BuildProp, which returns
  // this result for them: a branch without its name here would build the prop and still report
  // false.
  return Props().count(kind) > 0 || kind == "windmill" || kind == "carousel" || kind == "sculpture" ||
         kind == "blimp" || kind == "fire";
}

bool BuildProp(bt::Entity& root, const std::string& kind) {
  if (kind == "windmill")
    BuildWindmill(root);
  else if (kind == "carousel")
    BuildCarousel(root);
  else if (kind == "sculpture")
    BuildSculpture(root);
  else if (kind == "blimp")
    BuildBlimp(root);
  else if (kind == "fire")
    Fire().build(root);
  // Special kinds are finished here and yield true; an unknown kind yields false with the root
  // untouched.
  if (!Props().count(kind)) return IsPropKind(kind);
  const PropPlan& plan = Props().at(kind);
  TownMaterials& look = Look(root);
  Abductable(root, AbductedItemType::simple, plan.mass);
  // For the fountain, 2.4 high, the centre lies at 1.2 and the box spans 0 to 2.4.
  Box(root, plan.size, {0, plan.size.y * 0.5f, 0});
  // The prefix keeps table shapes apart from other keys such as "cow" or "windmill_sails".
  const bt::MeshPtr& shape = look.Shape("prop_" + kind, [&] { return bt::Mesh::Combine(plan.shape(look)); });
  if (!plan.loose) {
    Model(root, "Model", shape, bt::Color::Hex(plan.color), true);
    return true;
  }
  // A loose prop hears its own renderer's visibility: model, body and switch on one entity.
  auto* r = root.AddBehaviour<bt::MeshRenderer>();
  r->SetMesh(shape);
  r->SetMaterial(look.Colored(bt::Color::Hex(plan.color)));
  r->SetStatic(true);  // until something pushes it
  // Kinematic from the start, so gravity and contacts do not move the prop until the flag is
  // cleared.
  root.AddBehaviour<bt::Rigidbody>()->SetIsKinematic(true);
  root.AddBehaviour<Enviroment_PhysicsOptimizer>();
  return true;
}

bt::Template BuildingDust() {
  return {"fx_building_dust", [](bt::Entity& root) {
            auto* dust = root.AddBehaviour<bt::ParticleSystem>(bt::ParticlePreset::Dust);
            dust->Settings().ShapeRadius = 4.0f;
            dust->Settings().EmissionRate = 40.0f;
            dust->Settings().StartSize = 2.5f;
          }};
}

bt::Template ThrownPerson() {
  return {"human_thrown_out", [](bt::Entity& root) {
            // Comes first because the mover below needs the mesh and the animator that sits on it,
            // not on the root.
            bt::Entity& mesh = BuildPerson(root);
            auto* body = root.AddBehaviour<bt::Rigidbody>();
            auto* mover = root.AddBehaviour<WaypointMovement>();
            mover->obstacleType = WaypointMovement::ObstacleType::Human;
            mover->_mesh = &mesh;
            mover->textures = Look(root).PersonTextures();
            mover->rigidbody = body;
            mover->meshAnimator = mesh.GetBehaviour<bt::Animator>();
          }};
}

bt::Template Fire() {
  return {"Fire", [](bt::Entity& root) {
            auto* fx = root.AddBehaviour<FX_Fire>();
            // Each system gets a child entity of its own, and FX_Fire keeps the references,
            // through which it can recolour four of them and leave the mask alone.
            auto part = [&](const char* name, bt::ParticlePreset preset) {
              bt::Entity* e = root.GetScene().CreateEntity(name, &root);
              return e->AddBehaviour<bt::ParticleSystem>(preset);
            };
            fx->mask = part("Mask", bt::ParticlePreset::Mask);
            fx->fire = part("Fire", bt::ParticlePreset::Fire);
            fx->flare = part("Flare", bt::ParticlePreset::Flare);
            fx->sparks = part("Sparks", bt::ParticlePreset::Sparks);
            fx->glow = part("Glow", bt::ParticlePreset::Glow);
          }};
}

// The match is exact and case-sensitive: "Fire" is found here, while "fire" is a prop kind for
// BuildProp and gives nullopt. A new template must join this list to be found by name.
std::optional<bt::Template> Find(const std::string& name) {
  for (bt::Template t : {BuildingDust(), ThrownPerson(), Fire()})
    if (t.name == name) return t;
  return std::nullopt;
}

}  // namespace StreetTemplates
