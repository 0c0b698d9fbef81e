/*
 * Checks how still renderers are merged into world-space geometry per ground cell, and when a
 * piece must leave that geometry or may return to it. The fixture places static boxes and builds a
 * queue together with the static batches service; merged pieces then show up as index ranges of
 * static groups, and the rest as ordinary instances. Comparing those two counts tells which way a
 * piece was drawn. Two parameterised suites cover the ground plane hiding pieces and the changes
 * that push a piece out of its cell.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatches.h"

namespace {

using bt::Color;
using bt::Material;
using bt::MeshRenderer;
using bt::StaticBatches;
using bt::Vector3;

// A camera at the origin looking along +z over a row of still boxes in one ground cell.
class StaticBatchesTest : public testing::Test {
 protected:
  StaticBatchesTest() {
    camera = engine.GetScene().CreateEntity("Camera")->AddBehaviour<bt::Camera>();
    material->color = Color::Red();
  }
  // The static flag comes last, once place, mesh and material are set. Later changes made through
  // the returned pointer are therefore changes to a piece that is already complete.
  MeshRenderer* Still(Vector3 pos) {
    auto* r = engine.GetScene().CreateEntity("prop")->AddBehaviour<MeshRenderer>();
    r->GetEntity().SetPosition(pos);
    r->SetPrimitive(bt::PrimitiveType::Box);
    r->SetMaterial(std::make_shared<Material>(*material));  // its own: changes in place are its alone
    r->SetStatic(true);
    return r;
  }
  // Building with the static batches is what merges the pieces and lists their groups, so a change
  // made to a renderer shows in these checks only after another call.
  const bt::RenderQueue& Build() {
    queue.Build(engine.Service<bt::Renderers>(), camera->ViewProjection(), camera->ViewMatrix(), nullptr, &statics());
    return queue;
  }
  StaticBatches& statics() { return engine.Service<StaticBatches>(); }
  // Counts opaque instances only; a see-through piece has to be looked for in the transparent
  // list.
  static size_t Instances(const bt::RenderQueue& q) {
    size_t n = 0;
    for (const auto& b : q.Opaque()) n += b.instances.size();
    return n;
  }
  // Sums the lengths of the ranges to be drawn, not the size of the index buffer. Pieces that are
  // merged but skipped are therefore left out of the number.
  static uint32_t IndicesDrawn(const bt::RenderQueue& q) {
    uint32_t n = 0;
    for (const auto* g : q.StaticGroups())
      for (auto [first, count] : g->Ranges()) n += count;
    return n;
  }

  bt::Engine engine;
  bt::Camera* camera = nullptr;
  std::shared_ptr<Material> material = std::make_shared<Material>();
  bt::RenderQueue queue;
};

constexpr uint32_t kBoxIndices = 36;

TEST_F(StaticBatchesTest, StillRenderersDrawFromTheirCellInWorldSpaceOnce) {
  // Each box has its own Material object with equal contents, so ending up in one group shows that
  // merging goes by what the materials hold.
  for (int i = 0; i < 5; ++i) Still({float(i) * 2.0f, 0, 20});
  const auto& q = Build();
  EXPECT_EQ(Instances(q), 0u) << "merged renderers are not drawn one by one";
  ASSERT_EQ(q.StaticGroups().size(), 1u);
  const StaticBatches::Group& g = *q.StaticGroups().front();
  EXPECT_EQ(IndicesDrawn(q), 5 * kBoxIndices);
  ASSERT_EQ(g.Ranges().size(), 1u) << "neighbouring pieces join into one run";
  // The vertices are already in the world, with the material's colour baked in.
  float minX = 1e9f, maxX = -1e9f;
  for (const bt::WorldVertex& v : g.vertices) minX = std::min(minX, v.position[0]), maxX = std::max(maxX, v.position[0]);
  // The boxes are one unit wide with centres at x = 0, 2, 4, 6 and 8, so the merged row runs from
  // 0 - 0.5 to 8 + 0.5.
  EXPECT_FLOAT_EQ(minX, -0.5f);
  EXPECT_FLOAT_EQ(maxX, 8.5f);
  EXPECT_EQ(g.vertices.front().color[0], 255);
  EXPECT_EQ(g.vertices.front().color[1], 0);

  // The version stands for the group's contents. Two further builds without a change must leave it
  // alone, or the same vertices would be uploaded each frame.
  const uint64_t version = g.version;
  Build();
  Build();
  EXPECT_EQ(g.version, version) << "nothing changed: nothing to upload again";
  EXPECT_EQ(statics().LivePieces(), 5);
}

TEST_F(StaticBatchesTest, PiecesMergedTogetherDrawTopDownSoTheGroundBelowIsHidden) {
  MeshRenderer* ground = Still({0, 0.5f, 20});
  // The slab spans heights 0.45 to 0.55 and the box 2.5 to 3.5, so the limits 2 and 1 below tell
  // them apart. The slab is made first, so merging in creation order would fail.
  ground->GetEntity().SetLocalScale({20, 0.1f, 20});
  Still({0, 3, 20});  // made after the ground, stands higher
  const auto& q = Build();
  ASSERT_EQ(q.StaticGroups().size(), 1u);
  const StaticBatches::Group& g = *q.StaticGroups().front();
  EXPECT_GT(g.vertices[g.indices.front()].position[1], 2.0f) << "the higher piece's triangles come first";
  EXPECT_LT(g.vertices[g.indices.back()].position[1], 1.0f);
}

struct GroundCase {
  std::string name;
  float cameraHeight;
  bool groundEnabled;
  // Compared with a slab that reaches from z = 10 to z = 30: an extent of 600 passes it, while 15
  // ends underneath it.
  float groundExtent;
  bool baseDrawn;
};

class GroundPlaneCover : public StaticBatchesTest, public testing::WithParamInterface<GroundCase> {};

// A slab wholly under the ground plane cannot be seen through it: its cell leaves it out while
// the camera is above the plane and the plane reaches past the cell.
TEST_P(GroundPlaneCover, HidesPiecesBelowIt) {
  const GroundCase& c = GetParam();
  auto& look = engine.Service<bt::RenderSettings>();
  look.GroundEnabled = c.groundEnabled;
  look.GroundExtent = c.groundExtent;
  camera->GetEntity().SetPosition({0, c.cameraHeight, 0});
  MeshRenderer* base = Still({0, -0.5f, 20});
  // Scaled to a thickness of 0.1 around height -0.5, the slab lies between -0.55 and -0.45, with
  // no part reaching up to zero.
  base->GetEntity().SetLocalScale({20, 0.1f, 20});
  Still({0, 3, 20});
  const auto& q = Build();
  // The box at height 3 is drawn in each case, so the count is 36 when the slab is hidden and 72
  // when it is not.
  EXPECT_EQ(IndicesDrawn(q), (c.baseDrawn ? 2 : 1) * kBoxIndices);
  EXPECT_EQ(statics().LivePieces(), 2) << "the slab stays merged, ready for a view from below";
}

INSTANTIATE_TEST_SUITE_P(
    StaticBatchesTest, GroundPlaneCover,
    testing::Values(GroundCase{"CameraAbove", 1.0f, true, 600.0f, false},
                    GroundCase{"CameraBelow", -1.0f, true, 600.0f, true},
                    GroundCase{"NoGroundPlane", 1.0f, false, 600.0f, true},
                    GroundCase{"PlaneEndsInsideTheCell", 1.0f, true, 15.0f, true}),
    [](const testing::TestParamInfo<GroundCase>& info) { return info.param.name; });

struct Change {
  std::string name;
  std::function<void(MeshRenderer&)> apply;
};

// Each change is applied to the middle one of three merged boxes, so its removal has to split the
// run. The list covers place, material contents, material identity and mesh, because a piece baked
// into shared vertices would otherwise keep its old look.
class StaticPieceLeaves : public StaticBatchesTest, public testing::WithParamInterface<Change> {};

// Whatever changes a piece after it was merged, the picture must show the change: the piece
// leaves its cell (its run is skipped) and draws on its own from then on.
TEST_P(StaticPieceLeaves, ItsCellWhenItChanges) {
  std::vector<MeshRenderer*> row;
  for (int i = 0; i < 3; ++i) row.push_back(Still({float(i) * 2.0f, 0, 20}));
  Build();
  GetParam().apply(*row[1]);
  const auto& q = Build();
  EXPECT_EQ(IndicesDrawn(q), 2 * kBoxIndices);
  ASSERT_EQ(q.StaticGroups().size(), 1u);
  // The middle box's 36 indices now lie between the two ranges, so a single draw can no longer
  // cover both neighbours.
  EXPECT_EQ(q.StaticGroups().front()->Ranges().size(), 2u) << "the runs on either side of the piece";
  // Both lists are needed because the see-through change moves the piece out of the opaque one.
  // The transparent list counts runs, and a single piece makes one run.
  const size_t alone = Instances(q) + q.Transparent().size();
  EXPECT_EQ(alone, 1u) << "the piece draws on its own";
  EXPECT_FALSE(row[1]->IsMerged());
  // Standing still again does not bring it back: it could move again any frame.
  Build();
  EXPECT_FALSE(row[1]->IsMerged());
  EXPECT_EQ(IndicesDrawn(queue), 2 * kBoxIndices);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticPieceLeaves,
    testing::Values(
        Change{"Moved", [](MeshRenderer& r) { r.GetEntity().SetPosition({2, 5, 20}); }},
        Change{"ParentMoved",
               [](MeshRenderer& r) {
                 bt::Entity* parent = r.GetScene().CreateEntity("parent");
                 r.GetEntity().SetParent(parent);
                 // Nothing is set on the piece itself after it is attached; it rises by 1 only
                 // through its parent. Watching the piece's own local position would miss this.
                 parent->SetPosition({0, 1, 0});
               }},
        Change{"Glows", [](MeshRenderer& r) { r.GetMaterial()->SetFloat("_EmissionCoef", 0.5f); }},
        Change{"Recoloured", [](MeshRenderer& r) { r.GetMaterial()->color = Color::Blue(); }},
        Change{"MaterialSwapped", [](MeshRenderer& r) { r.SetMaterial(std::make_shared<Material>(*r.GetMaterial())); }},
        Change{"SeeThrough",
               [](MeshRenderer& r) {
                 auto glass = std::make_shared<Material>(*r.GetMaterial());
                 // Set on a copy before the swap, so the merged material stays as it was and the
                 // renderer receives one that is already see-through.
                 glass->transparent = true;
                 r.SetMaterial(glass);
               }},
        Change{"Retextured", [](MeshRenderer& r) { r.GetMaterial()->albedo = "windows"; }},
        Change{"NewMesh", [](MeshRenderer& r) { r.SetPrimitive(bt::PrimitiveType::Sphere); }}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST_F(StaticBatchesTest, SwitchedOffPiecesLeaveAndComeBackWhereTheyStandWhenSwitchedOn) {
  MeshRenderer* a = Still({0, 0, 20});
  Still({2, 0, 20});
  Build();
  a->GetEntity().SetActive(false);
  // The piece that is off must neither stay in the cell's ranges nor fall back to drawing on its
  // own, as the next check confirms.
  EXPECT_EQ(IndicesDrawn(Build()), kBoxIndices);
  EXPECT_EQ(Instances(queue), 0u);
  // Moved while off and switched on again: merged anew at its new place.
  a->GetEntity().SetPosition({4, 0, 20});
  a->GetEntity().SetActive(true);
  EXPECT_EQ(IndicesDrawn(Build()), 2 * kBoxIndices);
  EXPECT_EQ(Instances(queue), 0u);
  EXPECT_TRUE(a->IsMerged());
}

TEST_F(StaticBatchesTest, CellsOutOfViewAreNotListedAndEmptiedCellsLetTheirStreamsGo) {
  Still({0, 0, 20});
  MeshRenderer* behind = Still({0, 0, -200});
  const auto& q = Build();
  EXPECT_EQ(q.StaticGroups().size(), 1u);
  ASSERT_EQ(statics().Cells().size(), 2u);
  engine.GetScene().Destroy(&behind->GetEntity());
  // Lets the end of the frame pass, when the destroyed entity is freed, before the cells are
  // looked at again.
  engine.RunFrames(1);
  Build();
  EXPECT_EQ(statics().LivePieces(), 1);
  int emptied = 0;
  // Adds one for each cell without groups. The emptied cell is still in the list and has only
  // given up its geometry.
  for (const auto& cell : statics().Cells()) emptied += cell->groups.empty();
  EXPECT_EQ(emptied, 1);
}

TEST_F(StaticBatchesTest, MirroredPiecesKeepTheirFrontsOutside) {
  // Faces wind so that each triangle's cross product points out of the box, mirrored or not.
  for (Vector3 scale : {Vector3{1, 1, 1}, Vector3{-1, 1, 1}, Vector3{-1, -1, 2}}) {
    MeshRenderer* r = Still({0, 0, 20});
    r->GetEntity().SetLocalScale(scale);
    const auto& q = Build();
    ASSERT_EQ(q.StaticGroups().size(), 1u);
    const StaticBatches::Group& g = *q.StaticGroups().front();
    for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
      auto at = [&](size_t k) {
        const float* p = g.vertices[g.indices[t + k]].position;
        return Vector3{p[0], p[1], p[2]};
      };
      const Vector3 a = at(0), b = at(1), c = at(2);
      // Points from the box's centre to the triangle's. For corners (0.5,-0.5,-0.5),
      // (0.5,0.5,-0.5), (0.5,0.5,0.5) around that centre the cross product is (1,0,0) and the dot
      // product 0.5. Mirrored in x with the same corner order, the cross product stays while the
      // triangle moves to -0.5, giving -0.5.
      const Vector3 out = (a + b + c) * (1.0f / 3.0f) - Vector3{0, 0, 20};
      ASSERT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), out), 0.0f)
          << "scale " << scale.x << "," << scale.y << "," << scale.z << " triangle " << t / 3;
    }
    // Each round needs the cell to itself, or the next box would join this one and the single
    // centre used above would no longer fit.
    engine.GetScene().Destroy(&r->GetEntity());
    engine.RunFrames(1);
  }
}

}  // namespace
