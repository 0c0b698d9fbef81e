// The tournament window's layout: card, progress bar over five rounds, crosses, reward tiers
// and the button row.
#include <string>

#include "data/TournamentUIValuesDatabase.h"
#include "core/GameManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "tournament/UI_TournamentPanel.h"
#include "tournament/UI_TournamentTimer.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"
#include "ui/BackKey.h"
#include "ui/Localization.h"

namespace TournamentPanelTemplate {

namespace {

// Also the scale for the round marks: a fraction of the bar times this width is a mark's x.
constexpr float kBarWidth = 800.0f;
constexpr bt::Color kCross = bt::Color::Hex(0xff5a5a);
/// The word after a tier's number of wins, in its plural forms.
constexpr const char* kWinsKey = "{WIN|WINS}";

// Gives an element its own group so that the panel can control it as a whole. Input blocking is
// off because the crosses, ticks and tiers that use this hold no buttons.
bt::PanelGroup* Group(bt::Entity* e) {
  auto* group = e->AddBehaviour<bt::PanelGroup>();
  group->SetBlocksInput(false);
  return group;
}

// A round button with its text, an optional advertisement mark and a gem reward inside.
bt::Button* RowButton(ScreenBuilder& ui, bt::Entity* row, const char* name, bt::Vector2 at, bt::Vector2 size,
                      const char* key, bt::Color color, bt::Color textColor, bool ad) {
  bt::WidgetBuilder& w = ui.Widgets();
  bt::Button* button = w.AddButton(row, name, {0.5f, 0.5f}, at, size, UIStyle::kRounded, "", color);
  bt::Entity* e = &button->GetEntity();
  // The text box is 120 narrower and 30 lower than the button, so a 520 by 130 button leaves 400
  // by 100 for the text and keeps it clear of the corner mark.
  ui.Label(e, "Label", {0.5f, 0.5f}, {0, 0}, {size.x - 120, size.y - 30}, key, 48, textColor);
  // Not a raycast target, so a press on the mark is left to the button beneath it.
  if (ad) w.AddImage(e, "Ad", {1, 1}, {-10, -10}, {56, 56}, "icons/ui/ad")->SetRaycastTarget(false);
  return button;
}

// Lays out the window under `root` and stores the widgets that change later in the panel's fields.
// Texts left empty here, such as the rewards and the play label, are for the panel to fill.
void Build(bt::Entity& root) {
  ScreenBuilder ui(root.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  bt::Entity* card = ui.Window(root, "TOURNAMENT", {1000, 860});
  auto* panel = root.AddBehaviour<UI_TournamentPanel>();
  // The panel gets the entity and not the text, so the whole line can be switched as one.
  panel->m_Goal =
      &ui.Label(card, "Goal", {0.5f, 1}, {0, -125}, {760, 60}, "Win 5 rounds in a row", 40, UIStyle::kMuted)->GetEntity();
  // Once a series is over: when the next one begins, in the goal's place.
  auto* clock = card->AddBehaviour<UI_TournamentTimer>();
  clock->m_ResetsSeries = false;
  clock->_timer = w.AddLabel(card, "ResetTimer", {0.5f, 1}, {170, -125}, {220, 60}, "", 40, bt::TextAnchor::MiddleLeft);
  clock->_timer->SetColor(UIStyle::kBeam);
  // The caption is a child of the time label, so the two stay together while keeping separate
  // colours.
  ui.Label(&clock->_timer->GetEntity(), "Caption", {0, 0.5f}, {-230, 0}, {440, 60}, "NEW SERIES IN", 40, UIStyle::kMuted,
           bt::TextAnchor::MiddleRight);
  panel->_backButton = w.AddButton(card, "Back", {0, 1}, {65, -55}, {96, 96}, "icons/ui/back", "", UIStyle::kMuted);
  BackKey::Mark(*panel->_backButton);

  // Five rounds along the bar; the marker rides on the bar, a cross covers each round not won.
  bt::UIImage* back =
      w.AddImage(card, "BarBack", {0.5f, 1}, {0, -265}, {kBarWidth, 44}, UIStyle::kRounded, UIStyle::kBarBack);
  back->SetRaycastTarget(false);
  bt::UIImage* fill = w.AddImage(&back->GetEntity(), "Fill", {0.5f, 0.5f}, {0, 0}, {kBarWidth, 44}, UIStyle::kRounded,
                                 UIStyle::kBeam);
  fill->SetType(bt::ImageType::Filled);
  fill->SetFillMethod(bt::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  // Empty until progress is set; the fill has the full bar's size, so an amount of 0.5 covers 400
  // of its 800 units.
  fill->SetFillAmount(0.0f);
  fill->SetRaycastTarget(false);
  panel->_progressImage = fill;
  GameManager* manager = GameManager::Instance();
  // Without a game manager or its database the window still builds, with the rounds evenly spaced.
  const TournamentUIValuesDatabase* values = manager ? manager->TournamentUIValuesDatabase.get() : nullptr;
  for (int i = 0; i < 5; ++i) {
    // The fallback is the middle of each fifth: 0.1, 0.3, 0.5, 0.7 and 0.9, so x is 80, 240, 400,
    // 560 and 720. The test is made per round, so a list shorter than five is used as far as it
    // goes.
    float fraction = values && i < static_cast<int>(values->ValuesForPlateMove.size())
                         ? values->ValuesForPlateMove[static_cast<size_t>(i)]
                         : (static_cast<float>(i) + 0.5f) / 5.0f;
    float x = kBarWidth * fraction;
    // Anchored to the bar's left edge, from which x is measured. The number and the cross or tick
    // sit on opposite sides of the bar.
    bt::Text* number = w.AddLabel(&back->GetEntity(), "Round" + std::to_string(i + 1), {0, 0.5f}, {x, -50}, {80, 56},
                                  std::to_string(i + 1), 40);
    number->SetColor(UIStyle::kMuted);
    bt::UIImage* cross =
        w.AddImage(&back->GetEntity(), "Cross" + std::to_string(i + 1), {0, 0.5f}, {x, 70}, {84, 84}, "icons/ui/close", kCross);
    cross->SetRaycastTarget(false);
    // The cross and the tick of a round share one spot, so each has its own group and can be shown
    // without the other.
    panel->_crossImages[static_cast<size_t>(i)] = Group(&cross->GetEntity());
    bt::UIImage* tick =
        w.AddImage(&back->GetEntity(), "Tick" + std::to_string(i + 1), {0, 0.5f}, {x, 70}, {84, 84}, "icons/ui/check");
    tick->SetRaycastTarget(false);
    panel->m_TickImages[static_cast<size_t>(i)] = Group(&tick->GetEntity());
  }
  // A child of the bar's back with the same left anchor as the round marks, so moving it to a
  // mark's x puts it level with that round.
  bt::UIImage* plate = w.AddImage(&back->GetEntity(), "Plate", {0, 0.5f}, {0, 0}, {96, 96}, "icons/ui/circle", UIStyle::kBeam);
  plate->SetRaycastTarget(false);
  w.AddImage(&plate->GetEntity(), "Star", {0.5f, 0.5f}, {0, 0}, {64, 64}, "icons/ui/star", UIStyle::kBeamText)
      ->SetRaycastTarget(false);
  panel->_plateImage = plate;

  // The gems for three, four and five wins, apart from the bar's round numbers so that a number
  // does not read as a tier's title.
  for (int i = 0; i < 3; ++i) {
    // Tiers stand 300 apart and are 270 wide, which leaves gaps of 30.
    bt::Entity* tier =
        &ui.Plate(card, "Tier" + std::to_string(i + 3), {0.5f, 0.5f}, {-300.0f + 300.0f * i, -15}, {270, 170},
                  UIStyle::kPanelLight)
             ->GetEntity();
    // The reward label first: the panel fills the tier's first text.
    w.AddLabel(tier, "Reward", {0.5f, 0}, {40, 45}, {140, 70}, "", 44)->SetColor(UIStyle::kGem);
    w.AddLabel(tier, "Wins", {0.5f, 1}, {-40, -40}, {80, 70}, std::to_string(i + 3), 60)->SetColor(UIStyle::kBeam);
    // Counted for the tier's wins: Russian says ПОБЕДЫ for three and four, ПОБЕД for five.
    bt::Text* wins =
        w.AddLabel(tier, "WinsLabel", {0.5f, 1}, {50, -40}, {120, 60}, Localization::GetCounted(kWinsKey, i + 3), 36);
    wins->SetColor(UIStyle::kMuted);
    // Translations vary in length, so the word may shrink from 36 down to 18 to stay within its
    // narrow box.
    wins->SetBestFit(true);
    wins->SetBestFitRange(18, 36);
    w.AddImage(tier, "Gem", {0.5f, 0}, {-60, 45}, {60, 60}, "icons/ui/gem")->SetRaycastTarget(false);
    // Index 0 is the tier for three wins and index 2 the one for five, the reverse of the reward
    // list that TournamentManager::RewardForWins reads, where five wins come first.
    panel->_rewardsForPlacesCG[static_cast<size_t>(i)] = Group(tier);
  }

  // The buttons of the series state, faded in together.
  bt::Entity* row = w.AddRect(card, "Buttons", {0.5f, 0}, {0, 175}, {940, 300});
  panel->_allButtonsCG = row->AddBehaviour<bt::PanelGroup>();
  // Play, the single reset and the earned-reward indicator all sit at the row's centre, so only
  // one of them can be shown at a time.
  panel->_playButton = w.AddButton(row, "Play", {0.5f, 0.5f}, {0, 0}, {600, 150}, UIStyle::kRounded, "", UIStyle::kBeam);
  bt::Text* play = w.AddLabel(&panel->_playButton->GetEntity(), "Label", {0.5f, 0.5f}, {0, 0}, {520, 110}, "", 56);
  play->SetColor(UIStyle::kBeamText);
  // The label's text varies with what the panel writes, so it may shrink from 56 to 24.
  play->SetBestFit(true);
  play->SetBestFitRange(24, 56);
  // Placed above the centre, with its reset button below, so these two can be shown together.
  panel->_claimRewardButton =
      RowButton(ui, row, "Claim", {0, 70}, {520, 130}, "CLAIM", UIStyle::kBeam, UIStyle::kBeamText, false);
  bt::Entity* claim = &panel->_claimRewardButton->GetEntity();
  // RowButton centres its label; this moves it left to make room for the gem at 90 and the amount
  // at 185. The lookup goes by name, so renaming the label in RowButton would leave the text under
  // the gem.
  if (bt::Entity* label = claim->FindChild("Label")) label->GetBehaviour<bt::RectTransform>()->SetAnchoredPosition({-90, 0});
  w.AddImage(claim, "Gem", {0.5f, 0.5f}, {90, 0}, {60, 60}, "icons/ui/gem")->SetRaycastTarget(false);
  panel->_currentRewardText = w.AddLabel(claim, "Reward", {0.5f, 0.5f}, {185, 0}, {140, 80}, "", 48);
  panel->_currentRewardText->SetColor(UIStyle::kBeamText);
  panel->_resetWithClaimButton =
      RowButton(ui, row, "ResetWithClaim", {0, -78}, {420, 120}, "RESET", UIStyle::kAd, UIStyle::kText, true);
  panel->_resetSingleButton =
      RowButton(ui, row, "Reset", {0, 0}, {520, 140}, "RESET", UIStyle::kAd, UIStyle::kText, true);
  // A plain area without a button: in this state there is nothing left to press.
  bt::Entity* done = w.AddRect(row, "Indicator", {0.5f, 0.5f}, {0, 0}, {700, 120});
  w.AddImage(done, "Check", {0.5f, 0.5f}, {-260, 0}, {84, 84}, "icons/ui/check", UIStyle::kAd)->SetRaycastTarget(false);
  ui.Label(done, "Text", {0.5f, 0.5f}, {50, 0}, {560, 90}, "Reward earned!", 48, UIStyle::kAd);
  panel->_tournamentIndicator = done;
}

}  // namespace

// Creates no widgets itself; Build runs when the template's function is called with a root.
bt::Template Panel() { return bt::Template{"TournamentPanel", [](bt::Entity& root) { Build(root); }}; }

}  // namespace TournamentPanelTemplate
