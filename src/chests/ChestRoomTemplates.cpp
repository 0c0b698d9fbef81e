/*
 * Builds the chest model and the chest room screen in code and wraps both as templates. BuildRoom
 * lays out the title, three chest plates and the bottom buttons; BuildChestPlate makes each plate
 * with its model view, prize view, reward icon and reveal, and returns the pieces as ChestParts.
 * BuildRoom then connects those pieces to the chest behaviour for the requested kind and to the
 * shared ChestRoom. Parts that need a later object, such as the skip button, are connected at the
 * end.
 */
#include "chests/ChestRoomTemplates.h"

#include "audio/AnimationAudio.h"
#include <memory>
#include <string>
#include <vector>

#include "audio/AnimationAudio.h"
#include "chests/ChestButton.h"
#include "chests/ChestRoom.h"
#include "chests/UI_PrizeReveal.h"
#include "chests/UI_Show3D.h"
#include "chests/UI_chest_button_B.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/ModelBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIModelView.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"
#include "ui/UI_AdsButtonMutator.h"

namespace ChestRoomTemplates {

namespace {

using bt::Color;
using bt::PrimitiveType;

// Makes a new material on each call. An emission of zero leaves the parameter unset rather than
// writing 0.
std::shared_ptr<bt::Material> Look(const char* name, Color color, float emission = 0.0f) {
  auto m = std::make_shared<bt::Material>();
  m->name = name;
  m->color = color;
  if (emission > 0.0f) m->SetFloat("_EmissionCoef", emission);
  return m;
}

// Parts without a material of their own take the builder's wood.
void BuildChest(bt::Entity& root) {
  auto wood = Look("chest wood", Color::Hex(0x9a5f2e));
  auto dark = Look("chest wood dark", Color::Hex(0x6b3d1a));
  auto gold = Look("chest bands", Color::Hex(0xffc93a), 0.25f);
  bt::ModelBuilder body(root, wood);
  body.Part(PrimitiveType::Box, {0, 0.3f, 0}, {1.6f, 0.6f, 1.0f});
  body.Part(PrimitiveType::Box, {0, 0.02f, 0}, {1.66f, 0.06f, 1.06f}, dark);
  // The bands are slightly larger than the body, 1.04 against 1.0 in depth, so they stand 0.02
  // proud at front and back instead of sharing a face with the wood.
  for (float x : {-0.55f, 0.55f}) body.Part(PrimitiveType::Box, {x, 0.3f, 0}, {0.14f, 0.62f, 1.04f}, gold);
  // The lid turns about its back edge.
  bt::Entity* lid = root.GetScene().CreateEntity("Lid", &root);
  // The pivot sits on the body's top (0.3 plus half of 0.6) and at its back (half of the 1.0
  // depth). Lid parts are therefore placed at z -0.5 to lie centred over the body.
  lid->SetLocalPosition({0, 0.6f, 0.5f});
  bt::ModelBuilder top(*lid, wood);
  top.Part(PrimitiveType::Box, {0, 0.14f, -0.5f}, {1.6f, 0.28f, 1.0f});
  // Half-round tops: cylinders lying along x (a part's scale is in its own, turned axes).
  top.Part(PrimitiveType::Cylinder, {0, 0.28f, -0.5f}, {0.5f, 1.6f, 1.0f}, wood, {0, 0, 90});
  for (float x : {-0.55f, 0.55f})
    top.Part(PrimitiveType::Cylinder, {x, 0.28f, -0.5f}, {0.52f, 0.15f, 1.04f}, gold, {0, 0, 90});
  // At z -1.02 from the pivot this lies at -0.52 in the chest's space. Being 0.08 deep, it spans
  // -0.56 to -0.48 and so crosses the front face at -0.5.
  top.Part(PrimitiveType::Box, {0, 0.02f, -1.02f}, {0.26f, 0.3f, 0.08f}, gold);
  auto* animator = root.AddBehaviour<bt::Animator>();
  // Unscaled time keeps the chest moving when the game's time is slowed or stopped.
  animator->SetUpdateMode(bt::AnimatorUpdateMode::UnscaledTime);
  if (auto graph = bt::AnimatorGraph::Shared(root.GetScene().GetEngine().Service<bt::Assets>(), "chest"))
    animator->SetGraph(graph);
  root.AddBehaviour<AnimationAudio>();  // the lid's sound, named by the opening clip
}

void SetShown(bt::Entity* e, bool shown) {
  if (e) e->SetActive(shown);
}

// Pieces of one plate that BuildRoom still has to connect. The plate owns none of them through
// this struct; they belong to the scene's entities.
struct ChestParts {
  bt::Button* button;
  UI_Show3D* show3d;
  bt::UIImage* rewardImage;
  bt::Text* rewardText;
  bt::Entity* forFree;
  bt::Entity* forReward;
  UI_AdsButtonMutator* mutator;
  UI_PrizeReveal* reveal;
};

// One chest's plate: the chest model, the prize view above it, what came out and how it opens.
ChestParts BuildChestPlate(ScreenBuilder& ui, bt::Entity* row, int index, ChestKind kind) {
  bt::WidgetBuilder& w = ui.Widgets();
  // Indexes 0, 1 and 2 give -330, 0 and 330. Plates 310 wide leave gaps of 20, and the outer edges
  // at 485 from the centre stay inside the row's 1000.
  const float x = (static_cast<float>(index) - 1.0f) * 330.0f;
  bt::Button* button =
      w.AddButton(row, "Chest" + std::to_string(index), {0.5f, 0.5f}, {x, 0}, {310, 480}, UIStyle::kRounded, "", UIStyle::kPanel);
  bt::Entity* plate = &button->GetEntity();
  // Zeroed, because a key chest never fills forFree, forReward or mutator and they must read as
  // null.
  ChestParts parts{};
  parts.button = button;

  bt::Entity* viewRect = w.AddRect(plate, "ChestView", {0.5f, 0.5f}, {0, 0}, {300, 280});
  auto* view = viewRect->AddBehaviour<bt::UIModelView>();
  view->SetPitch(28.0f);
  view->SetFill(0.85f);
  bt::Entity* chest = plate->GetScene().Instantiate(Chest(), viewRect);
  view->SetModel(chest);
  auto* show3d = plate->AddBehaviour<UI_Show3D>();
  show3d->chest = chest;
  show3d->animator = chest->GetBehaviour<bt::Animator>();
  // Gives the chests the values 0, 0.31 and 0.62, so no two animators in the room start from the
  // same one.
  if (show3d->animator) show3d->animator->SetFloat("Offset", 0.31f * static_cast<float>(index));
  parts.show3d = show3d;

  // The won skin turns over the open chest, revealed out of a burst of light.
  bt::UIImage* burst = w.AddImage(plate, "Burst", {0.5f, 1.0f}, {0, -75}, {300, 300}, "icons/ui/star", UIStyle::kBeam);
  // Pictures over the plate let the press through to the chest's button.
  burst->SetRaycastTarget(false);
  burst->GetEntity().SetActive(false);
  bt::Entity* prizeRect = w.AddRect(plate, "Prize", {0.5f, 1.0f}, {0, -75}, {280, 150});
  auto* prize = prizeRect->AddBehaviour<bt::UIModelView>();
  prize->SetSpinSpeed(60.0f);
  prize->SetPitch(22.0f);
  prize->SetFill(1.0f);
  show3d->_prizeView = prize;
  prizeRect->SetActive(false);

  // Shares its place with the prize view and the burst, so it starts hidden; PayReward later shows
  // either this icon or the turning skin.
  parts.rewardImage = w.AddImage(plate, "RewardImage", {0.5f, 1.0f}, {0, -75}, {130, 130}, "icons/rewards/gems");
  parts.rewardImage->SetRaycastTarget(false);
  parts.rewardImage->SetPreserveAspect(true);
  parts.rewardImage->GetEntity().SetActive(false);
  // Starts empty because it lies where the FREE and OPEN pills are.
  parts.rewardText = w.AddLabel(plate, "RewardText", {0.5f, 0.0f}, {0, 60}, {280, 80}, "", 60);
  parts.rewardText->SetColor(UIStyle::kGem);
  parts.reveal = plate->AddBehaviour<UI_PrizeReveal>();
  parts.reveal->_burst = burst;
  parts.reveal->_prize = prize;
  parts.reveal->_name = parts.rewardText;
  show3d->_reveal = parts.reveal;

  // Key chests skip this block and show no opening marks.
  if (kind == ChestKind::ForAds) {
    parts.forFree = w.AddRect(plate, "ForFree", {0.5f, 0.0f}, {0, 60}, {240, 80});
    ui.Plate(parts.forFree, "Pill", {0.5f, 0.5f}, {0, 0}, {240, 80}, UIStyle::kBeam);
    // The labels stay clear of the pills' rounded ends, as a button's label is padded.
    ui.Label(parts.forFree, "Label", {0.5f, 0.5f}, {0, 0}, {200, 64}, "FREE", 48, UIStyle::kBeamText);
    parts.forReward = w.AddRect(plate, "ForReward", {0.5f, 0.0f}, {0, 60}, {260, 80});
    ui.Plate(parts.forReward, "Pill", {0.5f, 0.5f}, {0, 0}, {260, 80}, UIStyle::kAd);
    bt::UIImage* ad = w.AddImage(parts.forReward, "Ad", {0, 0.5f}, {40, 0}, {56, 56}, "icons/ui/ad");
    ad->SetRaycastTarget(false);
    // Lies exactly over the advertisement icon; the mutator gets both, one as the ready mark and
    // one as the object to rotate.
    bt::UIImage* spinner = w.AddImage(parts.forReward, "Wait", {0, 0.5f}, {40, 0}, {56, 56}, "icons/ui/circle");
    spinner->SetRaycastTarget(false);
    // Moved right of centre to leave room for the icon at the pill's left end.
    ui.Label(parts.forReward, "Label", {0.5f, 0.5f}, {25, 0}, {160, 64}, "OPEN", 44, UIStyle::kText);
    auto* mutator = plate->AddBehaviour<UI_AdsButtonMutator>();
    mutator->_mutableButton = button;
    mutator->_autoConnect = false;  // the chest asks for the waiting look itself
    mutator->_forAdsReady = &ad->GetEntity();
    mutator->_objectForRotate = &spinner->GetEntity();
    mutator->_rotateSpeed = 180.0f;
    parts.mutator = mutator;
    // The first plate starts out marked as free, the other two as paid. ChestRoom::GetReward later
    // turns the closed ones to the paid marks.
    SetShown(parts.forFree, index == 0);
    SetShown(parts.forReward, index != 0);
  }
  return parts;
}

void BuildRoom(bt::Entity& root, ChestKind kind) {
  ScreenBuilder ui(root.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  auto* rt = root.AddBehaviour<bt::RectTransform>();
  // Anchors at opposite corners with no extra size make the room fill its parent.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  root.AddBehaviour<bt::PanelGroup>();
  auto* room = root.AddBehaviour<ChestRoom>();

  // Laid out to fit a landscape screen's 1080 units of height as well as a phone's.
  ui.Label(&root, "Title", {0.5f, 1.0f}, {0, -110}, {900, 120}, "CHEST ROOM", UIStyle::kTitleSize, UIStyle::kBeam);
  ui.Label(&root, "Hint", {0.5f, 1.0f}, {0, -195}, {900, 60}, "Pick a chest", UIStyle::kSmallSize, UIStyle::kMuted);

  bt::Entity* row = w.AddRect(&root, "Chests", {0.5f, 0.5f}, {0, 50}, {1000, 480});
  std::vector<UI_PrizeReveal*> reveals;
  for (int i = 0; i < 3; ++i) {
    ChestParts parts = BuildChestPlate(ui, row, i, kind);
    reveals.push_back(parts.reveal);
    if (kind == ChestKind::ForAds) {
      auto* chest = parts.button->GetEntity().AddBehaviour<ChestButton>();
      chest->_chestRoom = room;
      chest->_AdsButtonMutator = parts.mutator;
      chest->_rewardImage = parts.rewardImage;
      chest->_rewardText = parts.rewardText;
      chest->show3d = parts.show3d;
      chest->_chestButton = parts.button;
      chest->_openForFree = parts.forFree;
      chest->_openForReward = parts.forReward;
      // Only chests of this kind are listed in the room, so the loop in ChestRoom::GetReward finds
      // nothing to update in a room of key chests.
      room->_chests.emplace_back(chest);
      room->_AdsButtonMutators.emplace_back(parts.mutator);
    } else {
      auto* chest = parts.button->GetEntity().AddBehaviour<UI_chest_button_B>();
      chest->_chestRoom = room;
      chest->show3d = parts.show3d;
      chest->_chestButton = parts.button;
      chest->_rewardImage = parts.rewardImage;
      chest->_rewardText = parts.rewardText;
    }
  }

  // Continue is centred when alone. Beside the key button the two stand at -230 and 230, and with
  // widths of 420 that leaves a gap of 40 between them.
  room->ContinueButton =
      ui.Button(&root, "Continue", {0.5f, 0.0f}, {kind == ChestKind::ForKeys ? -230.0f : 0.0f, 230}, {420, 130},
                "CONTINUE", UIStyle::kBeam, UIStyle::kBeamText);
  if (kind == ChestKind::ForKeys) {
    bt::Button* keys = ui.Button(&root, "MoreKeys", {0.5f, 0.0f}, {230, 230}, {420, 130}, "MORE KEYS", UIStyle::kAd);
    w.AddImage(&keys->GetEntity(), "Ad", {1, 1}, {-12, -12}, {56, 56}, "icons/ui/ad")->SetRaycastTarget(false);
    // Set for key chests only; in the other kind it stays empty, which ChestRoom tests before
    // using it.
    room->_addKeyButton = keys;
  }

  // Over everything, while a won skin is revealed: a tap anywhere ends the reveal (and reaches
  // no chest or button under it).
  bt::Button* skip = w.AddButton(&root, "SkipReveal", {0.5f, 0.5f}, {0, 0}, {0, 0}, "", "", bt::Color(0, 0, 0, 0));
  auto* skipRect = skip->GetEntity().GetBehaviour<bt::RectTransform>();
  skipRect->SetAnchors({0, 0}, {1, 1});
  skipRect->SetSizeDelta({0, 0});
  // It covers the whole room and takes presses while active, so it has to stay off outside a
  // reveal.
  skip->GetEntity().SetActive(false);
  // One button serves the three reveals. They were collected in the loop because it is created
  // after the plates, which keeps it on top.
  for (UI_PrizeReveal* reveal : reveals) reveal->_skip = skip;
}

}  // namespace

// Used by each plate for its own copy of the model, and usable apart from the room.
bt::Template Chest() { return bt::Template{"Chest", BuildChest}; }

// The kind is captured by value, so the template may be kept and built long after this call
// returns.
bt::Template Room(ChestKind kind) {
  return bt::Template{kind == ChestKind::ForAds ? "ChestRoom" : "ChestRoomKeys",
                      [kind](bt::Entity& root) { BuildRoom(root, kind); }};
}

}  // namespace ChestRoomTemplates
