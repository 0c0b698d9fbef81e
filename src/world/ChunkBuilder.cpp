/*
 * Build goes through the layout's lists in a fixed order and turns their entries into entities
 * below the chunk's root. Flat ground pieces are the exception: FlatPieces gathers them by colour
 * and merges each group into one mesh. Paths have to be built before walkers, because BuildPaths
 * returns the map from path name to entity in which a walker's route is looked up. MakeTemplate
 * wraps Build so that the same layout can be built many times.
 */
#include "world/ChunkBuilder.h"

#include <cmath>
#include <map>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "world/Car_Movement.h"
#include "world/ChunkFittings.h"
#include "world/Cow.h"
#include "world/EndMapBlock.h"
#include "world/EnvironmentGenerator.h"
#include "world/EnvironmentGenerator_Child.h"
#include "world/Environment_SelectMesh.h"
#include "world/Human.h"
#include "world/RespawnPoint_Logic.h"
#include "world/StreetTemplates.h"
#include "world/TownLayers.h"
#include "world/TownMaterials.h"
#include "world/TownTemplates.h"
#include "world/WaypointMovement.h"
#include "world/Waypoints.h"

namespace ChunkBuilder {

namespace {

constexpr float kRespawnRadius = 5.0f;
constexpr float kEdgeHeight = 2.0f;

// Layout points are flat: their second coordinate becomes z, and y is the height.
bt::Vector3 Ground(bt::Vector2 p, float y = 0.0f) { return {p.x, y, p.y}; }
bt::Quaternion Yaw(float degrees) { return bt::Quaternion::Euler(0.0f, degrees, 0.0f); }

bt::Color AreaColor(const std::string& kind) {
  static const std::map<std::string, unsigned> colors = {
      {"grass", 0x7cb356}, {"garden", 0x69a84a}, {"field", 0xc9b458}, {"crop", 0x8faa3c},    {"water", 0x3f8fd2},
      {"plaza", 0xd8d0c0}, {"sand", 0xe6d6a3},   {"yard", 0x9b9b93},  {"parking", 0x6c6e72}, {"mud", 0x8a6f4d}};
  // A kind missing from the table gets the same green as grass.
  auto it = colors.find(kind);
  return bt::Color::Hex(it != colors.end() ? it->second : 0x7cb356);
}

// The flat pieces of a chunk (ground tile, areas, roads, markings), gathered by colour: each
// colour becomes one mesh, built once per layout and shared by every copy of the chunk.
class FlatPieces {
 public:
  // The key packs the colour as 0xRRGGBB with channels rounded to bytes (0.5 becomes 128), so
  // colours that round alike share one mesh. Alpha is not part of the key, and the colour added
  // last is the one the group is drawn in.
  void Add(bt::Vector2 center, bt::Vector2 size, float yaw, float y, bt::Color color) {
    auto byte = [](float v) { return static_cast<uint32_t>(bt::Mathf::Clamp01(v) * 255.0f + 0.5f); };
    auto& entry = m_byColor[byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b)];
    entry.first = color;
    // The box is 0.04 high and centred on y, so its top lies 0.02 above the height passed in: a
    // road at 0.05 has its surface at 0.07.
    entry.second.push_back(bt::Matrix4x4::TRS(Ground(center, y), Yaw(yaw), {size.x, 0.04f, size.y}));
  }
  void Build(bt::Entity& chunk, const std::string& layoutId) {
    TownMaterials& look = chunk.GetScene().GetEngine().Service<TownMaterials>();
    int index = 0;
    for (auto& [key, entry] : m_byColor) {
      // Named, not bound: a lambda may not capture a structured binding in every compiler (clang 14).
      const bt::Color& color = entry.first;
      const auto& boxes = entry.second;
      // The map runs in key order, so each copy of a layout gives its colour groups the same names
      // and finds the same meshes. Two layouts with one id would collide here.
      std::string shape = "ground_" + layoutId + "_" + std::to_string(index++);
      const bt::MeshPtr& mesh = look.Shape(shape, [&] {
        std::vector<std::pair<bt::MeshPtr, bt::Matrix4x4>> parts;
        for (const bt::Matrix4x4& m : boxes) parts.push_back({look.Primitive(bt::PrimitiveType::Box), m});
        return bt::Mesh::Combine(parts);
      });
      bt::Entity* e = chunk.GetScene().CreateEntity("Ground", &chunk);
      auto* r = e->AddBehaviour<bt::MeshRenderer>();
      r->SetMesh(mesh);
      r->SetMaterial(look.Colored(color));
      r->SetStatic(true);
    }
  }

