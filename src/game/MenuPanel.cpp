/*
 * Runs the main menu and builds its widgets. MenuTemplates::Build creates the panel and fills its
 * references, OnCreate subscribes to the hub and OnStart wires the clicks. The scene-loaded event
 * then drives CheckWindow, which decides from the player's progress what is shown, while the
 * UI-update event refreshes the mission dot and the gem count. A click raises a GameUIState on the
 * hub or opens a window from a template under the menu's entity.
 */
#include "game/MenuPanel.h"

#include <string>

#include "audio/SoundManager.h"
#include "boosters/UI_MenuRandomBonusButton.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "missions/MissionManager.h"
#include "missions/UI_MissionPanel.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/UI_PlayerProgress.h"
#include "tournament/UIGameModeSwitcher.h"
#include "tournament/UI_TournamentPanel.h"
#include "tournament/UI_TournamentTimer.h"
#include "ui/ScreenBuilder.h"
#include "ui/ScreenList.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/UI_ButtonDeactivator.h"
#include "ui/UI_LeaderboardButton.h"

namespace {

// Asks the list at the moment of the call, so a screen registered later is picked up by the next
// CheckWindow. A missing UIManager or list counts as no screen.
bool HasScreen(int index) {
  UIManager* manager = UIManager::Instance();
  ScreenList* list = manager ? manager->GetEntity().GetBehaviour<ScreenList>() : nullptr;
  return list && list->Group(index);
}

}  // namespace

void MenuPanel::OnCreate() {
  s_instance = this;
  // Subscribed at creation: the menu is built with its scene, before the load is announced.
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnSceneLoadedAction.Subscribe(this, &MenuPanel::CheckWindow);
    hub->OnUpdateUIAction.Subscribe(this, &MenuPanel::CheckMissionIndicator);
    hub->OnUpdateUIAction.Subscribe(this, &MenuPanel::ShowGems);
    // Remembered so that OnDestroy does not try to remove subscriptions that were never made
    // because no hub existed at creation.
    m_subscribed = true;
  }
}

void MenuPanel::OnStart() {
  if (_leaderboardButton)
    _leaderboardButton->OnClick.AddListener(this, [this] {
      // Looked up on the button's own entity at click time, so UI_LeaderboardButton has to sit
      // there, where Build puts it.
      if (auto* board = _leaderboardButton->GetEntity().GetBehaviour<UI_LeaderboardButton>()) board->OnClick();
    });
  if (_settingsButton) _settingsButton->OnClick.AddListener(this, [this] { RaiseState(int(GameUIState::settings)); });
  if (_shopButton) _shopButton->OnClick.AddListener(this, [this] { RaiseState(int(GameUIState::shop)); });
  if (_playButton) _playButton->OnClick.AddListener(this, [this] { Play(); });
  if (_missionsButton) _missionsButton->OnClick.AddListener(this, [this] { ShowMissions(); });
  if (_tournamentButton) _tournamentButton->OnClick.AddListener(this, [this] { ShowTournament(); });
  // Fills the dot and the balance at once; otherwise they would keep their built look until the
  // next UI update.
  CheckMissionIndicator();
  ShowGems();
}

void MenuPanel::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) {
      hub->OnSceneLoadedAction.Unsubscribe(this, &MenuPanel::CheckWindow);
      hub->OnUpdateUIAction.Unsubscribe(this, &MenuPanel::CheckMissionIndicator);
      hub->OnUpdateUIAction.Unsubscribe(this, &MenuPanel::ShowGems);
    }
  // Cleared only while it still points here, so a newer menu created before this one is destroyed
  // keeps its place.
  if (s_instance.Get() == this) s_instance.Reset();
}

// The number must be a valid GameUIState, as it is cast back without a check. Without a hub the
// request is dropped.
void MenuPanel::RaiseState(int state) {
  if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Raise(static_cast<GameUIState>(state));
}

