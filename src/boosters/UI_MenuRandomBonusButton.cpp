/*
 * Sells a random start booster in the menu, for gems or for a watched advertisement. Scene loads
 * and UI refreshes reach ResetAndShowButton through the hub; it decides whether the offer shows
 * and wires the button to one of the two purchases. A purchase blocks the buttons, sets _isBought
 * so that later refreshes leave the offer alone, and starts the icon roller. The result comes back
 * through the hub to ChangeHeader, which frees the buttons and sets the title. The start of a game
 * clears _isBought.
 */
#include "boosters/UI_MenuRandomBonusButton.h"

#include <string>

#include "ads/AdsManager.h"
#include "analytics/AnaliticsManager.h"
#include "boosters/UI_MenuBonusIconRoller.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/BoosterKinds.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "ui/Localization.h"

namespace {
// The argument is the state the buttons should take, not whether to block: false blocks them, true
// frees them again.
void BlockButtons(bool interactable) {
  if (EventManager* hub = EventManager::Instance()) hub->OnBlockUIButtonsAction.Raise(interactable);
}
void UpdateUI() {
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}
void SendGetBooster(const char* how) {
  if (AnaliticsManager* analytics = AnaliticsManager::instance()) analytics->SendGetBooster(how);
}
}  // namespace

// ---- lifecycle ----

void UI_MenuRandomBonusButton::OnEnable() {
  EventManager* hub = EventManager::Instance();
  // The flag keeps a repeated enable from subscribing twice. Without a hub it stays false, so a
  // later enable tries again.
  if (!hub || m_subscribed) return;
  hub->OnSceneLoadedAction.Subscribe(this, &UI_MenuRandomBonusButton::ResetAndShowButton);
  hub->OnUpdateUIAction.Subscribe(this, &UI_MenuRandomBonusButton::ResetAndShowButton);
  hub->OnAddStartBonusAction.Subscribe(this, &UI_MenuRandomBonusButton::ChangeHeader);
  hub->OnGameStartedAction.Subscribe(this, &UI_MenuRandomBonusButton::ResetBought);
  m_subscribed = true;
}

// The offer is wired by now (its widgets are set after it is added): show what it offers.
void UI_MenuRandomBonusButton::OnStart() { ResetAndShowButton(); }

void UI_MenuRandomBonusButton::OnDisable() {
  if (!m_subscribed) return;
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnSceneLoadedAction.Unsubscribe(this, &UI_MenuRandomBonusButton::ResetAndShowButton);
    hub->OnUpdateUIAction.Unsubscribe(this, &UI_MenuRandomBonusButton::ResetAndShowButton);
    hub->OnAddStartBonusAction.Unsubscribe(this, &UI_MenuRandomBonusButton::ChangeHeader);
    hub->OnGameStartedAction.Unsubscribe(this, &UI_MenuRandomBonusButton::ResetBought);
  }
  // Cleared even when the hub is already gone, so that the next enable subscribes afresh.
  m_subscribed = false;
}

int UI_MenuRandomBonusButton::Price() const {
  GameManager* manager = GameManager::Instance();
  return manager && manager->GameSettings ? manager->GameSettings->RandomBonusPrice : 0;
}

// Switches the children and leaves the root active: this behaviour has to keep its hub
// subscriptions, which OnDisable drops, to bring a hidden offer back.
void UI_MenuRandomBonusButton::Show(bool shown) {
  // The offer's root is this behaviour's entity; its children carry the widgets.
  for (bt::Entity* child : GetEntity().Children()) child->SetActive(shown);
}

bool UI_MenuRandomBonusButton::IsOffered() const {
  // The button is asked because the root stays active while the offer is hidden.
  const auto* button = _rollButton.Get();
  return button && button->GetEntity().ActiveInHierarchy();
}

// ---- the offer ----

