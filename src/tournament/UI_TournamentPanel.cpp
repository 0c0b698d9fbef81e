/*
 * Draws the tournament window from the stored wins and series state, and writes back claims and
 * resets. Every redraw goes through SetAndShowPanel, which sets a starting look, picks the
 * buttons, then either animates the round just played or jumps to the final look. The manager's
 * IsTournament flag decides between the two: Play sets it and the next redraw clears it. While a
 * won round is animated, _tournamentProgress stays one behind the stored wins, so code that needs
 * the new count reads the settings.
 */
#include "tournament/UI_TournamentPanel.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "analytics/AnaliticsManager.h"
#include "audio/SoundManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/TournamentUIValuesDatabase.h"
#include "progression/RankRewardLabel.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "tournament/TournamentManager.h"
#include "ui/MenuButtons.h"
#include "ui/Localization.h"
#include "ui/ScreenBuilder.h"
#include "ui/ScreensVisited.h"
#include "ui/UIStyle.h"

namespace {

void Show(bt::Button* button, bool shown) {
  if (button) button->GetEntity().SetActive(shown);
}

float Lerp(float a, float b, float k) { return a + (b - a) * k; }

// Progress of a loop that lasts `duration`: clamped to [0, 1]; a loop of no length is done.
float Fraction(float t, float duration) { return duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f; }

}  // namespace

// ---- lifecycle and buttons ----------------------------------------------------------------

void UI_TournamentPanel::OnStart() {
  ScreensVisited::Note("tournament");
  // The database has to be in place before SetAndShowPanel: without it the bar and marker
  // positions are all 0 and the animation is skipped.
  if (GameManager* manager = GameManager::Instance()) _time = manager->TournamentUIValuesDatabase.get();
  if (_backButton) _backButton->OnClick.AddListener(this, [this] { Back(); });
  if (_playButton) _playButton->OnClick.AddListener(this, [this] { Play(); });
  if (_resetWithClaimButton) _resetWithClaimButton->OnClick.AddListener(this, [this] { ResetTournamentForReward(); });
  if (_resetSingleButton) _resetSingleButton->OnClick.AddListener(this, [this] { ResetTournamentForReward(); });
  if (_claimRewardButton) _claimRewardButton->OnClick.AddListener(this, [this] { ClaimReward(); });
  SetAndShowPanel();
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}

void UI_TournamentPanel::OnDisable() {
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}

void UI_TournamentPanel::Close() {
  if (MenuPanel) MenuPanel->HideButtons(false);
  GetScene().Destroy(&GetEntity());
}

void UI_TournamentPanel::Back() { Close(); }

void UI_TournamentPanel::Play() {
  // The flag outlives this window: the next SetAndShowPanel takes it as the sign that a round was
  // played and animates the result.
  if (GameManager* manager = GameManager::Instance()) manager->IsTournament = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("StartGame");
  if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Raise(GameUIState::game);
  Close();
}

void UI_TournamentPanel::ClaimReward() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  if (!settings || !_time) return;
  // Only a finished series with a reward pays, and only once: the claim moves it to state 4.
  int state = settings->TournamentState();
  if (state != 2 && state != 3) return;
  int gems = TournamentManager::RewardForWins(settings->TournamentProgress(), _time->RewardsForPlaces);
  if (gems > 0) settings->Gems(gems);
  if (AnaliticsManager* analytics = AnaliticsManager::instance()) analytics->SendTournamentValue("tournament_reward");
  // Stored before the redraw, which reads the state again: at 4 it shows the indicator and no
  // claim button.
  settings->TournamentState(4);
  SetAndShowPanel();
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}

void UI_TournamentPanel::ResetTournamentForReward() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  if (!ads) return;
  ads->ShowVideoForReward({*this,
                           [this](bool watched, bool, bool) {
                             if (!watched) return;
                             if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->ResetTournament();
                             if (AnaliticsManager* analytics = AnaliticsManager::instance())
                               analytics->SendTournamentValue("tournament_reset");
                             SetAndShowPanel();
                             if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
                           }},
                          Ravelin::AdPlacementTypes::tournament_reset);
}

// ---- the look -----------------------------------------------------------------------------

