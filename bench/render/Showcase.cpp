/*
 * Fills a scene with one sample of many things the renderer can draw: textured, see-through and
 * glowing materials, models made of parts, a line, particles, world text and a HUD. BuildShowcase
 * is the entry point and places everything by fixed coordinates, with Colour supplying materials,
 * Bricks the one generated texture and Saucer the largest model. It only creates entities and
 * draws nothing itself; the caller has to run engine frames afterwards, which also gives the
 * particles time to develop.
 */
#include "Showcase.h"

#include "platform/core/Engine.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Textures.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace {

// Makes a new material on each call, so changing one does not touch another. Alpha alone does not
// set the transparent flag: callers wanting a see-through surface pass both, as the saucer's dome
// does.
std::shared_ptr<bt::Material> Colour(unsigned hex, float emission = 0.0f, bool transparent = false, float alpha = 1.0f) {
  auto m = std::make_shared<bt::Material>();
  m->color = bt::Color::Hex(hex, alpha);
  m->transparent = transparent;
  if (emission > 0) m->SetFloat("_EmissionCoef", emission);
  return m;
}

bt::Bitmap Bricks() {
  bt::Bitmap img(64, 64, bt::Color::Hex(0xb05a3c));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Courses are 16 pixels high with joints 32 apart, and odd courses are shifted by half a
      // brick: joints fall at x = 0 and 32 in the first, 16 and 48 in the second. Both patterns
      // divide 64 evenly, so the image repeats without a seam.
      bool mortar = y % 16 == 0 || (x + (y / 16 % 2) * 16) % 32 == 0;
      if (mortar) img.SetPixel(x, y, bt::Color::Hex(0xd8d0c0));
    }
  return img;
}

// Part positions are relative to the root, so moving the root moves the whole saucer. The glow is
// the emission of the rim lights alone.
void Saucer(bt::Scene& scene, bt::Vector3 at, float glow) {
  bt::Entity* root = scene.CreateEntity("Saucer");
  root->SetPosition(at);
  bt::ModelBuilder model(*root, Colour(0xb8c4d0));
  model.Part(bt::PrimitiveType::Disc, {0, 0, 0}, {4, 1, 4});
  // The same disc turned over, set 0.01 lower so that the two faces do not share a plane.
  model.Part(bt::PrimitiveType::Disc, {0, -0.01f, 0}, {4, 1, 4}, nullptr, {180, 0, 0});
  model.Part(bt::PrimitiveType::Cylinder, {0, 0.1f, 0}, {3.2f, 0.3f, 3.2f});
  model.Part(bt::PrimitiveType::Sphere, {0, 0.45f, 0}, {1.6f, 1.1f, 1.6f}, Colour(0x70d0ff, 0.2f, true, 0.6f));
  for (int i = 0; i < 8; ++i) {
    // 0.785 is about an eighth of a turn in radians, so eight lights close the ring; light 2 sits
    // near (0, 1.8).
    float a = i * 0.785f;
    model.Part(bt::PrimitiveType::Sphere, {1.8f * std::cos(a), 0.02f, 1.8f * std::sin(a)}, {0.3f, 0.3f, 0.3f},
               Colour(0xffd040, glow));
  }
}

}  // namespace

