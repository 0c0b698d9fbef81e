/*
 * Builds small scenes in a real engine and checks what the render queue makes of them: which
 * renderers survive culling, how they group into batches and in what order they draw. The tests
 * place props through the fixture, build the queue from the engine's renderer service and the
 * camera, then read the opaque, transparent and line lists. One queue lives through a whole test,
 * so tests that build repeatedly also cover what it carries from one build to the next. Most of
 * them never run a frame, so the queue must cope with entities just as they were set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelBuilder.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/StaticBatches.h"

namespace {

using bt::Color;
using bt::Material;
using bt::MeshRenderer;
using bt::PrimitiveType;
using bt::Vector3;

// A camera at the origin looking along +z, and helpers to place primitives.
class RenderQueueTest : public testing::Test {
 protected:
  RenderQueueTest() {
    camera = engine.GetScene().CreateEntity("Camera")->AddBehaviour<bt::Camera>();
  }
  // The scene owns the renderer, so the returned pointer is only for changing it later in the
  // test. The material is shared rather than copied: props given the same pointer use one Material
  // object.
  MeshRenderer* Place(PrimitiveType type, Vector3 pos, std::shared_ptr<Material> mat) {
    auto* r = engine.GetScene().CreateEntity("prop")->AddBehaviour<MeshRenderer>();
    r->GetEntity().SetPosition(pos);
    r->SetPrimitive(type);
    r->SetMaterial(std::move(mat));
    return r;
  }
  static std::shared_ptr<Material> MakeMaterial(Color c, std::string texture = "", bool transparent = false) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->albedo = std::move(texture);
    m->transparent = transparent;
    return m;
  }
  // Hands back the fixture's own queue, not a snapshot. Building again rewrites what an earlier
  // reference shows, so each test checks one build before it starts the next.
  const bt::RenderQueue& Build() {
    queue.Build(engine.Service<bt::Renderers>(), *camera);
    return queue;
  }

  // Declared first and therefore destroyed last: the camera pointer below leads into this engine's
  // scene, and the queue is filled from its renderers.
  bt::Engine engine;
  bt::Camera* camera = nullptr;
  bt::RenderQueue queue;
};

// Mesh and texture decide the batch, and colour travels with each instance. Red and blue boxes
// make one batch, striped boxes a second and spheres a third, although the spheres share the red
// material with half of the plain boxes.
TEST_F(RenderQueueTest, SameMeshAndTextureShareOneBatchWhateverTheColour) {
  auto red = MakeMaterial(Color::Red()), blue = MakeMaterial(Color::Blue()), striped = MakeMaterial(Color::White(), "stripes");
  // The division is between integers, so the boxes stand in 15 rows of 20, at depths 30 to 44. Odd
  // numbers are red and even ones blue, which the checks on instances 0 and 1 rely on.
  for (int i = 0; i < 300; ++i) Place(PrimitiveType::Box, {float(i % 20) - 10, 0, 30.0f + i / 20}, i % 2 ? red : blue);
  for (int i = 0; i < 50; ++i) Place(PrimitiveType::Box, {float(i % 10), 2, 40}, striped);
  for (int i = 0; i < 20; ++i) Place(PrimitiveType::Sphere, {float(i), -2, 40}, red);

  const auto& q = Build();
  ASSERT_EQ(q.Opaque().size(), 3u);
  size_t total = 0;
  for (const auto& b : q.Opaque()) total += b.instances.size();
  EXPECT_EQ(total, 370u);
  EXPECT_EQ(q.Opaque()[0].instances.size(), 300u);
  EXPECT_EQ(q.Opaque()[0].instances[1].color[0], 1.0f);  // the second box is red
  EXPECT_EQ(q.Opaque()[0].instances[0].color[2], 1.0f);  // the first blue
}

TEST_F(RenderQueueTest, CullsWhatTheCameraCannotSeeAndWhatIsDisabled) {
  auto mat = MakeMaterial(Color::White());
  Place(PrimitiveType::Box, {0, 0, 10}, mat);
  Place(PrimitiveType::Box, {0, 0, -10}, mat);   // behind
  Place(PrimitiveType::Box, {500, 0, 10}, mat);  // far to the right
  Place(PrimitiveType::Box, {0, 0, 5000}, mat);  // beyond the far plane
  Place(PrimitiveType::Box, {0, 1, 10}, mat)->SetEnabled(false);
  const auto& q = Build();
  EXPECT_EQ(q.VisibleCount(), 1);
  // Three, not four: the disabled box counts neither as visible nor as culled.
  EXPECT_EQ(q.CulledCount(), 3);
  ASSERT_EQ(q.Opaque().size(), 1u);
  EXPECT_EQ(q.Opaque()[0].instances.size(), 1u);
}

// After all but one batch have gone, the survivor sits at a new position in the list. A renderer
// added later must find it there by mesh and texture instead of landing in a stale slot or opening
// a duplicate.
TEST_F(RenderQueueTest, BatchesUnusedForAFrameGoAndThoseLeftStillGather) {
  const char* textures[] = {"a", "b", "c", "d"};
  std::vector<MeshRenderer*> dropped;
  for (const char* t : textures) {
    auto* r = Place(PrimitiveType::Box, {0, 0, 10}, MakeMaterial(Color::White(), t));
    if (std::string(t) != "c") dropped.push_back(r);
  }
  ASSERT_EQ(Build().Opaque().size(), 4u);
  for (MeshRenderer* r : dropped) r->SetEnabled(false);
  ASSERT_EQ(Build().Opaque().size(), 1u);
  EXPECT_EQ(Build().Opaque()[0].texture, "c");
  Place(PrimitiveType::Box, {1, 0, 10}, MakeMaterial(Color::Red(), "c"));
  // The first one dropped is "a". Its old batch is gone, so it opens a new one behind "c", though
  // it was placed earlier.
  dropped[0]->SetEnabled(true);
  const auto& q = Build();
  ASSERT_EQ(q.Opaque().size(), 2u) << "the new box joins the batch left standing";
  EXPECT_EQ(q.Opaque()[0].texture, "c");
  EXPECT_EQ(q.Opaque()[0].instances.size(), 2u);
  EXPECT_EQ(q.Opaque()[1].texture, "a");
}

TEST_F(RenderQueueTest, TransparentDrawsBackToFrontAfterOpaqueWithEmission) {
  auto glass = MakeMaterial(Color(1, 1, 1, 0.5f), "", true);
  auto glowing = MakeMaterial(Color(0, 1, 0, 0.5f), "", true);
  // Emission is carried per instance, so this material can still share a run with the plain glass.
  glowing->SetFloat("_EmissionCoef", 1.5f);
  Place(PrimitiveType::Box, {0, 0, 10}, glass);
  Place(PrimitiveType::Box, {0, 0, 30}, glowing);
  Place(PrimitiveType::Box, {0, 0, 20}, glass);
  const auto& q = Build();
  EXPECT_TRUE(q.Opaque().empty());
  ASSERT_EQ(q.Transparent().size(), 1u);  // one run: same mesh, no texture
  const auto& inst = q.Transparent()[0].instances;
  ASSERT_EQ(inst.size(), 3u);
  // Element 14 of the matrix holds the z translation. The boxes were placed at 10, 30 and 20, so
  // 30, 20, 10 proves sorting by depth rather than by creation.
  EXPECT_FLOAT_EQ(inst[0].model[14], 30.0f);
  EXPECT_FLOAT_EQ(inst[0].emission, 1.5f);
  EXPECT_FLOAT_EQ(inst[1].model[14], 20.0f);
  EXPECT_FLOAT_EQ(inst[2].model[14], 10.0f);
  EXPECT_FLOAT_EQ(inst[2].emission, 0.0f);
}

TEST_F(RenderQueueTest, CompoundModelPartsShareThePrimitivesAndFollowTheRoot) {
  auto body = MakeMaterial(Color::White());
  bt::Entity* root = engine.GetScene().CreateEntity("saucer");
  bt::ModelBuilder model(*root, body);
  MeshRenderer* disc = model.Part(PrimitiveType::Disc, {0, 0, 0}, {3, 1, 3});
  MeshRenderer* dome = model.Part(PrimitiveType::Sphere, {0, 0.5f, 0}, {1, 1, 1}, MakeMaterial(Color::Blue()));
  Place(PrimitiveType::Sphere, {0, 0, 12}, body);
  // Moved only after the parts exist, so the checks below show that they follow the root and were
  // not fixed in place when added.
  root->SetPosition({0, 0, 10});
  EXPECT_EQ(dome->GetMesh(), engine.Service<bt::MeshLibrary>().Primitive(PrimitiveType::Sphere));
  // The disc is one unit wide before scaling: a scale of 3 gives a width of 3, hence a half-width
  // of 1.5.
  EXPECT_NEAR(disc->WorldBounds().extents.x, 1.5f, 1e-4f);
  EXPECT_NEAR(dome->GetEntity().Position().z, 10.0f, 1e-4f);
  const auto& q = Build();
  EXPECT_EQ(q.Opaque().size(), 2u);  // disc; both spheres together
}

TEST_F(RenderQueueTest, LinesAreCulledByTheirPointsNotTheirEntity) {
  auto* lr = engine.GetScene().CreateEntity("beam")->AddBehaviour<bt::LineRenderer>();
  lr->GetEntity().SetPosition({0, 0, -50});  // the entity is behind the camera, its points are not
  lr->SetPositions({{0, 0, 10}, {1, 0, 12}});
  EXPECT_EQ(Build().Lines().size(), 1u);
  // The points now lie at depths 10 - 50 = -40 and 12 - 50 = -38, both behind the camera.
  lr->SetUseWorldSpace(false);  // now the points move with the entity, behind the camera
  EXPECT_EQ(Build().Lines().size(), 0u);
}

TEST_F(RenderQueueTest, WhatIsDestroyedThisFrameIsNoLongerDrawn) {
  auto red = MakeMaterial(Color::Red());
  MeshRenderer* kept = Place(PrimitiveType::Box, {0, 0, 10}, red);
  MeshRenderer* gone = Place(PrimitiveType::Box, {2, 0, 10}, red);
  MeshRenderer* stillGone = Place(PrimitiveType::Box, {-2, 0, 10}, red);
  stillGone->SetStatic(true);
  auto& statics = engine.Service<bt::StaticBatches>();
  auto build = [&] {
    queue.Build(engine.Service<bt::Renderers>(), camera->ViewProjection(), camera->ViewMatrix(), nullptr, &statics);
    // Counts groups, not pieces. With a single static box the two are equal, so the first build
    // gives two instances plus one group, three in all.
    size_t drawn = queue.StaticGroups().size();
    for (const auto& b : queue.Opaque()) drawn += b.instances.size();
    return drawn;
  };
  ASSERT_EQ(build(), 3u);
  // Freed only at the end of the frame, but already gone from the picture.
  engine.GetScene().Destroy(&gone->GetEntity());
  // Here only the renderer is destroyed, while above the whole entity goes. No frame runs before
  // the next build, so both must drop out at once, the static one from its merged group too.
  engine.GetScene().Destroy(stillGone);
  EXPECT_EQ(build(), 1u);
  EXPECT_TRUE(kept->IsActiveAndEnabled());
}

}  // namespace
