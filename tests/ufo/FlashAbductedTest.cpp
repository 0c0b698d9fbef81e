/*
 * Starts abductions directly through AbductedItem and reads the emission coefficient of the
 * materials as frames of 0.02 s pass. The fixture hangs a model with a flash and a renderer under
 * an item; the renderer takes part only in tests that list it with the flash before the first
 * frame. The remaining tests build town items and a bot saucer to check that their flashes are
 * already connected to the right item and renderers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UfoWorld.h"
#include "platform/render/MeshRenderer.h"
#include "ufo/UFO_Logic.h"
#include "world/FlashAbducted.h"
#include "world/StreetTemplates.h"
#include "world/TownTemplates.h"

namespace {

using ufotest::UfoWorld;

struct FlashFixture : ::testing::Test {
  UfoWorld w;
  bt::Entity* item = w.Item(AbductedItemType::simple, 1, {50, 0.5f, 50});
  bt::Entity* model = w.engine.GetScene().CreateEntity("Model", item);
  FlashAbducted* flash = model->AddBehaviour<FlashAbducted>();
  bt::MeshRenderer* look = model->AddBehaviour<bt::MeshRenderer>();
  // Asks the renderer for its material at each call, so after a swap it reads the one now shown.
  float Emission() const { return look->GetMaterial()->GetFloat("_EmissionCoef"); }
};

TEST_F(FlashFixture, RisesToTheStrengthThenFallsAQuarterBack) {
  flash->renderers.emplace_back(look);
  w.Run(1);
  item->GetBehaviour<AbductedItem>()->Abduct();
  std::vector<float> seen;
  for (int i = 0; i < 40; ++i) {
    w.Run(1);
    seen.push_back(Emission());
  }
  // The rise takes 15 frames, 1.5 / 15 = 0.1 per frame on average, so the tolerance allows the
  // peak to fall one frame off.
  EXPECT_NEAR(*std::max_element(seen.begin(), seen.end()), 1.5f, 0.11f) << "up to the strength in 0.3 s";
  EXPECT_NEAR(seen.back(), 0.25f * 1.5f, 0.11f) << "and it stops near a quarter";
  // Index 30 is 0.62 s after the abduction and the last sample 0.8 s; equal values mean the
  // emission is held at about 0.375, not still falling.
  EXPECT_EQ(seen[30], seen.back()) << "the flash is over";
  flash->ResetMaterials();
  EXPECT_EQ(Emission(), 0.0f);
}

// A renderer given another material after its start (a building seen through) flashes the one
// it shows; the new material may be shared, and the others showing it stay dark.
TEST_F(FlashFixture, MaterialSwappedAfterTheStartFlashesWhatTheRendererShows) {
  flash->renderers.emplace_back(look);
  w.Run(1);
  auto seeThrough = std::make_shared<bt::Material>();
  bt::MeshRenderer* neighbour = w.engine.GetScene().CreateEntity("Neighbour")->AddBehaviour<bt::MeshRenderer>();
  // Both renderers start from one material object, so a flash written into that object would light
  // the neighbour too.
  neighbour->SetMaterial(seeThrough);
  look->SetMaterial(seeThrough);
  item->GetBehaviour<AbductedItem>()->Abduct();
  w.Run(15);
  EXPECT_GT(Emission(), 1.0f);
  EXPECT_EQ(neighbour->GetMaterial()->GetFloat("_EmissionCoef"), 0.0f);
}

TEST_F(FlashFixture, ItemWithoutRenderersNeverFlashes) {
  w.Run(1);
  item->GetBehaviour<AbductedItem>()->Abduct();
  w.Run(10);
  EXPECT_EQ(Emission(), 0.0f);
  EXPECT_TRUE(flash->materials.empty());
}

// Town items light up when a beam starts lifting them; a tree's stump, which stays behind,
// does not.
TEST(FlashOnTownItems, PeopleBuildingsAndTreeCrownsFlash) {
  UfoWorld w;
  bt::Scene& scene = w.engine.GetScene();
  bt::Entity* person = scene.CreateEntity("Person");
  StreetTemplates::BuildPerson(*person);
  bt::Entity* house = scene.CreateEntity("House");
  TownTemplates::BuildBuilding(*house, {});
  std::optional<bt::Template> pine = TownTemplates::Find("tree_pine");
  ASSERT_TRUE(pine);
  bt::Entity* tree = scene.Instantiate(*pine);
  bt::Entity* stump = tree->FindChild("Stump");  // left on the ground when the tree goes
  ASSERT_NE(stump, nullptr);
  w.Run(1);
  for (bt::Entity* item : {person, house, tree}) item->GetBehaviour<AbductedItem>()->Abduct();
  w.Run(15);  // 0.3 s: at the strength
  auto brightest = [](bt::Entity* e) {
    // Starting from zero, an entity with no glowing renderer gives exactly 0, which the stump is
    // compared with.
    float most = 0.0f;
    for (bt::Renderer* r : e->GetBehavioursInChildren<bt::Renderer>(true))
      most = std::max(most, r->GetMaterial()->GetFloat("_EmissionCoef"));
    return most;
  };
  EXPECT_GT(brightest(person), 1.0f);
  EXPECT_GT(brightest(house), 1.0f);
  EXPECT_GT(brightest(tree->FindChild("Crown0")), 1.0f);
  EXPECT_EQ(brightest(stump), 0.0f);
}

TEST(FlashOnSaucer, SkinModelFlashFollowsItsSaucer) {
  UfoWorld w;
  bt::Entity* bot = w.Saucer(false, 2, {0, 30, 0});
  w.Run(2);
  UFO_Logic* model = bot->GetBehaviourInChildren<UFO_Logic>();
  ASSERT_TRUE(model->flashAbducted);
  // The flash sits with the model below the saucer, while the item it must follow is on the
  // saucer's own entity.
  EXPECT_EQ(model->flashAbducted->Item(), bot->GetBehaviour<AbductedItem>());
}

}  // namespace