void MenuPanel::Play() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("StartGame");
  // Cleared before the state is raised, so listeners already see an ordinary round. Left set, it
  // would also make CheckWindow open the tournament window after the next load.
  if (GameManager* manager = GameManager::Instance()) manager->IsTournament = false;
  RaiseState(int(GameUIState::game));
}

void MenuPanel::ShowTournament() {
  if (!_tournamentPanel.build) {
    bt::Log::Warning("MenuPanel: this build has no tournament window");
    return;
  }
  // The window hangs on the menu's own entity, not on the button holder _menuPanel. That is why
  // HideButtons can switch the buttons off below without hiding the window as well.
  bt::Entity* window =
      GetScene().Instantiate(_tournamentPanel, GetEntity().Position(), GetEntity().Rotation(), &GetEntity());
  // Gives the window a way back to the menu: the buttons stay hidden until someone calls
  // HideButtons(false).
  if (auto* panel = window ? window->GetBehaviour<UI_TournamentPanel>() : nullptr) panel->MenuPanel = this;
  HideButtons(true);
}

void MenuPanel::HideButtons(bool hide) {
  if (_menuPanel) _menuPanel->SetActive(!hide);
}

void MenuPanel::ShowMissions() {
  if (!_missionsPanel.build) {
    bt::Log::Warning("MenuPanel: this build has no missions window");
    return;
  }
  // Also a child of the menu's entity, but here the button holder stays active, unlike with the
  // tournament window.
  GetScene().Instantiate(_missionsPanel, GetEntity().Position(), GetEntity().Rotation(), &GetEntity());
}

void MenuPanel::CheckMissionIndicator() {
  MissionManager* missions = MissionManager::Instance();
  // With no MissionManager nothing counts as ready, and the dot takes the simple colour.
  bool ready = missions && missions->IsAnyMissionReady();
  if (_missionsButtonIndicator) _missionsButtonIndicator->SetColor(ready ? _attentionColor : _simpleColor);
}

void MenuPanel::SetShown(bt::Button* button, bool shown) {
  if (button) button->GetEntity().SetActive(shown);
}

// Settles what the menu shows after a load, and the order matters. The tournament comes first,
// because an opened tournament window keeps the missions window from opening on top of it.
// CanShowMenuUI comes last and overrides the earlier choice for the tournament button. The play
// and settings buttons are not touched, so they stay available to a new player.
void MenuPanel::CheckWindow() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  GameManager* manager = GameManager::Instance();
  int level = manager ? manager->PlayerLevel : 0;
  int tournamentRank = manager && manager->RanksDatabase ? manager->RanksDatabase->RankForUnlockTournament() : 0;
  bool tournamentOpened = false;
  bool hasTournament = _tournamentPanel.build != nullptr;
  // The unlock level itself is enough: with an unlock at 5, level 4 hides the button and level 5
  // shows it. Without a rank table the unlock level is 0, and then the template alone decides for
  // levels from 0 up.
  if (level < tournamentRank || !hasTournament) {
    SetShown(_tournamentButton.Get(), false);
  } else {
    SetShown(_tournamentButton.Get(), true);
    // The manager persists across scenes, so an IsTournament left set opens the window again after
    // a load until something clears it, as Play does.
    if ((manager && manager->IsTournament) || (settings && settings->CanShowTournamentPanel())) {
      ShowTournament();
      tournamentOpened = true;
    }
  }
  MissionManager* missions = MissionManager::Instance();
  if (!tournamentOpened && _missionsPanel.build && missions && missions->IsAnyMissionReady()) ShowMissions();
  // The offer follows its own condition and is not tied to menuUI below.
  SetShown(_randomBoostButton.Get(), settings && settings->CanShowRandomBoostButton());
  // Without Settings this is false, so the shop, missions, leaderboard and tournament buttons and
  // the gem plate are all hidden.
  bool menuUI = settings && settings->CanShowMenuUI();
  SetShown(_shopButton.Get(), menuUI && HasScreen(ScreenList::kShop));
  SetShown(_missionsButton.Get(), menuUI && _missionsPanel.build != nullptr);
  SetShown(_leaderboardButton.Get(), menuUI);
  if (_gemsCount) _gemsCount->SetActive(menuUI);
  // Only hides and never shows: setting the button to menuUI instead would reveal a tournament
  // that the level test above had kept locked.
  if (!menuUI) SetShown(_tournamentButton.Get(), false);
}

