#include <gtest/gtest.h>

#include <vector>

#include "UfoWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "ufo/UFO_Logic.h"
#include "world/BuildingCollider.h"

namespace {

using ufotest::UfoWorld;

UFO_Logic* ModelOf(bt::Entity* saucer) { return saucer->GetBehaviourInChildren<UFO_Logic>(true); }

TEST(UfoLogic, BeamReachesTheGroundAtTwiceTheHeightAndScaleTwo) {
  UfoWorld w;
  bt::Entity* player = w.Saucer(true, 2, {0, 30, 0});
  w.RunSeconds(2.0f);
  // These two asserts fix the inputs of the beam check: level 2 flies at 10, twice the base height
  // of 5, and is scaled by 2.
  ASSERT_EQ(UfoWorld::Move(player)->FlyHight(), 2.0f * w.db->HightChange[1]);
  ASSERT_EQ(player->LocalScale().y, 2.0f);
  // The beam inherits the saucer's scale, so the stretch it needs, 10 / 5 = 2, is already there
  // and its own scale stays 1.
  EXPECT_FLOAT_EQ(ModelOf(player)->Beam->LocalScale().y, 1.0f);
  EXPECT_EQ(ModelOf(player)->Beam->Rotation(), bt::Quaternion::Identity()) << "the beam points straight down";
}

TEST(UfoLogic, SkullMarksFollowTheLevelsOfPlayerAndBot) {
  struct Case {
    int player, bot;
    bool danger, prey;
    // Places the bot before there is a player, to show that the marks do not depend on which of
    // the two appears first.
    bool botFirst = false;
  };
  // A bot above the player's level shows SkullIndicator, one below it shows Skull, and an equal
  // one shows neither.
  for (Case c : {Case{3, 3, false, false}, Case{3, 4, true, false}, Case{3, 2, false, true},
                 Case{3, 2, false, true, true}}) {
    UfoWorld w;
    bt::Entity* bot = c.botFirst ? w.Saucer(false, c.bot, {20, 30, 0}) : nullptr;
    // Gives the bot's model two frames in a world without a player.
    if (c.botFirst) w.Run(2);
    w.Saucer(true, c.player, {0, 30, 0});
    if (!c.botFirst) bot = w.Saucer(false, c.bot, {20, 30, 0});
    w.Run(3);
    UFO_Logic* model = ModelOf(bot);
    EXPECT_EQ(model->SkullIndicator->ActiveSelf(), c.danger) << c.player << " vs " << c.bot;
    EXPECT_EQ(model->Skull->ActiveSelf(), c.prey) << c.player << " vs " << c.bot;
  }
}

TEST(UfoLogic, ShopCopyHidesBeamMarkersCrownAndSkull) {
  UfoWorld w;
  // The model is placed alone, with no saucer around it, which is how it is told apart from one in
  // play.
  bt::Entity* copy = w.engine.GetScene().Instantiate(UFO_SkinModels::Find("ufo_coral"));
  w.Run(2);
  UFO_Logic* model = copy->GetBehaviour<UFO_Logic>();
  for (bt::Entity* part : {model->Beam.Get(), model->SizeIndicator.Get(), model->Crown.Get(), model->Skull.Get()})
    EXPECT_FALSE(part->ActiveSelf()) << part->Name();
}

TEST(UfoLogic, MarkersLieUnderTheSaucerInItsColour) {
  UfoWorld w;
  bt::Entity* player = w.Saucer(true, 2, {5, 30, -3});
  w.Run(2);
  UFO_Logic* model = ModelOf(player);
  bt::Vector3 at = model->SizeIndicator->Position();
  EXPECT_NEAR(at.x, 5.0f, 1e-4f);
  // The marker lies just above the ground although the saucer, two frames after being placed at
  // 30, is still high up.
  EXPECT_NEAR(at.y, 0.15f, 1e-4f);
  EXPECT_NEAR(at.z, -3.0f, 1e-4f);
  bt::Color tint = model->SizeIndicator->GetBehaviour<bt::MeshRenderer>()->GetMaterial()->color;
  EXPECT_EQ(tint.r, model->LightColor.r);
  EXPECT_EQ(tint.b, model->LightColor.b);
}

TEST(CameraRig, FieldOfViewRoutinesStopEachOther) {
  UfoWorld w;
  w.camera->SetFieldOfView(40.0f);
  w.rig->CameraUp();
  w.RunSeconds(0.6f);
  // After 0.6 seconds the zoom-out must still be under way, strictly between the two views; a
  // finished one would leave nothing for CameraDown to stop.
  float mid = w.camera->FieldOfView();
  EXPECT_GT(mid, w.rig->StandartFOV);
  EXPECT_LT(mid, w.rig->MenuFOV);
  w.rig->CameraDown();
  std::vector<float> seen;
  for (int i = 0; i < 30; ++i) {
    w.Run(1);
    seen.push_back(w.camera->FieldOfView());
  }
  // If the first routine went on writing, it would push the value up again between two frames.
  // Equal neighbours are allowed, because the view rests once it has arrived.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]) << "the zoom-out no longer writes";
  EXPECT_NEAR(seen.back(), w.rig->StandartFOV, 0.5f) << "half a second to the play view";
}

TEST(CameraRig, StandsStillWithoutATarget) {
  UfoWorld w;
  int moves = 0;
  // Counts the rig's move events: none may be raised while there is nothing to follow.
  w.hub->OnCameraRootMove.Subscribe(&w, [&] { ++moves; });
  w.Run(5);
  EXPECT_EQ(moves, 0);
  bt::Entity* player = w.Saucer(true, 2, {7, 30, 4});
  w.Run(2);
  EXPECT_GT(moves, 0);
  // The rig takes x and z from the saucer but stays at height 0, so climbing or sinking does not
  // shift it.
  EXPECT_EQ(w.rig->GetEntity().Position(), (bt::Vector3{player->Position().x, 0, player->Position().z}));
}

// Two buildings in a row between camera and saucer both clear, and a third that covers only
// the saucer's rim too; one off to the side stays solid. In the open again, they fade back.
TEST(CameraRig, EveryBuildingInFrontOfTheSaucerIsSeeThrough) {
  UfoWorld w;
  bt::Entity* player = w.Saucer(true, 2, {0, 30, 0});
  w.RunSeconds(2.0f);
  auto building = [&](bt::Vector3 at) {
    bt::Entity* e = w.engine.GetScene().CreateEntity("Building");
    e->SetPosition(at);
    e->AddBehaviour<bt::BoxCollider>()->SetSize({2, 2, 2});
    e->AddBehaviour<bt::MeshRenderer>()->SetPrimitive(bt::PrimitiveType::Box);
    return e->AddBehaviour<BuildingCollider>();
  };
  // The camera sits behind and above the saucer (-z).
  const bt::Vector3 cam = w.camera->GetEntity().Position();
  const bt::Vector3 ufo = player->Position();
  const float rim = 0.9f * player->GetBehaviour<bt::SphereCollider>()->Radius() * player->LocalScale().x;
  BuildingCollider* nearCam = building(bt::Vector3::Lerp(cam, ufo, 0.3f));
  BuildingCollider* nearUfo = building(bt::Vector3::Lerp(cam, ufo, 0.7f));
  const bt::Vector3 rimPoint = ufo + w.camera->GetEntity().Right() * rim;
  BuildingCollider* overRim = building(bt::Vector3::Lerp(cam, rimPoint, 0.8f) + w.camera->GetEntity().Right() * 1.05f);
  BuildingCollider* aside = building(bt::Vector3::Lerp(cam, ufo, 0.5f) + bt::Vector3{12, 0, 0});
  w.RunSeconds(0.5f);
  for (BuildingCollider* b : {nearCam, nearUfo, overRim}) {
    EXPECT_TRUE(b->IsHidden()) << b->GetEntity().Position().x;
    EXPECT_EQ(b->SeeThrough(), 1.0f) << "faded in within a quarter second";
    EXPECT_TRUE(b->GetEntity().GetBehaviour<bt::MeshRenderer>()->GetMaterial()->transparent);
  }
  EXPECT_FALSE(aside->IsHidden());
  EXPECT_EQ(w.rig->SeeThroughBuildings().size(), 3u);
  nearCam->GetEntity().SetPosition({200, 0, 200});
  nearUfo->GetEntity().SetPosition({-200, 0, 200});
  overRim->GetEntity().SetPosition({-200, 0, -200});
  w.Run(1);
  EXPECT_FALSE(nearCam->IsHidden()) << "set back once the saucer is in the open";
  EXPECT_GT(nearCam->SeeThrough(), 0.0f) << "fading back, not at once";
  w.RunSeconds(0.5f);
  EXPECT_FALSE(nearCam->GetEntity().GetBehaviour<bt::MeshRenderer>()->GetMaterial()->transparent);
}

// A bot in view behind a building is seen through it as well.
TEST(CameraRig, BuildingInFrontOfABotInViewIsSeeThrough) {
  UfoWorld w;
  w.Saucer(true, 2, {0, 30, 0});
  bt::Entity* bot = w.Saucer(false, 2, {8, 30, 4});
  w.RunSeconds(2.0f);
  bt::Entity* e = w.engine.GetScene().CreateEntity("Building");
  e->SetPosition(bt::Vector3::Lerp(w.camera->GetEntity().Position(), bot->Position(), 0.6f));
  e->AddBehaviour<bt::BoxCollider>()->SetSize({2, 2, 2});
  e->AddBehaviour<bt::MeshRenderer>()->SetPrimitive(bt::PrimitiveType::Box);
  auto* b = e->AddBehaviour<BuildingCollider>();
  w.RunSeconds(0.5f);
  EXPECT_TRUE(b->IsHidden());
}

}  // namespace
