// The debug panel's widgets: a card in the lower left of the menu, opened and closed by a small
// button beside the player's rank.
#include <string>

#include "data/DeviceServiceTexts.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "services/AdvertisingIDText.h"
#include "services/Cheat.h"
#include "services/SetupShare.h"
#include "services/ShowRatebox.h"
#include "services/TestVibration.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"

namespace CheatTemplates {

namespace {

constexpr float kColumn = 196.0f;
constexpr float kRow = 62.0f;

/// A small button of the card's grid; column 0 to 2, row 0 at the top.
bt::Button* GridButton(ScreenBuilder& ui, bt::Entity* card, const std::string& name, int column, int row,
                       const char* key, bt::Color color, bt::Color textColor = UIStyle::kText) {
  return ui.Button(card, name, {0.5f, 1}, {(column - 1) * kColumn, -90 - row * kRow}, {184, 54}, key, color,
                   textColor);
}

}  // namespace

Cheat* Build(bt::Entity& screen) {
  namespace T = DeviceServiceTexts;
  ScreenBuilder ui(screen.GetScene());
  bt::Entity* holder = ui.Widgets().AddStretched(&screen, "DebugPanel");
  // The panel decides when it is created; a locked one takes its holder with it, unbuilt.
  auto* cheat = holder->AddBehaviour<Cheat>();
  cheat->_panel = holder;
  if (!cheat->Unlocked()) return cheat;

  // The menu's corners are taken by its own buttons: the card opens over them from a small
  // button beside the player's rank.
  bt::Button* toggle =
      ui.Button(holder, "Toggle", {0, 1}, {600, -90}, {180, 80}, T::kDebug, UIStyle::kPanelLight, UIStyle::kBeam);
  bt::Entity* card = &ui.Plate(holder, "Card", {0, 0}, {330, 290}, {620, 320}, UIStyle::kPanel)->GetEntity();
  card->SetActive(false);
  toggle->OnClick.AddListener(cheat, [card] { card->SetActive(!card->ActiveSelf()); });
  ui.Label(card, "Title", {0, 1}, {110, -32}, {180, 48}, T::kDebug, UIStyle::kSmallSize, UIStyle::kBeam,
           bt::TextAnchor::MiddleLeft);
  bt::Text* xp = ui.Widgets().AddLabel(card, "CurXp", {1, 1}, {-130, -32}, {220, 52}, "", 22, bt::TextAnchor::MiddleRight);
  xp->SetColor(UIStyle::kXp);

  auto* tests = card->AddBehaviour<TestVibration>();
  auto* rateBox = card->AddBehaviour<ShowRatebox>();
  bt::Button* add100 = GridButton(ui, card, "Add100", 0, 0, T::kAdd100, UIStyle::kBeam, UIStyle::kBeamText);
  bt::Button* video = GridButton(ui, card, "ShowReward", 1, 0, T::kRewardedVideo, UIStyle::kAd);
  GridButton(ui, card, "RateBox", 2, 0, T::kRateBox, UIStyle::kButton)
      ->OnClick.AddListener(rateBox, [rateBox] { rateBox->Show(); });
  GridButton(ui, card, "Vibrate", 0, 1, T::kVibrate, UIStyle::kButton)->OnClick.AddListener(tests, [tests] { tests->Do(); });
  GridButton(ui, card, "VibrateStrong", 1, 1, T::kVibrateStrong, UIStyle::kButton)
      ->OnClick.AddListener(tests, [tests] { tests->DoStrong(); });
  GridButton(ui, card, "TestShare", 2, 1, T::kTestShare, UIStyle::kButton)
      ->OnClick.AddListener(tests, [] { TellvanePlatform::Examples::TestShare::Share(); });
  GridButton(ui, card, "IntegrationScene", 0, 2, T::kIntegrationScene, UIStyle::kPanelLight)
      ->OnClick.AddListener(tests, [tests] { tests->OpenIntegrationScene(); });
  GridButton(ui, card, "TapticScene", 1, 2, T::kTapticScene, UIStyle::kPanelLight)
      ->OnClick.AddListener(tests, [tests] { tests->OpenTapticScene(); });

  bt::Text* adId = ui.Widgets().AddLabel(card, "AdvertisingID", {0.5f, 0}, {0, 52}, {590, 28}, "", 22);
  adId->SetColor(UIStyle::kMuted);
  adId->SetBestFit(true);
  adId->SetBestFitRange(12, 22);
  card->AddBehaviour<AdvertisingIDText>()->AdvertisingIdentifierText = adId;
  ui.Label(card, "RoundCut", {0.5f, 0}, {0, 22}, {590, 30}, T::kRoundCut, 24, UIStyle::kMuted);

  cheat->_add100 = add100;
  cheat->_showReward = video;
  cheat->_curXp = xp;
  return cheat;
}

}  // namespace CheatTemplates