// Meant for one call per scene: a second would add every entity again, including another camera
// tagged MainCamera.
void BuildShowcase(bt::Engine& engine) {
  bt::Scene& scene = engine.GetScene();
  // The name must match the one given to the material's "_Albedo" below.
  engine.Service<bt::Textures>().Register("gen/bricks", Bricks());
  auto bricks = Colour(0xffffff);
  bricks->SetTexture("_Albedo", "gen/bricks");

  // Buildings, one see-through, trees, a person and a cow.
  auto house = [&](bt::Vector3 p, bt::Vector3 s, std::shared_ptr<bt::Material> m) {
    bt::Entity* e = scene.CreateEntity("House");
    // The given point is the foot of the house, so the box is raised by half its height: the brick
    // house, 6 high, is centred at y = 3.
    e->SetPosition(p + bt::Vector3{0, s.y * 0.5f, 0});
    e->SetLocalScale(s);
    auto* r = e->AddBehaviour<bt::MeshRenderer>();
    r->SetPrimitive(bt::PrimitiveType::Box);
    r->SetMaterial(std::move(m));
  };
  house({-7, 0, 6}, {4, 6, 4}, bricks);
  house({6, 0, 8}, {5, 8, 4}, Colour(0xe0d8c8, 0, true, 0.35f));
  house({-2, 0, 12}, {3, 3, 3}, Colour(0x8fa4b8));
  for (int i = 0; i < 5; ++i) {
    bt::Entity* tree = scene.CreateEntity("Tree");
    tree->SetPosition({-12.0f + i * 6.0f, 0, 16});
    bt::ModelBuilder t(*tree, Colour(0x7a5030));
    t.Part(bt::PrimitiveType::Cylinder, {0, 0.75f, 0}, {0.4f, 1.5f, 0.4f});
    t.Part(bt::PrimitiveType::Cone, {0, 2.4f, 0}, {2, 2.5f, 2}, Colour(0x3f8a3a));
  }
  bt::Entity* person = scene.CreateEntity("Person");
  person->SetPosition({2, 0, 3});
  bt::ModelBuilder(*person, Colour(0x3060c0)).Part(bt::PrimitiveType::Capsule, {0, 0.9f, 0}, {0.45f, 0.9f, 0.45f});

  Saucer(scene, {0, 5, 4}, 1.5f);
  bt::Entity* beam = scene.CreateEntity("Beam");
  auto* lr = beam->AddBehaviour<bt::LineRenderer>();
  // Runs from just under the saucer at y = 5 to the spot where the person stands, narrowing and
  // fading on the way.
  lr->SetPositions({{0, 4.9f, 4}, {2, 0.2f, 3}});
  lr->SetWidths(1.2f, 0.3f);
  lr->SetColors(bt::Color(0.4f, 1, 1, 0.8f), bt::Color(1, 1, 1, 0.3f));

  auto fx = [&](bt::ParticlePreset preset, bt::Vector3 at) {
    bt::Entity* e = scene.CreateEntity("FX");
    e->SetPosition(at);
    e->AddBehaviour<bt::ParticleSystem>(preset);
  };
  fx(bt::ParticlePreset::Dust, {-7, 0.3f, 2});
  // Fire, flare and sparks share one x and z and differ only in height, so they overlap as a
  // single blaze.
  fx(bt::ParticlePreset::Fire, {4, 0.2f, 2});
  fx(bt::ParticlePreset::Flare, {4, 0.8f, 2});
  fx(bt::ParticlePreset::Sparks, {4, 0.5f, 2});

  bt::Entity* tag = scene.CreateEntity("Tag");
  // Straight above the saucer, 2.2 units over its root.
  tag->SetPosition({0, 7.2f, 4});
  auto* t = tag->AddBehaviour<bt::WorldText>();
  t->SetText("Player");
  t->SetLineHeight(1.0f);
  t->SetColor(bt::Color::Hex(0xffe040));

  bt::Entity* cam = scene.CreateEntity("Camera");
  cam->SetTag("MainCamera");
  // Pitched down 38 degrees from a height of 14, the view axis meets the ground about 18 units
  // ahead, near z = 4, the saucer's own depth. Moving the camera calls for a new angle.
  cam->SetPosition({0, 14, -14});
  cam->SetEulerAngles({38, 0, 0});
  cam->AddBehaviour<bt::Camera>()->SetFieldOfView(50);

  // The HUD: a score label and a timer bar in a panel at 80 % opacity.
  bt::Entity* canvas = scene.CreateEntity("HUD");
  canvas->AddBehaviour<bt::Canvas>();
  auto place = [&](bt::Entity* e, bt::Vector2 min, bt::Vector2 max, bt::Vector2 offMin, bt::Vector2 offMax) {
    // Reuses a RectTransform the entity already has, so that it does not end up with two.
    auto* rect = e->GetBehaviour<bt::RectTransform>();
    if (!rect) rect = e->AddBehaviour<bt::RectTransform>();
    rect->SetAnchors(min, max);
    rect->SetOffsetMin(offMin);
    rect->SetOffsetMax(offMax);
  };
  bt::Entity* panel = scene.CreateEntity("Panel", canvas);
  panel->AddBehaviour<bt::PanelGroup>()->SetAlpha(0.8f);
  // Anchored to the canvas's top edge: a strip 70 high, starting 20 below the edge and inset 20 at
  // each side.
  place(panel, {0, 1}, {1, 1}, {20, -90}, {-20, -20});
  bt::Entity* back = scene.CreateEntity("Back", panel);
  back->AddBehaviour<bt::UIImage>()->SetColor(bt::Color(0.1f, 0.1f, 0.2f, 0.7f));
  place(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  bt::Entity* score = scene.CreateEntity("Score", panel);
  auto* label = score->AddBehaviour<bt::Text>("Score <color=#ffd040><b>1250</b></color>  Очки");
  label->SetFontSize(32);
  label->SetAlignment(bt::TextAnchor::MiddleLeft);
  place(score, {0, 0}, {0.6f, 1}, {16, 0}, {0, 0});
  bt::Entity* bar = scene.CreateEntity("Timer", panel);
  auto* fill = bar->AddBehaviour<bt::UIImage>();
  fill->SetColor(bt::Color::Hex(0x50e070));
  fill->SetType(bt::ImageType::Filled);
  fill->SetFillMethod(bt::FillMethod::Horizontal);
  fill->SetFillAmount(0.7f);
  // The bar spans 62 % to 98 % of the panel's width, clear of the score label, which ends at 60 %.
  place(bar, {0.62f, 0.3f}, {0.98f, 0.7f}, {0, 0}, {0, 0});
  // A child of the canvas, not of the panel, so the panel's 0.8 alpha does not reach it.
  bt::Entity* clock = scene.CreateEntity("Clock", canvas);
  auto* dial = clock->AddBehaviour<bt::UIImage>();
  dial->SetColor(bt::Color::Hex(0xff8040));
  dial->SetType(bt::ImageType::Filled);
  dial->SetFillMethod(bt::FillMethod::Radial360);
  dial->SetFillAmount(0.65f);
  // Both anchors are the bottom right corner, so the offsets alone set the size: 100 x 100, 20 in
  // from each edge.
  place(clock, {1, 0}, {1, 0}, {-120, 20}, {-20, 120});
}