 private:
  std::map<uint32_t, std::pair<bt::Color, std::vector<bt::Matrix4x4>>> m_byColor;
};

void BuildGround(bt::Entity& chunk, const ChunkLayout& layout) {
  FlatPieces pieces;
  // The centre at 36 is half the 72-unit pitch of the town grid, so a chunk reaches from its root
  // towards positive x and z. The negative height keeps the tile beneath the pieces laid on it.
  pieces.Add({36, 36}, {ChunkLayout::kSize, ChunkLayout::kSize}, 0.0f, -0.03f, layout.Ground);
  float y = 0.0f;
  for (const auto& area : layout.Areas) {
    bt::Vector2 center = (area.From + area.To) * 0.5f;
    // The two corners may come in either order; the absolute values keep the size positive.
    bt::Vector2 size{std::fabs(area.To.x - area.From.x), std::fabs(area.To.y - area.From.y)};
    // Each area lies 0.002 above the one before, so where areas overlap the later one shows
    // instead of flickering with the earlier. The third lies at 0.006, and up to fourteen stay
    // below the footpaths at 0.03.
    pieces.Add(center, size, 0.0f, y += 0.002f, AreaColor(area.Kind));
  }
  const bt::Color asphalt = bt::Color::Hex(0x4b4e54), paving = bt::Color::Hex(0xcdbf9f),
                  paint = bt::Color::Hex(0xe9e3c9);
  for (const auto& road : layout.Roads) {
    bt::Vector2 d = road.To - road.From;
    float length = d.Magnitude();
    // A road whose ends coincide has no direction, and its length is a divisor further down.
    if (length <= 0.0f) continue;
    // The angle is measured from the z axis, along which a piece's length is laid: a road from (0,
    // 0) to (10, 0) gives 90 degrees, which turns the piece onto x.
    float yaw = bt::Mathf::Atan2(d.x, d.y) * bt::kRad2Deg;
    bt::Vector2 center = (road.From + road.To) * 0.5f;
    if (road.Footpath) {
      pieces.Add(center, {road.Width, length}, yaw, 0.03f, paving);
      continue;
    }
    // Half a width is added beyond each end so that roads meeting at a corner cover it: 20 long
    // and 6 wide makes a piece of 26.
    pieces.Add(center, {road.Width, length + road.Width}, yaw, 0.05f, asphalt);
    // Dashes of the centre line: 2 units of paint every 5 units.
    bt::Vector2 along = d / length;
    // Here s is where a dash starts, and its piece is centred one unit further on. A dash that
    // would run past the end is left out: at length 12 they start at 1.5 and 6.5, while one at
    // 11.5 would end at 13.5.
    for (float s = 1.5f; s + 2.0f <= length; s += 5.0f)
      pieces.Add(road.From + along * (s + 1.0f), {0.3f, 2.0f}, yaw, 0.06f, paint);
  }
  pieces.Build(chunk, layout.Id);
}

void BuildPlaces(bt::Entity& chunk, const ChunkLayout& layout) {
  if (layout.Places.empty()) return;
  bt::Entity* generator = chunk.GetScene().CreateEntity("Environment", &chunk);
  for (const auto& place : layout.Places) {
    bt::Entity* point = chunk.GetScene().CreateEntity("Point", generator);
    point->SetLocalPosition(Ground(place.At));
    point->SetLocalRotation(Yaw(place.Rot));
    point->AddBehaviour<EnvironmentGenerator_Child>(place.Type, place.Chance);
  }
  // EnvironmentGenerator::Spawn works through the children of this entity, so the generator is
  // added once the points are in place.
  generator->AddBehaviour<EnvironmentGenerator>();
}

std::map<std::string, bt::Entity*> BuildPaths(bt::Entity& chunk, const ChunkLayout& layout) {
  std::map<std::string, bt::Entity*> paths;
  for (const auto& path : layout.Paths) {
    bt::Entity* parent = chunk.GetScene().CreateEntity("Path_" + path.Name, &chunk);
    std::vector<bt::Vector3> line;
    for (bt::Vector2 p : path.Points) {
      bt::Entity* waypoint = chunk.GetScene().CreateEntity("Waypoint", parent);
      waypoint->SetLocalPosition(Ground(p));
      line.push_back(Ground(p, 0.2f));
    }
    auto* lineRenderer = parent->AddBehaviour<bt::LineRenderer>();
    // The points are in the chunk's own space; read as world positions, they would draw the line
    // near the world origin for a chunk placed elsewhere.
    lineRenderer->SetUseWorldSpace(false);
    lineRenderer->SetPositions(std::move(line));
    lineRenderer->SetWidths(0.3f, 0.3f);
    parent->AddBehaviour<Waypoints>()->renderer = lineRenderer;
    // If two paths share a name, both are built but walkers find the later one.
    paths[path.Name] = parent;
  }
  return paths;
}

// A speed of zero or below stands for "not set" and selects the fallback.
float SpeedOr(const ChunkLayout::Walker& w, float fallback) { return w.Speed > 0.0f ? w.Speed : fallback; }

// The general mover on a walker of any kind, on its path (if any) at its speed or the kind's.
WaypointMovement* GeneralMover(bt::Entity& e, WaypointMovement::ObstacleType type, const ChunkLayout::Walker& w,
                               bt::Entity* path, float fallbackSpeed) {
  auto* m = e.AddBehaviour<WaypointMovement>();
  m->obstacleType = type;
  if (path) m->waypoints = path->GetBehaviour<Waypoints>();
  m->moveCicle = w.Cycle;
  m->speed = SpeedOr(w, fallbackSpeed);
  return m;
}

void BuildWalker(bt::Entity& chunk, const ChunkLayout::Walker& w, bt::Entity* path) {
  bt::Scene& scene = chunk.GetScene();
  TownMaterials& look = scene.GetEngine().Service<TownMaterials>();
  bt::Entity* e = scene.CreateEntity(w.Kind, &chunk);
  e->SetLocalPosition(Ground(w.At));
  // Any other mover name, an empty one included, selects the older mover of the kind.
  bool general = w.Mover == "WaypointMovement";
  if (w.Kind == "human") {
    bt::Entity& mesh = StreetTemplates::BuildPerson(*e);
    if (general) {
      auto* m = GeneralMover(*e, WaypointMovement::ObstacleType::Human, w, path, 1.4f);
      m->_mesh = &mesh;
      m->textures = look.PersonTextures();
      m->meshAnimator = mesh.GetBehaviour<bt::Animator>();
    } else {
      // The older mover bumps into other people: its body reports collisions.
      e->AddBehaviour<bt::Rigidbody>()->SetUseGravity(false);
      auto* m = e->AddBehaviour<Human>();
      m->Waypoints = path;
      m->Mesh = &mesh;
      m->MeshTexture = look.PersonTextures();
      m->Speed = SpeedOr(w, 1.4f);
    }
  } else if (w.Kind == "cow") {
    StreetTemplates::BuildCow(*e);
    std::vector<bt::Ref<bt::Entity>> looks;
    // The children at this point are the look variants BuildCow has made, so they are gathered
    // before anything else is attached to the cow.
    for (bt::Entity* child : e->Children()) looks.emplace_back(child);
    if (general) {
      e->AddBehaviour<Environment_SelectMesh>()->Meshes = looks;
      GeneralMover(*e, WaypointMovement::ObstacleType::Animal, w, path, 0.5f);
    } else {
      // Cow handles OnCollisionEnter to pick a new waypoint, so it needs a body just as the older
      // human mover does.
      e->AddBehaviour<bt::Rigidbody>()->SetUseGravity(false);
      auto* m = e->AddBehaviour<Cow>();
      m->Waypoints = path;
      m->Meshes = looks;
      m->Speed = SpeedOr(w, 0.5f);
    }
  } else {  // car
    // Kinds other than human and cow all end up here, so a misspelt kind becomes a car under its
    // misspelt name.
    bt::Entity& mesh = StreetTemplates::BuildCar(*e);
    if (general) {
      auto* m = GeneralMover(*e, WaypointMovement::ObstacleType::Vehicle, w, path, 5.0f);
      m->_mesh = &mesh;
      m->meshes = look.CarMeshes();
    } else {
      auto* m = e->AddBehaviour<Car_Movement>();
      m->CarWaypoints = path;
      m->Speed = SpeedOr(w, 5.0f);
    }
  }
}

void BuildMarkers(bt::Entity& chunk, const ChunkLayout& layout, const ChunkFittings* fittings) {
  bt::Scene& scene = chunk.GetScene();
  for (bt::Vector2 p : layout.Respawns) {
    bt::Entity* e = scene.CreateEntity("Respawn", &chunk);
    e->SetTag("Respawn");
    e->SetLocalPosition(Ground(p));
    auto* trigger = e->AddBehaviour<bt::SphereCollider>();
    trigger->SetRadius(kRespawnRadius);
    trigger->SetIsTrigger(true);
    e->AddBehaviour<RespawnPoint_Logic>();
  }
  for (bt::Vector2 p : layout.Boosters) {
    bt::Entity* e = scene.CreateEntity("BonusSpawner", &chunk);
    e->SetLocalPosition(Ground(p, 1.0f));
    // Without fittings the spot remains as an empty entity.
    if (fittings) fittings->FitBoosterSpot(*e);
  }
}

void BuildEdges(bt::Entity& chunk, const ChunkLayout& layout) {
  TownMaterials& look = chunk.GetScene().GetEngine().Service<TownMaterials>();
  for (const auto& edge : layout.Edges) {
    bt::Entity* e = chunk.GetScene().CreateEntity("EndMapBlock", &chunk);
    e->SetLayer(TownLayers::EdgeBlocks);
    e->SetLocalPosition(Ground(edge.At));
    auto* box = e->AddBehaviour<bt::BoxCollider>();
    box->SetSize({edge.Size.x, kEdgeHeight, edge.Size.y});
    // Raising the centre by half the height rests the box on the ground.
    box->SetCenter({0, kEdgeHeight * 0.5f, 0});
    // A simulated body, so that two blocks laid over each other report their contact.
    e->AddBehaviour<bt::Rigidbody>();
    e->AddBehaviour<EndMapBlock>();
    // The visible box is a child so that its scale does not act on the collider, whose size is
    // already in world units.
    bt::Entity* hedge = chunk.GetScene().CreateEntity("Hedge", e);
    hedge->SetLayer(TownLayers::EdgeBlocks);
    hedge->SetLocalPosition({0, kEdgeHeight * 0.5f, 0});
    hedge->SetLocalScale({edge.Size.x, kEdgeHeight, edge.Size.y});
    auto* r = hedge->AddBehaviour<bt::MeshRenderer>();
    r->SetPrimitive(bt::PrimitiveType::Box);
    r->SetMaterial(look.Colored(bt::Color::Hex(0x3d6e35)));
    r->SetStatic(true);
  }
}

}  // namespace