void UI_MenuRandomBonusButton::ResetAndShowButton() {
  // After a purchase a refresh must change nothing, or it would enable the button again and
  // replace the booster's title with "GET BOOSTER".
  if (_isBought) return;
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  if (!settings || !settings->CanShowRandomBoostButton()) {
    Show(false);
    return;
  }
  const int price = Price();
  // Gems are asked for only when some would be left over: at a price of 50, a player with 50 gems
  // gets the advertisement and one with 51 the gem price.
  _isForReward = settings->Gems() <= price;
  Show(true);
  if (auto* header = _headerText.Get()) header->SetText(Localization::Get("GET BOOSTER"));
  bt::Button* button = _rollButton.Get();
  if (!button) return;
  button->SetInteractable(true);
  // Each refresh adds a listener, so the earlier ones go first; otherwise one press would run
  // several purchases, or the kind offered before. This also removes listeners added from
  // elsewhere.
  button->OnClick.RemoveAllListeners();
  if (bt::Entity* ad = _bonusForReward.Get()) ad->SetActive(_isForReward);
  if (bt::Entity* gems = _bonusForGems.Get()) gems->SetActive(!_isForReward);
  if (_isForReward) {
    button->OnClick.AddListener(this, [this] { BuyForAds(); });
  } else {
    if (auto* label = _gemPriceText.Get()) label->SetText(std::to_string(price));
    button->OnClick.AddListener(this, [this] { BuyForGems(); });
  }
}

void UI_MenuRandomBonusButton::BuyForAds() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  // Either kind of advertisement will do. With neither, only the button's look changes: nothing is
  // blocked or bought, and the player can press again.
  if (!ads || (!ads->IsRewardVideoAvailable() && !ads->IsInterstitialAvailable())) {
    if (SetMutable) SetMutable();
    return;
  }
  BlockButtons(false);
  ads->ShowVideoForReward({*this,
                           [this](bool watched, bool, bool) {
                             // An unwatched advertisement buys nothing, so the buttons are freed
                             // here. After a watched one they stay blocked until the roller's
                             // booster is announced and ChangeHeader frees them.
                             if (!watched) {
                               BlockButtons(true);
                               return;
                             }
                             if (bt::Button* button = _rollButton.Get()) button->SetInteractable(false);
                             if (bt::Entity* ad = _bonusForReward.Get()) ad->SetActive(false);
                             _isBought = true;
                             if (auto* roller = _menuBonusIconRoller.Get()) roller->RollAndAddBonus();
                             SendGetBooster("ads");
                           }},
                          Ravelin::AdPlacementTypes::add_boost);
  UpdateUI();
}

void UI_MenuRandomBonusButton::BuyForGems() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  // The balance is checked again at the press, since it may have changed after the last refresh.
  // Having exactly the price is enough here.
  if (!settings || settings->Gems() < Price()) return;
  BlockButtons(false);
  settings->Gems(-Price());
  SendGetBooster("gems");
  // Set before UpdateUI below, whose event comes straight back to ResetAndShowButton; with the
  // flag still false, that would put the offer up for sale again.
  _isBought = true;
  if (bt::Button* button = _rollButton.Get()) button->SetInteractable(false);
  if (bt::Entity* gems = _bonusForGems.Get()) gems->SetActive(false);
  if (auto* roller = _menuBonusIconRoller.Get()) roller->RollAndAddBonus();
  UpdateUI();
}

void UI_MenuRandomBonusButton::ChangeHeader(BonusType type) {
  BlockButtons(true);
  // A booster kind without a menu title of its own keeps the general one.
  const char* key = BoosterKindOf(type).MenuHeader;
  if (!key) key = "GET BOOSTER";
  if (auto* header = _headerText.Get()) header->SetText(Localization::Get(key));
}

// Only lifts the block on refreshes; the offer itself returns with the next scene load or UI
// refresh.
void UI_MenuRandomBonusButton::ResetBought() { _isBought = false; }

// ---- layout ----