float UI_TournamentPanel::ProgressAt(int wins) const {
  // The empty check comes first because clamping to a last index of -1 is undefined. A count past
  // the end takes the last entry: with six values, 7 wins read entry 5.
  if (!_time || _time->ValuesForProgress.empty()) return 0.0f;
  return _time->ValuesForProgress[static_cast<size_t>(std::clamp(wins, 0, int(_time->ValuesForProgress.size()) - 1))];
}

float UI_TournamentPanel::PlateAt(int wins) const {
  if (!_time || _time->ValuesForPlateMove.empty()) return 0.0f;
  return _time->ValuesForPlateMove[static_cast<size_t>(std::clamp(wins, 0, int(_time->ValuesForPlateMove.size()) - 1))];
}

// Moves the plate along the bar by a share of the bar's width and keeps its y: at a width of 400,
// a fraction of 0.25 gives x = 100.
void UI_TournamentPanel::SetMarker(float fraction) {
  if (!_plateImage || !_progressImage) return;
  bt::RectTransform& plate = _plateImage->GetRectTransform();
  bt::Vector2 at = plate.AnchoredPosition();
  at.x = _progressImage->GetRectTransform().Size().x * fraction;
  plate.SetAnchoredPosition(at);
}

void UI_TournamentPanel::ShowTicks(int wins) {
  for (int i = 0; i < static_cast<int>(m_TickImages.size()); ++i)
    if (bt::PanelGroup* tick = m_TickImages[static_cast<size_t>(i)].Get()) tick->SetAlpha(i < wins ? 1.0f : 0.0f);
}

// `shown` runs from 0 (invisible, at CrossStartScale) to 1 (opaque, at normal size): from a start
// scale of 3, half way gives 3 - 0.5 * 2 = 2. The caller keeps `index` inside _crossImages.
void UI_TournamentPanel::SetCross(int index, float shown) {
  bt::PanelGroup* cross = _crossImages[static_cast<size_t>(index)].Get();
  if (!cross) return;
  float start = _time ? _time->CrossStartScale : 1.0f;
  float scale = start - shown * (start - 1.0f);
  cross->SetAlpha(shown);
  cross->GetEntity().SetLocalScale({scale, scale, 1.0f});
}

void UI_TournamentPanel::SetAndShowPanel() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  GameManager* manager = GameManager::Instance();
  StopRoutine(m_fill);
  m_fill = bt::kNoRoutine;
  int stored = settings ? settings->TournamentProgress() : 0;
  _tournamentState = settings ? settings->TournamentState() : 0;
  // A round was just played. Clearing the flag lets it animate only once, so the redraw after a
  // claim or a reset goes straight to the final look.
  if (manager && manager->IsTournament) {
    manager->IsTournament = false;
    _isProgressChange = true;
    _isWin = manager->IsWin;
    // Starts from the count before the round: 3 stored wins after a victory start at 2, while a
    // loss added none and starts at 3.
    _tournamentProgress = _isWin ? std::max(stored - 1, 0) : stored;
  } else {
    _isProgressChange = false;
    _tournamentProgress = stored;
    _isWin = _tournamentState == 0;
  }
  // Hidden and locked until ShowButtons or SetFinalLook releases them, so no button of the group
  // can be pressed while the round's result plays.
  if (_allButtonsCG) {
    _allButtonsCG->SetAlpha(0.0f);
    _allButtonsCG->SetInteractable(false);
  }
  if (_progressImage) _progressImage->SetFillAmount(ProgressAt(_tournamentProgress));
  // The marker's last stop is entry 4, so 5 wins leave it there while the bar uses its own entry
  // for 5.
  SetMarker(PlateAt(std::min(_tournamentProgress, 4)));
  for (int i = 0; i < static_cast<int>(_crossImages.size()); ++i) SetCross(i, 0.0f);
  ShowTicks(_tournamentProgress);
  if (bt::Entity* goal = m_Goal.Get()) goal->SetActive(_tournamentState == 0);
  for (auto& tier : _rewardsForPlacesCG)
    if (tier) tier->SetAlpha(0.5f);
  SetButtons();
  if (_isProgressChange)
    m_fill = StartRoutine(FillProgressPanel());
  else
    SetFinalLook();
}

