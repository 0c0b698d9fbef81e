/*
 * Drives the shop screen: opening and closing the page view, wearing and buying skins, and
 * granting gems for an advertisement. The event hub's change to the shop state leads to Open,
 * while Back removes the view and raises the back state. A purchase goes through OpenRandom, which
 * pays, unlocks, then hands the skin to SetSelectedUFO to be worn. A valid _shopScroll means the
 * shop is open, and the labels are redrawn on the hub's update event as well as directly.
 */
#include "shop/ShopPanel.h"

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/Settings.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/RankRewardLabel.h"
#include "shop/UI_ShopFiller.h"
#include "ui/Localization.h"

void ShopPanel::OnStart() {
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameUIStateChange.Subscribe(this, &ShopPanel::OnUIState);
    hub->OnUpdateUIAction.Subscribe(this, &ShopPanel::RefreshLabels);
    m_subscribed = true;
  }
  if (_backButton) _backButton->OnClick.AddListener(this, [this] { Back(); });
  if (_addgemsButoon) _addgemsButoon->OnClick.AddListener(this, [this] { AddGemsForReward(); });
  RefreshLabels();
}

void ShopPanel::OnDestroy() {
  if (!m_subscribed) return;
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameUIStateChange.Unsubscribe(this, &ShopPanel::OnUIState);
    hub->OnUpdateUIAction.Unsubscribe(this, &ShopPanel::RefreshLabels);
  }
}

void ShopPanel::OnUIState(GameUIState state) {
  if (state == GameUIState::shop) Open();
}

void ShopPanel::Open() {
  // Rebuilt at every opening, so it always shows the current open flags.
  CloseScroll();
  if (_shopScrollTemplate.build)
    _shopScroll = GetScene().Instantiate(_shopScrollTemplate, GetEntity().Position(), GetEntity().Rotation(), &GetEntity());
  // Must follow CloseScroll, which shows the saucer again.
  m_wornSaucer.Hide();
  RefreshLabels();
}

void ShopPanel::CloseScroll() {
  if (_shopScroll) GetScene().Destroy(_shopScroll.Get());
  // Destruction may wait for the end of the frame, so the reference is cleared at once;
  // SetSelectedUFO reads it to tell whether the shop is open.
  _shopScroll.Reset();
  m_wornSaucer.Show();
}

void ShopPanel::ShowPageTitle(const std::string& groupName) {
  if (!_pageTitle) return;
  // Without texts loaded (tools, tests) the key is the English title.
  _pageTitle->SetText(Localization::CurrentDictionary.empty() ? groupName : Localization::Get(groupName));
}

void ShopPanel::Back() {
  CloseScroll();
  if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Raise(GameUIState::back);
}

int ShopPanel::GemsForReward() const { return _allPlates ? _allPlates->GemsCountForReward() : 0; }

void ShopPanel::RefreshLabels() {
  if (_gemCountForReward) _gemCountForReward->SetText(PlusLabel(GemsForReward()));
  if (_gemsCount)
    _gemsCount->SetText(std::to_string(Orbitra::Settings::Instance() ? Orbitra::Settings::Instance()->Gems() : 0));
}

void ShopPanel::SetSelectedUFO(const std::string& name) {
  if (name == Ravelin::CustomPrefs::Get(PrefKeys::SelectedUFO)) {
    Back();
    return;
  }
  // A name missing from the catalogue, or no catalogue at all, leaves the stored skin as it was.
  StoreUFO* skin = _allPlates ? _allPlates->GetUFOByName(name) : nullptr;
  if (!skin) return;
  Ravelin::CustomPrefs::Set(PrefKeys::SelectedUFO, skin->Name);
  // The round controller dresses the player's saucer in the selected skin.
  if (GameController* round = GameController::Instance()) round->SetSelectedUFO();
  // The new model stays hidden behind the open shop too.
  if (_shopScroll) m_wornSaucer.Hide();
}

void ShopPanel::OpenRandom() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  if (!_allPlates || !settings) return;
  const int price = _allPlates->OpenUFOPrice();
  // The skin is chosen before the gems are taken: with none left, nothing is spent.
  StoreUFO* skin = _allPlates->GetCloseUFOForShop(GetRandom());
  // A balance equal to the price is enough: 100 gems at a price of 100 leave 0, while 99 buy
  // nothing.
  if (!skin || settings->Gems() < price) return;
  const std::string name = skin->Name;
  // Gems called with an argument changes the balance by it, so spending passes the negative price.
  settings->Gems(-price);
  _allPlates->OpenUFO(name, "shop");
  if (_shopScroll)
    if (auto* filler = _shopScroll->GetBehaviourInChildren<UI_ShopFiller>()) filler->SetOpen(name);
  SetSelectedUFO(name);
  settings->SaveSkins();
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("Buy");
}

void ShopPanel::AddGemsForReward() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  if (!ads) return;
  // Read before the video starts, so the grant is the amount offered at the press even if the
  // offer changes meanwhile.
  const int count = GemsForReward();
  ads->ShowVideoForReward({*this,
                           [this, count](bool watched, bool, bool) {
                             if (!watched) return;
                             if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->Gems(count);
                             // With a hub this already reaches RefreshLabels once the panel has
                             // subscribed; the direct call below covers a run without one.
                             if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
                             RefreshLabels();
                           }},
                          Ravelin::AdPlacementTypes::add_gems);
}
