/*
 * Makes the town's materials, textures and meshes on first request and hands out shared instances.
 * Apart from Primitive, which asks the engine's mesh library, a getter looks in its own cache,
 * fills it on a miss and returns a reference into it, so a change to a returned material shows on
 * everything that uses it. Facade and clothing images are painted in code and registered with the
 * texture service by name; materials refer to them by that name.
 */
#include "world/TownMaterials.h"

#include <cmath>

#include "platform/render/Bitmap.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Textures.h"

namespace {

// Packs a colour into one integer, red in the top byte and alpha in the lowest, for use as a map
// key. Channels are clamped to 0..1 and rounded to 8 bits (0.5 gives 128), so colours that round
// alike share one material, which keeps the colour asked for first.
uint32_t Pack(bt::Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(bt::Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// Shirt over trousers with a skin-coloured head band: the whole person is one textured capsule.
bt::Bitmap Clothes(bt::Color shirt, bt::Color trousers, bt::Color skin) {
  constexpr int kSize = 16;
  bt::Bitmap image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    bt::Color c = y < 4 ? skin : (y < 9 ? shirt : trousers);
    for (int x = 0; x < kSize; ++x) image.SetPixel(x, y, c);
  }
  return image;
}

// White walls with darker window panes, floor by floor; the top left corner stays plain for
// roofs. The building's colour tints the white.
bt::Bitmap Windows(int floors, int columns) {
  constexpr int kCell = 8;
  // A window takes an 8 x 8 cell, and 4 spare pixels are added on both axes: 2 floors of 3 columns
  // give 28 x 20. Panes are 5 wide and 4 high and start at x = 3, y = 6, which leaves the corner
  // white.
  const int width = columns * kCell + 4, height = floors * kCell + 4;
  bt::Bitmap image(width, height, bt::Color::White());
  const bt::Color pane = bt::Color::Hex(0x5d6f82), lit = bt::Color::Hex(0xb9d4e8);
  for (int f = 0; f < floors; ++f)
    for (int c = 0; c < columns; ++c) {
      // The remainder is 0 where floor and column are equal modulo 5, so lit panes run along
      // diagonals: (0,0), (1,1) with 10, (2,2) with 20.
      bt::Color glass = (f * 7 + c * 3) % 5 == 0 ? lit : pane;
      for (int y = 0; y < kCell - 4; ++y)
        for (int x = 0; x < kCell - 3; ++x) image.SetPixel(3 + c * kCell + x, 4 + f * kCell + y + 2, glass);
    }
  return image;
}

}  // namespace

// For unit normals, a y beyond 0.5 either way means a face tilted less than 60 degrees from level,
// so sloping roofs count too. The coordinate 0.005 stays inside the first pixel of textures under
// 200 pixels a side.
void TownMaterials::PlainRoofs(bt::Mesh& mesh) {
  for (bt::Vertex& v : mesh.vertices)
    if (std::fabs(v.normal.y) > 0.5f) v.uv = {0.005f, 0.005f};
}

const std::shared_ptr<bt::Material>& TownMaterials::Facade(int floors, int columns, bt::Color color) {
  std::string texture = "town_facade_" + std::to_string(floors) + "x" + std::to_string(columns);
  // The colour is part of the key but not of the texture name: one window layout in several
  // colours gets several materials over one white texture, which the version check below keeps
  // from being painted again.
  auto& slot = m_facades[{texture, Pack(color)}];
  if (!slot) {
    auto& textures = GetEngine().Service<bt::Textures>();
    if (textures.Version(texture) == 0) textures.Register(texture, Windows(floors, columns));
    slot = std::make_shared<bt::Material>();
    slot->name = "Town_" + texture;
    slot->color = color;
    slot->SetTexture("_Albedo", texture);
  }
  return slot;
}

const std::shared_ptr<bt::Material>& TownMaterials::Colored(bt::Color color) {
  auto& slot = m_colored[Pack(color)];
  if (!slot) {
    slot = std::make_shared<bt::Material>();
    slot->name = "Town";
    slot->color = color;
  }
  return slot;
}

const std::shared_ptr<bt::Material>& TownMaterials::Textured(const std::string& texture) {
  auto& slot = m_textured[texture];
  if (!slot) {
    slot = std::make_shared<bt::Material>();
    slot->name = "Town_" + texture;
    slot->SetTexture("_Albedo", texture);
  }
  return slot;
}

const std::shared_ptr<bt::Material>& TownMaterials::SeeThrough() {
  if (!m_seeThrough) {
    m_seeThrough = std::make_shared<bt::Material>();
    m_seeThrough->name = "SeeThrough";
    m_seeThrough->color = bt::Color(0.75f, 0.85f, 1.0f, 0.28f);
    m_seeThrough->transparent = true;
  }
  return m_seeThrough;
}

// `make` runs only when the key is new, so the key must name everything the shape depends on. The
// slot reference stays valid even if `make` adds other shapes, because std::map does not move its
// entries.
const bt::MeshPtr& TownMaterials::Shape(const std::string& key, const std::function<bt::Mesh()>& make) {
  auto& slot = m_shapes[key];
  if (!slot) slot = std::make_shared<const bt::Mesh>(make());
  return slot;
}

const bt::MeshPtr& TownMaterials::Primitive(bt::PrimitiveType type) {
  return GetEngine().Service<bt::MeshLibrary>().Primitive(type);
}

const std::vector<std::string>& TownMaterials::PersonTextures() {
  if (!m_personTextures.empty()) return m_personTextures;
  struct Outfit {
    unsigned shirt, trousers, skin;
  };
  const Outfit outfits[] = {{0xd94a3d, 0x2f3e66, 0xf1c9a5}, {0x3f8fd9, 0x3b3b3b, 0xc68e63},
                            {0xf2c230, 0x4d6b3a, 0xf1c9a5}, {0x8e4fc2, 0x26304a, 0x8d5a3b},
                            {0x3fbf7f, 0x6b4a2f, 0xe0ac7e}, {0xf07fb0, 0x2d2d5a, 0xf5d6b8}};
  auto& textures = GetEngine().Service<bt::Textures>();
  int index = 0;
  for (const Outfit& o : outfits) {
    std::string name = "town_person_" + std::to_string(index++);
    textures.Register(name, Clothes(bt::Color::Hex(o.shirt), bt::Color::Hex(o.trousers), bt::Color::Hex(o.skin)));
    m_personTextures.push_back(name);
  }
  return m_personTextures;
}

const std::vector<bt::MeshPtr>& TownMaterials::CarMeshes() {
  if (!m_carMeshes.empty()) return m_carMeshes;
  auto box = std::make_shared<const bt::Mesh>(bt::Mesh::Box());
  auto wheel = std::make_shared<const bt::Mesh>(bt::Mesh::Cylinder(10));
  // Cars are built along +z, 1.8 wide, sitting on y = 0.
  auto car = [&](float length, float bodyHeight, float cabinLength, float cabinHeight, float cabinOffset) {
    std::vector<std::pair<bt::MeshPtr, bt::Matrix4x4>> parts = {
        {box, TownPart({0, 0.35f + bodyHeight * 0.5f, 0}, {1.8f, bodyHeight, length})},
        {box, TownPart({0, 0.35f + bodyHeight + cabinHeight * 0.5f, cabinOffset}, {1.6f, cabinHeight, cabinLength})},
    };
    // The wheel's axis is turned from y to x. With a diameter of 0.7 and its centre at 0.35 it
    // touches y = 0. On the 4.2 long sedan the axles lie at z = -1.344 and 1.344.
    for (float side : {-0.85f, 0.85f})
      for (float along : {-length * 0.32f, length * 0.32f})
        parts.push_back({wheel, TownPart({side, 0.35f, along}, {0.7f, 0.3f, 0.7f}, {0, 0, 90})});
    return bt::Mesh::Combine(parts);
  };
  m_carMeshes.push_back(Shape("car_sedan", [&] { return car(4.2f, 0.6f, 2.2f, 0.55f, -0.2f); }));
  m_carMeshes.push_back(Shape("car_hatch", [&] { return car(3.6f, 0.65f, 2.0f, 0.6f, -0.5f); }));
  m_carMeshes.push_back(Shape("car_van", [&] { return car(4.6f, 1.1f, 3.4f, 0.6f, -0.4f); }));
  m_carMeshes.push_back(Shape("car_pickup", [&] { return car(4.8f, 0.6f, 1.6f, 0.7f, 0.9f); }));
  return m_carMeshes;
}

const std::shared_ptr<const bt::AnimatorGraph>& TownMaterials::WalkerGraph() {
  if (m_walkerGraph) return m_walkerGraph;
  auto graph = std::make_shared<bt::AnimatorGraph>();
  graph->AddInt("MoveState");
  graph->AddFloat("Offset");
  // The model stands 0.9 above its root; walking lifts it a little twice a stride.
  bt::AnimationClip walk{"Walk", 0.5f, true};
  walk.tracks.push_back({"", bt::ClipProperty::Position,
                         {bt::AnimationCurve::Constant(0, 0.5f, 0.0f),
                          bt::AnimationCurve({{0.0f, 0.9f}, {0.125f, 1.02f}, {0.25f, 0.9f}, {0.375f, 1.02f}, {0.5f, 0.9f}}),
                          bt::AnimationCurve::Constant(0, 0.5f, 0.0f)}});
  bt::AnimationClip twirl{"Twirl", 0.8f, true};
  twirl.tracks.push_back({"", bt::ClipProperty::Rotation,
                          {bt::AnimationCurve::Constant(0, 0.8f, 0.0f), bt::AnimationCurve::Linear(0, 0, 0.8f, 360.0f),
                           bt::AnimationCurve::Constant(0, 0.8f, 0.0f)}});
  graph->AddClip(walk);
  graph->AddClip(twirl);
  int stand = graph->AddState("Stand");
  int run = graph->AddState("Run", "Walk");
  graph->State(run).cycleOffsetParameter = "Offset";
  int fly = graph->AddState("Fly", "Twirl");
  // These numbers must stay in line with the ObstacleMoveState values that WaypointMovement writes
  // to "MoveState". ToSelf(false) keeps a state from being entered again, and its clip restarted,
  // while its number stays set.
  graph->AddTransition(bt::AnimatorGraph::kAnyState, stand).Equals("MoveState", 0).ToSelf(false);
  graph->AddTransition(bt::AnimatorGraph::kAnyState, run).Equals("MoveState", 1).ToSelf(false);
  graph->AddTransition(bt::AnimatorGraph::kAnyState, fly).Equals("MoveState", 2).ToSelf(false);
  m_walkerGraph = graph;
  return m_walkerGraph;
}