// Hides everything first, then shows what the state allows, so no button of an earlier state is
// left over.
void UI_TournamentPanel::SetButtons() {
  Show(_playButton.Get(), false);
  Show(_claimRewardButton.Get(), false);
  Show(_resetSingleButton.Get(), false);
  Show(_resetWithClaimButton.Get(), false);
  if (_tournamentIndicator) _tournamentIndicator->SetActive(false);
  const std::vector<int> rewards = _time ? _time->RewardsForPlaces : std::vector<int>{};
  // The rewards are listed from 5 wins down and the tiers from 3 wins up, so tier 0 takes
  // rewards[2] and tier 2 takes rewards[0]. A shorter list leaves the labels it has no value for
  // unchanged.
  for (size_t i = 0; i < _rewardsForPlacesCG.size(); ++i)
    if (_rewardsForPlacesCG[i] && 2 - i < rewards.size())
      if (auto* label = _rewardsForPlacesCG[i]->GetEntity().GetBehaviourInChildren<bt::Text>())
        label->SetText(PlusLabel(rewards[2 - i]));
  // State 0 is a running series; 1 is over and offers a reset only, 2 a claim or a reset, 3 a
  // claim only. Other values, such as 4 after a claim, show the indicator.
  switch (_tournamentState) {
    case 0:
      Show(_playButton.Get(), true);
      if (_playButton)
        if (auto* label = _playButton->GetEntity().GetBehaviourInChildren<bt::Text>())
          label->SetText(Localization::Get(_tournamentProgress > 0 ? "NEXT ROUND" : "PLAY TOURNAMENT"));
      break;
    case 1: Show(_resetSingleButton.Get(), true); break;
    case 2:
      Show(_claimRewardButton.Get(), true);
      Show(_resetWithClaimButton.Get(), true);
      break;
    case 3: Show(_claimRewardButton.Get(), true); break;
    default:
      if (_tournamentIndicator) _tournamentIndicator->SetActive(true);
      break;
  }
  // Read from the settings because _tournamentProgress still holds the count before a win. A
  // reward of 0 leaves the label's text as it was.
  int stored = Orbitra::Settings::Instance() ? Orbitra::Settings::Instance()->TournamentProgress() : 0;
  if (int gems = TournamentManager::RewardForWins(stored, rewards); gems > 0 && _currentRewardText)
    _currentRewardText->SetText(PlusLabel(gems));
}

void UI_TournamentPanel::SetFinalLook() {
  if (_tournamentProgress > 2 && _tournamentProgress - 3 < 3)
    if (auto& tier = _rewardsForPlacesCG[static_cast<size_t>(_tournamentProgress - 3)]) tier->SetAlpha(1.0f);
  if (_allButtonsCG) {
    _allButtonsCG->SetAlpha(1.0f);
    _allButtonsCG->SetInteractable(true);
  }
  // A lost series: a cross on the round that was lost; the rounds after it were never played.
  if (_tournamentState != 0 && _tournamentProgress < static_cast<int>(_crossImages.size())) SetCross(_tournamentProgress, 1.0f);
  ShowTicks(_tournamentProgress);
  SetMarker(PlateAt(std::min(_tournamentProgress, 4)));
  if (_progressImage) _progressImage->SetFillAmount(ProgressAt(_tournamentProgress));
}

// ---- the animation after a tournament round -----------------------------------------------

bt::Routine UI_TournamentPanel::FillProgressPanel() {
  // The routines started below read _time unchecked and count on this guard. SetFinalLook still
  // has to run, or the buttons would stay hidden and locked.
  if (!_time) {
    SetFinalLook();
    co_return;
  }
  co_await bt::WaitSeconds{_time->DelayBeforeStartFilling};
  // Each awaited routine is started into a named id first (GCC 12 mishandles temporaries
  // inside co_await expressions).
  bt::RoutineId step = _isWin ? StartRoutine(FillProgress()) : StartRoutine(FillCrosses());
  co_await bt::WaitRoutine{step};
  co_await bt::WaitSeconds{_time->DelayBeforeShowButtons};
  bt::RoutineId buttons = StartRoutine(ShowButtons());
  co_await bt::WaitRoutine{buttons};
}

