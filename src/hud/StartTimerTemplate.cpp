#include "hud/StartTimerTemplate.h"

#include "audio/AnimationAudio.h"
#include "core/StartGameTimer.h"
#include "hud/GamePanel.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"

namespace StartTimerTemplate {

namespace {

constexpr float kLampSize = 96.0f;
constexpr float kLampGap = 110.0f;
constexpr int kNumberFont = 150;
constexpr bt::Vector2 kSize{760, 180};
/// The display's middle above the screen's bottom edge, clear of the banner below it and of
/// the player's saucer and its name tag above it, which the round is already steering.
constexpr float kAboveBottom = 270.0f;
const bt::Color kOutline(0.0f, 0.0f, 0.0f, 0.85f);
const bt::Color kPlate(0.05f, 0.06f, 0.10f, 0.6f);
const bt::Color kUnlit(0.16f, 0.17f, 0.22f, 0.9f);

// A lamp: a dark socket always shown, and the lit glass over it, which the lights switch.
bt::UIImage* Lamp(bt::WidgetBuilder& ui, bt::Entity* row, const char* name, float x, bt::Color lit) {
  bt::UIImage* socket = ui.AddImage(row, name, {0.5f, 0.5f}, {x, 0}, {kLampSize, kLampSize}, "icons/ui/circle", kUnlit);
  socket->SetRaycastTarget(false);
  bt::UIImage* glass =
      ui.AddImage(&socket->GetEntity(), "Lit", {0.5f, 0.5f}, {}, {kLampSize - 14, kLampSize - 14}, "icons/ui/circle", lit);
  glass->SetRaycastTarget(false);
  glass->SetEnabled(false);
  return glass;
}

}  // namespace

bt::Entity* Build(bt::Entity& panel, GamePanel& gamePanel) {
  bt::WidgetBuilder ui(panel.GetScene());
  bt::Entity* root = ui.AddRect(&panel, "StartGameTimer", {0.5f, 0}, {0, kAboveBottom}, kSize);
  auto* group = root->AddBehaviour<bt::PanelGroup>();
  group->SetBlocksInput(false);  // the steering finger goes through it
  group->SetInteractable(false);
  ui.AddImage(root, "Plate", {0.5f, 0.5f}, {}, kSize, "icons/ui/rounded", kPlate)->SetRaycastTarget(false);

  // Lamps on the left, the number on the right; the timer shows its count on the first text
  // among its children.
  bt::Text* number = ui.AddLabel(root, "Number", {0.5f, 0.5f}, {200, 0}, {340, kSize.y}, "", kNumberFont);
  number->SetRichText(false);
  number->SetOutline(kOutline, 5.0f);
  bt::Entity* row = ui.AddRect(root, "Lamps", {0.5f, 0.5f}, {-170, 0}, {3 * kLampGap, kSize.y});

  auto* timer = root->AddBehaviour<Orbitra::StartGameTimer>();
  timer->TimeForStart = kTimeForStart;
  timer->GamePanel = &gamePanel;
  timer->Lights.Red = Lamp(ui, row, "Red", -kLampGap, bt::Color::Hex(0xff3b30));
  timer->Lights.Yellow = Lamp(ui, row, "Yellow", 0, bt::Color::Hex(0xffcc00));
  timer->Lights.Green = Lamp(ui, row, "Green", kLampGap, bt::Color::Hex(0x34c759));

  auto* animator = root->AddBehaviour<bt::Animator>();
  if (auto graph = bt::AnimatorGraph::Shared(panel.GetScene().GetEngine().Service<bt::Assets>(), "countdown"))
    animator->SetGraph(graph);
  root->AddBehaviour<AnimationAudio>();  // a tick at each number, a chord at GO!
  root->SetActive(false);
  return root;
}

}  // namespace StartTimerTemplate
