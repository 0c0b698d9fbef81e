#include "hud/HudTemplates.h"

#include "hud/CoinsUI.h"
#include "hud/GamePanel.h"
#include "hud/StartTimerTemplate.h"
#include "boosters/UI_BoosterIndicator.h"
#include "hud/UI_DragHint.h"
#include "hud/UI_KillCounter.h"
#include "hud/UI_KillFeed.h"
#include "hud/UI_LeaderboardLine.h"
#include "hud/UI_LeaderboardLogic.h"
#include "hud/UI_RoundGems.h"
#include "hud/UI_RoundTimer.h"
#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "ui/ScreenList.h"
#include "ui/UIManager.h"

namespace HudTemplates {

namespace {

constexpr bt::Vector2 kLineSize{390, 58};
constexpr bt::Vector2 kCounterSize{220, 72};
constexpr bt::Vector2 kClockSize{200, 88};
constexpr float kMargin = 28.0f;
constexpr int kLineFont = 36;
const bt::Color kOutline(0.0f, 0.0f, 0.0f, 0.85f);
const bt::Color kPlate(0.05f, 0.06f, 0.10f, 0.6f);

// A label that reads over the town: outlined, not taking presses.
bt::Text* Label(bt::WidgetBuilder& ui, bt::Entity* parent, const char* name, bt::Vector2 anchor, bt::Vector2 position,
                bt::Vector2 size, const char* text, int font, bt::TextAnchor alignment, float outline) {
  bt::Text* label = ui.AddLabel(parent, name, anchor, position, size, text, font, alignment);
  label->SetRichText(false);
  label->SetOutline(kOutline, outline);
  return label;
}

bt::UIImage* Picture(bt::WidgetBuilder& ui, bt::Entity* parent, const char* name, bt::Vector2 anchor,
                     bt::Vector2 position, bt::Vector2 size, const char* sprite, bt::Color color) {
  bt::UIImage* image = ui.AddImage(parent, name, anchor, position, size, sprite, color);
  image->SetRaycastTarget(false);  // the HUD never takes a steering finger
  return image;
}

// Pivot at a corner of the rectangle, so that positions read as margins from that corner.
void PinCorner(bt::Entity* e, bt::Vector2 corner) {
  if (auto* rect = e->GetBehaviour<bt::RectTransform>()) rect->SetPivot(corner);
}

// An icon with a count beside it, right-aligned at the top right, `row` rows down.
bt::Text* Counter(bt::WidgetBuilder& ui, bt::Entity* panel, const char* name, const char* icon, int row) {
  const float y = -kMargin - static_cast<float>(row) * 84.0f;
  bt::Entity* box = ui.KeepClear(ui.AddRect(panel, name, {1, 1}, {-kMargin, y}, kCounterSize));
  PinCorner(box, {1, 1});
  Picture(ui, box, "Plate", {0.5f, 0.5f}, {0, 0}, kCounterSize, "icons/ui/rounded", kPlate);
  Picture(ui, box, "Icon", {0, 0.5f}, {44, 0}, {60, 60}, icon, bt::Color::White());
  return Label(ui, box, "Count", {1, 0.5f}, {-76, 0}, {130, 72}, "0", 46, bt::TextAnchor::MiddleRight, 3.0f);
}

}  // namespace

bt::Template LeaderboardLine() {
  return {"LeaderboardLine", [](bt::Entity& root) {
            bt::WidgetBuilder ui(root.GetScene());
            auto* rect = root.AddBehaviour<bt::RectTransform>();
            rect->SetSizeDelta(kLineSize);
            auto* line = root.AddBehaviour<UI_LeaderboardLine>();
            bt::Entity* plate = ui.AddStretched(&root, "Background");
            auto* back = plate->AddBehaviour<bt::UIImage>("icons/ui/rounded");
            back->SetRaycastTarget(false);
            line->Background = back;
            line->BotBackColor = kPlate;
            line->PlayerTextColor = bt::Color::White();
            // Place and name from the left edge, the score against the right; the texts stretch
            // with the line, which narrows further down the list.
            auto text = [&](const char* name, bt::Vector2 anchorMin, bt::Vector2 anchorMax, float left, float right,
                            bt::TextAnchor alignment) {
              bt::Entity* e = ui.AddStretched(&root, name);
              auto* r = e->GetBehaviour<bt::RectTransform>();
              r->SetAnchors(anchorMin, anchorMax);
              r->SetOffsetMin({left, 0});
              r->SetOffsetMax({right, 0});
              auto* label = e->AddBehaviour<bt::Text>();
              label->SetFontSize(kLineFont);
              label->SetAlignment(alignment);
              label->SetRichText(false);
              label->SetOutline(kOutline, 2.5f);
              return label;
            };
            line->Place = text("Place", {0, 0}, {0, 1}, 14, 64, bt::TextAnchor::MiddleLeft);
            line->Name = text("Name", {0, 0}, {1, 1}, 66, -104, bt::TextAnchor::MiddleLeft);
            line->Name->SetBestFit(true);  // long bot names shrink rather than run into the score
            line->Name->SetBestFitRange(20, kLineFont);
            line->Score = text("Score", {1, 0}, {1, 1}, -100, -16, bt::TextAnchor::MiddleRight);
          }};
}

bt::Template LeaderboardDisplay() {
  // The root fills its parent, so it sits right wherever it is made; the lines hang from its
  // top left corner.
  return {"Leaderboard", [](bt::Entity& root) {
            bt::WidgetBuilder ui(root.GetScene());
            root.AddBehaviour<bt::RectTransform>()->SetAnchors({0, 0}, {1, 1});
            root.GetBehaviour<bt::RectTransform>()->SetSizeDelta({0, 0});
            bt::Entity* lines =
                ui.KeepClear(ui.AddRect(&root, "Lines", {0, 1}, {kMargin, -kMargin}, {kLineSize.x, 5 * kLineSize.y}));
            PinCorner(lines, {0, 1});
            lines->AddBehaviour<UI_LeaderboardLogic>()->LineTemplate = LeaderboardLine();
          }};
}

bt::Entity* BuildGameHud(bt::Scene& scene) {
  bt::WidgetBuilder ui(scene);
  bt::Entity* canvas = ui.AddCanvas("GameCanvas", 5);
  bt::PanelGroup* panelGroup = ui.AddPanel(canvas, "GamePanel");
  panelGroup->SetBlocksInput(false);
  panelGroup->SetAlpha(0.0f);  // shown by its game panel when the round starts
  bt::Entity* panel = &panelGroup->GetEntity();
  auto* gamePanel = panel->AddBehaviour<GamePanel>();
  gamePanel->UI = LeaderboardDisplay();

  // The round clock, top middle.
  bt::Entity* clock = ui.KeepClear(ui.AddRect(panel, "RoundTimer", {0.5f, 1}, {0, -kMargin}, kClockSize));
  PinCorner(clock, {0.5f, 1});
  Picture(ui, clock, "Plate", {0.5f, 0.5f}, {0, 0}, kClockSize, "icons/ui/rounded", kPlate);
  bt::Text* time = Label(ui, clock, "Time", {0.5f, 0.5f}, {0, 0}, kClockSize, "", 60, bt::TextAnchor::MiddleCenter, 3.5f);
  auto* timer = time->GetEntity().AddBehaviour<UI_RoundTimer>();
  timer->text = time;
  timer->StandartColor = bt::Color::White();
  timer->EndColor = bt::Color::Hex(0xff4a3d);

  // Gems and kills, top right.
  bt::Text* gems = Counter(ui, panel, "Gems", "icons/ui/gem", 0);
  gems->GetEntity().AddBehaviour<CoinsUI>()->_coinsCountText = gems;
  UI_RoundGems::Create(*gems->GetEntity().Parent());
  bt::Text* kills = Counter(ui, panel, "Kills", "icons/ui/fire", 1);
  kills->GetEntity().AddBehaviour<UI_KillCounter>()->text = kills;

  // The active boosters' countdown lines, under the counters.
  UI_BoosterIndicator::Create(*panel, kMargin + 2 * 84.0f);

  // Who took whom, under the clock and between the leaderboard and the counters; the first
  // rounds' steering hint over the town.
  constexpr float kFeedGap = 12.0f;
  UI_KillFeed::Create(*panel, kMargin + kLineSize.x + kFeedGap, kMargin + kCounterSize.x + kFeedGap,
                      kMargin + kClockSize.y + kFeedGap);
  UI_DragHint::Create(*panel);

  // The start countdown over the town, shown as the round starts.
  gamePanel->StartTimer = StartTimerTemplate::Build(*panel, *gamePanel);
  return panel;
}

bool RegisterGameScreen(bt::Entity& gamePanel) {
  UIManager* manager = UIManager::Instance();
  ScreenList* list = manager ? manager->GetEntity().GetBehaviour<ScreenList>() : nullptr;
  bt::PanelGroup* group = gamePanel.GetBehaviour<bt::PanelGroup>();
  if (!list || !group) return false;
  list->Register(ScreenList::kGame, group);
  group->SetBlocksInput(false);  // the display takes no finger from the steering
  return true;
}

}  // namespace HudTemplates