// Title over a row of the icon strip (a window one icon high) and the button, whose face shows
// either the advertisement or the gem price.
UI_MenuRandomBonusButton* UI_MenuRandomBonusButton::Create(bt::Entity& parent) {
  bt::WidgetBuilder ui(parent.GetScene());
  const bt::Color plate(0.05f, 0.06f, 0.10f, 0.7f);
  bt::Entity* root = ui.AddRect(&parent, "RandomBonusOffer", {0.5f, 0.5f}, {}, {520, 260});
  auto* offer = root->AddBehaviour<UI_MenuRandomBonusButton>();
  ui.AddImage(root, "Plate", {0.5f, 0.5f}, {}, {520, 260}, "icons/ui/rounded", plate)->SetRaycastTarget(false);
  bt::Text* header = ui.AddLabel(root, "Header", {0.5f, 1}, {0, -34}, {480, 56}, "GET BOOSTER", 40);
  header->SetRichText(false);
  offer->_headerText = header;

  bt::Entity* window = ui.AddRect(root, "Strip", {0, 0}, {120, 100}, {150, 150});
  // The mask cuts the strip to this 150 by 150 window, so only what passes through it is seen.
  window->AddBehaviour<bt::RectMask>();
  auto* roller = window->AddBehaviour<UI_MenuBonusIconRoller>();
  roller->_rollingCurve = bt::AnimationCurve::EaseInOut(0, 0.15f, 1, 1);
  roller->_moveStep = 60.0f;
  roller->_rollTime = 1.6f;
  // The first string becomes the icon entity's name, from which the roller's KindOf derives the
  // booster; renaming an entry changes what is won. Any name other than "grow" or "destroy" counts
  // as speed.
  const char* icons[][2] = {{"speed", "icons/boosters/speed"}, {"grow", "icons/boosters/size"},
                            {"destroy", "icons/boosters/laser"}, {"speed", "icons/boosters/speed"}};
  for (int i = 0; i < 4; ++i) {
    // The icons start at heights 0, 150, 300 and 450, the first in the middle of the window. Four
    // steps of 150 make the roller's kWrap of 600, so a change to their number or spacing needs a
    // new kWrap.
    bt::Entity* icon = ui.AddRect(window, icons[i][0], {0.5f, 0.5f}, {0, 150.0f * static_cast<float>(i)}, {150, 150});
    ui.AddImage(icon, "Image", {0.5f, 0.5f}, {}, {120, 120}, icons[i][1])->SetRaycastTarget(false);
    roller->_icons.emplace_back(icon->GetBehaviour<bt::RectTransform>());
  }
  offer->_menuBonusIconRoller = roller;

  // The button has no label of its own; its face is one of the two children below, chosen at each
  // refresh by _isForReward.
  bt::Button* button = ui.AddButton(root, "RollButton", {1, 0}, {-150, 100}, {260, 120}, "icons/ui/rounded", "",
                                     bt::Color::Hex(0x34c759));
  offer->_rollButton = button;
  bt::Entity* forAds = ui.AddRect(&button->GetEntity(), "ForReward", {0.5f, 0.5f}, {}, {260, 120});
  ui.AddImage(forAds, "Ad", {0, 0.5f}, {56, 0}, {72, 72}, "icons/ui/ad")->SetRaycastTarget(false);
  // The labels stay clear of the pill's rounded end, as a button's label is padded.
  bt::Text* free = ui.AddLabel(forAds, "Free", {1, 0.5f}, {-99, 0}, {134, 80}, Localization::Get("FREE"), 40);
  free->SetRichText(false);
  free->SetBestFit(true);  // "GRATUIT", "БЕСПЛАТНО" are longer than "FREE"
  free->SetBestFitRange(16, 40);
  offer->_bonusForReward = forAds;
  bt::Entity* forGems = ui.AddRect(&button->GetEntity(), "ForGems", {0.5f, 0.5f}, {}, {260, 120});
  ui.AddImage(forGems, "Gem", {0, 0.5f}, {56, 0}, {72, 72}, "icons/ui/gem")->SetRaycastTarget(false);
  // The "0" stands only until a refresh that offers the gem purchase writes the price.
  bt::Text* price = ui.AddLabel(forGems, "Price", {1, 0.5f}, {-99, 0}, {134, 80}, "0", 48);
  price->SetRichText(false);
  offer->_gemPriceText = price;
  offer->_bonusForGems = forGems;
  return offer;
}