// Plays one won round, sliding bar and marker from p to p + 1. At p = 4 both marker values are
// entry 4, so only the bar can move.
bt::Routine UI_TournamentPanel::FillProgress() {
  int p = _tournamentProgress;
  float fillFrom = ProgressAt(p), fillTo = ProgressAt(p + 1);
  float plateFrom = PlateAt(p), plateTo = PlateAt(std::min(p + 1, 4));
  float duration = _time->ProgressTimeToFill;
  for (float t = 0.0f; t < duration;) {
    // Time is added before it is used, so the last pass reaches the end: with a duration of 1 s
    // and frames of 0.4 s, k is 0.4, 0.8 and then 1 by clamping.
    t += GetTime().DeltaTime();
    float k = Fraction(t, duration);
    SetMarker(Lerp(plateFrom, plateTo, k));
    if (_progressImage) _progressImage->SetFillAmount(Lerp(fillFrom, fillTo, k));
    co_await bt::WaitFrame{};
  }
  // Sets the end values even for a duration of 0, where the loop never runs. The new tick appears
  // only once the bar has arrived.
  SetMarker(plateTo);
  if (_progressImage) _progressImage->SetFillAmount(fillTo);
  ShowTicks(p + 1);
  // p is the count before the win, so 2 means the third win has just come in and the first tier is
  // reached.
  if (p >= 2) {
    bt::RoutineId reward = StartRoutine(ChangeReward());
    co_await bt::WaitRoutine{reward};
  }
}

bt::Routine UI_TournamentPanel::FillCrosses() {
  float duration = _time->CrossTimeToFill;
  // Runs once at most, for the lost round: 2 wins give the cross at index 2, and 5 wins give none.
  for (int i = _tournamentProgress; i < std::min(_tournamentProgress + 1, static_cast<int>(_crossImages.size())); ++i) {
    for (float t = 0.0f; t < duration;) {
      t += GetTime().DeltaTime();
      SetCross(i, Fraction(t, duration));
      co_await bt::WaitFrame{};
    }
    SetCross(i, 1.0f);
    co_await bt::WaitSeconds{_time->CrossDelayToFill};
  }
  co_await bt::WaitSeconds{_time->DelayBeforeRewardFill};
  if (_tournamentProgress >= 3) {
    bt::RoutineId reward = StartRoutine(ChangeReward());
    co_await bt::WaitRoutine{reward};
  }
}

bt::Routine UI_TournamentPanel::ChangeReward() {
  int stored = Orbitra::Settings::Instance() ? Orbitra::Settings::Instance()->TournamentProgress() : 0;
  // Uses the count after the round: 4 stored wins give tier 1, the only one raised, since the
  // redraw dimmed all three.
  int g = stored - 3;
  if (g < 0 || g > 2 || !_rewardsForPlacesCG[static_cast<size_t>(g)]) co_return;
  // Held as a Ref and tested again after each wait, because the tier may be gone by the next
  // frame.
  bt::Ref<bt::PanelGroup> tier = _rewardsForPlacesCG[static_cast<size_t>(g)];
  float duration = _time->RewardTimeToFill;
  for (float t = 0.0f; t < duration;) {
    t += GetTime().DeltaTime();
    if (tier) tier->SetAlpha(Fraction(t, duration) * 0.5f + 0.5f);
    co_await bt::WaitFrame{};
  }
  if (tier) tier->SetAlpha(1.0f);
}

bt::Routine UI_TournamentPanel::ShowButtons() {
  if (!_allButtonsCG) co_return;
  // Unlocked before the fade, so a press already counts while the buttons are still appearing.
  _allButtonsCG->SetInteractable(true);
  float duration = _time->TimeToShowButtons;
  for (float t = 0.0f; t < duration;) {
    t += GetTime().DeltaTime();
    if (_allButtonsCG) _allButtonsCG->SetAlpha(Fraction(t, duration));
    co_await bt::WaitFrame{};
  }
  if (_allButtonsCG) _allButtonsCG->SetAlpha(1.0f);
}