void Build(bt::Entity& chunk, const ChunkLayout& layout, const ChunkFittings* fittings) {
  bt::Scene& scene = chunk.GetScene();
  bt::Random& random = scene.GetEngine().GetRandom();
  BuildGround(chunk, layout);
  for (const auto& b : layout.Buildings) {
    bt::Entity* e = scene.CreateEntity("Building", &chunk);
    e->SetLocalPosition(Ground(b.At));
    e->SetLocalRotation(Yaw(b.Rot));
    TownTemplates::BuildBuilding(
        *e, {b.Look, {b.Size.x, b.Height, b.Size.y}, b.Mass, TownTemplates::BuildingColor(b.Look, random)});
  }
  BuildPlaces(chunk, layout);
  for (const auto& prop : layout.Props) {
    if (prop.Kind == "gem") {  // the currency pick-up, lying on the ground
      // Instantiate is given a world position and rotation here, so the layout values first pass
      // through the chunk's transform: with an unrotated chunk at (72, 0, 0), a gem at (10, 5)
      // lands at (82, 0, 5).
      if (fittings)
        scene.Instantiate(fittings->Gem(), chunk.TransformPoint(Ground(prop.At)), chunk.Rotation() * Yaw(prop.Rot),
                          &chunk);
      continue;
    }
    bt::Entity* e = scene.CreateEntity(prop.Kind, &chunk);
    e->SetLocalPosition(Ground(prop.At));
    e->SetLocalRotation(Yaw(prop.Rot));
    // An unknown kind is reported, but its entity stays in the chunk.
    if (!StreetTemplates::BuildProp(*e, prop.Kind))
      bt::Log::Warning("chunk {}: unknown prop '{}'", layout.Id, prop.Kind);
  }
  std::map<std::string, bt::Entity*> paths = BuildPaths(chunk, layout);
  for (const auto& walker : layout.Walkers) {
    // A path name that is not found leaves the walker without a path; it is still built.
    auto it = paths.find(walker.Path);
    BuildWalker(chunk, walker, it != paths.end() ? it->second : nullptr);
  }
  BuildMarkers(chunk, layout, fittings);
  BuildEdges(chunk, layout);
}

// The template shares ownership of the layout, so callers may drop theirs, while the fittings are
// held by plain pointer. The layout must not be null, as its id is read at once.
bt::Template MakeTemplate(std::shared_ptr<const ChunkLayout> layout, const ChunkFittings* fittings) {
  std::string name = "Chunk_" + layout->Id;
  return {name, [layout, fittings](bt::Entity& chunk) { Build(chunk, *layout, fittings); }};
}

}  // namespace ChunkBuilder