void MenuPanel::ShowGems() {
  if (!_gemsCount) return;
  // The label is found by type, not by name, so another text placed inside the gems plate could be
  // picked in its stead.
  if (auto* text = _gemsCount->GetBehaviourInChildren<bt::Text>())
    text->SetText(std::to_string(Orbitra::Settings::Instance() ? Orbitra::Settings::Instance()->Gems() : 0));
}

namespace MenuTemplates {

namespace {
/// The booster offer's centre over the screen's bottom edge [canvas units] and its scale.
constexpr float kOfferY = 465.0f;
constexpr float kOfferScale = 0.8f;
}  // namespace

MenuPanel* Build(bt::Entity& screen) {
  ScreenBuilder ui(screen.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  // The references are filled after AddBehaviour returns, so code that uses the widgets belongs in
  // OnStart or later, not in OnCreate.
  auto* menu = screen.AddBehaviour<MenuPanel>();
  // The title, the plates and the buttons all go under this holder, which lets HideButtons switch
  // them with a single call. A widget added to the screen itself would stay visible behind the
  // tournament window.
  bt::Entity* buttons = w.AddStretched(&screen, "Buttons");
  menu->_menuPanel = buttons;

  // Title over the town.
  ui.GameTitle(buttons, {0.5f, 1.0f}, {0, -250}, {900, 140}, UIStyle::kTitleSize);

  // The player's rank and XP, top left.
  bt::UIImage* progress = ui.Plate(buttons, "PlayerProgress", {0, 1}, {260, -90}, {460, 120}, UIStyle::kPanel);
  auto* bar = progress->GetEntity().AddBehaviour<UI_PlayerProgress>();
  bar->_rankIcon = w.AddImage(&progress->GetEntity(), "RankIcon", {0, 0.5f}, {60, 0}, {96, 96}, "icons/ranks/bronze_1");
  bar->_rankIcon->SetRaycastTarget(false);
  bar->_rankText = w.AddLabel(&progress->GetEntity(), "Rank", {0, 1}, {270, -30}, {300, 48}, "", 38,
                              bt::TextAnchor::MiddleLeft);
  bar->_rankText->SetColor(UIStyle::kBeam);
  bt::UIImage* back = w.AddImage(&progress->GetEntity(), "BarBack", {0, 0}, {270, 38}, {300, 30}, UIStyle::kRounded,
                                 UIStyle::kBarBack);
  back->SetRaycastTarget(false);
  bar->_progress = w.AddImage(&back->GetEntity(), "Bar", {0, 0.5f}, {0, 0}, {50, 30}, UIStyle::kRounded, UIStyle::kXp);
  // With the pivot on the left edge, a change of width moves only the right end. A centred pivot
  // would make the bar grow both ways and leave its background.
  bar->_progress->GetEntity().GetBehaviour<bt::RectTransform>()->SetPivot({0, 0.5f});
  bar->_progress->SetRaycastTarget(false);
  bar->_XPText = w.AddLabel(&back->GetEntity(), "XP", {0.5f, 0.5f}, {0, 0}, {300, 30}, "", 26);
  // Equal to the bar's height of 30, so at its smallest the rounded image is a square.
  bar->_minBarSize = 30.0f;

  // Gem balance, top right.
  bt::UIImage* gems = ui.Plate(buttons, "Gems", {1, 1}, {-190, -80}, {300, 96}, UIStyle::kPanel);
  w.AddImage(&gems->GetEntity(), "Icon", {0, 0.5f}, {50, 0}, {64, 64}, "icons/ui/gem")->SetRaycastTarget(false);
  w.AddLabel(&gems->GetEntity(), "Count", {0.5f, 0.5f}, {30, 0}, {190, 80}, "0", UIStyle::kLabelSize)
      ->SetColor(UIStyle::kGem);
  // The whole plate is kept, so hiding it takes the icon and the number together, and ShowGems
  // finds the label inside it.
  menu->_gemsCount = &gems->GetEntity();

  // Side buttons.
  menu->_shopButton = ui.IconButton(buttons, "Shop", {0, 0.5f}, {130, 260}, "icons/ui/shop", "SHOP");
  menu->_missionsButton = ui.IconButton(buttons, "Missions", {0, 0.5f}, {130, 20}, "icons/ui/missions", "MISSIONS");
  menu->_missionsButtonIndicator =
      w.AddImage(&menu->_missionsButton->GetEntity(), "Indicator", {1, 1}, {-20, -20}, {36, 36}, "icons/ui/dot");
  // The dot overlaps the button's corner and must not catch the taps meant for the button.
  menu->_missionsButtonIndicator->SetRaycastTarget(false);
  menu->_settingsButton = ui.IconButton(buttons, "Settings", {1, 0.5f}, {-130, 260}, "icons/ui/settings", "SETTINGS");
  menu->_leaderboardButton =
      ui.IconButton(buttons, "Leaderboard", {1, 0.5f}, {-130, 20}, "icons/ui/leaderboard", "LEADERBOARD");
  menu->_leaderboardButton->GetEntity().AddBehaviour<UI_LeaderboardButton>();
  menu->_tournamentButton =
      ui.IconButton(buttons, "Tournament", {1, 0.5f}, {-130, -220}, "icons/ui/star", "TOURNAMENT");
  // The reset clock of the tournament, under its button while a series is over.
  auto* clock = menu->_tournamentButton->GetEntity().AddBehaviour<UI_TournamentTimer>();
  // A child of the tournament button, so the clock disappears with it when CheckWindow hides the
  // button.
  clock->_timer = w.AddLabel(&menu->_tournamentButton->GetEntity(), "ResetTimer", {0.5f, 0.0f}, {0, -76}, {240, 40}, "", 32);
  clock->_timer->SetColor(UIStyle::kBeam);
  GameModeSwitcherTemplate::Build(buttons, {0, 0.5f}, {130, -220});
  // Only the templates are stored; a window is created when it is opened. A template with no build
  // makes CheckWindow hide the matching button.
  menu->_missionsPanel = MissionPanelTemplate::Panel();
  menu->_tournamentPanel = TournamentPanelTemplate::Panel();

  // Play, at the bottom where the thumb is.
  menu->_playButton =
      ui.Button(buttons, "Play", {0.5f, 0.0f}, {0, 250}, {560, 180}, "PLAY", UIStyle::kBeam, UIStyle::kBeamText);
  // Play waits while something asks the menu's buttons to hold still (an advertisement).
  menu->_playButton->GetEntity().AddBehaviour<UI_ButtonDeactivator>()->Reset();
  // The random booster offer, over the play button; shown once the player's rank unlocks it.
  // Drawn smaller and close over PLAY, so that on a landscape screen it stays below the worn
  // saucer waiting in the middle of the menu instead of covering it.
  UI_MenuRandomBonusButton* offer = UI_MenuRandomBonusButton::Create(*buttons);
  if (auto* rect = offer->GetEntity().GetBehaviour<bt::RectTransform>()) {
    // Both anchors on the same point keep the offer's own size and measure its position from the
    // bottom centre. PLAY is centred at 250 and 180 high, so its top lies at 340, 125 units below
    // the offer's centre at 465.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetAnchoredPosition({0, kOfferY});
    offer->GetEntity().SetLocalScale({kOfferScale, kOfferScale, 1.0f});
  }
  menu->_randomBoostButton = offer->_rollButton;
  // These replace the header's default white and red, and are set here for CheckMissionIndicator
  // to use.
  menu->_simpleColor = UIStyle::kMuted;
  menu->_attentionColor = bt::Color::Hex(0xff5a5a);
  return menu;
}

}  // namespace MenuTemplates
