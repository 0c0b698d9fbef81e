// The tournament window opened over the main menu: the progress bar with its marker over five
// rounds, a cross on every round a lost series did not play, the gem tiers for three, four and
// five wins, and the buttons of the series state (play, claim, reset for a rewarded video).
// Right after a tournament round it animates from the state before the round.
#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class MenuButtons;
class TournamentUIValuesDatabase;

namespace bt {
class Button;
class Entity;
class PanelGroup;
class Text;
class UIImage;
}  // namespace bt

class UI_TournamentPanel : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _backButton, _playButton, _claimRewardButton, _resetSingleButton, _resetWithClaimButton;
  bt::Ref<bt::Entity> _tournamentIndicator;
  bt::Ref<bt::PanelGroup> _allButtonsCG;
  /// Reward tiers for 3, 4 and 5 wins, each with a text label inside.
  std::array<bt::Ref<bt::PanelGroup>, 3> _rewardsForPlacesCG;
  bt::Ref<bt::Text> _currentRewardText;
  bt::Ref<bt::UIImage> _progressImage, _plateImage;
  std::array<bt::Ref<bt::PanelGroup>, 5> _crossImages;
  /// A tick on each round won, where the cross of the lost round would be.
  std::array<bt::Ref<bt::PanelGroup>, 5> m_TickImages;
  /// The series' goal, shown while a series runs; the reset countdown takes its place once over.
  bt::Ref<bt::Entity> m_Goal;
  const TournamentUIValuesDatabase* _time = nullptr;
  bool _isProgressChange = false, _isWin = false;
  int _tournamentProgress = 0, _tournamentState = 0;
  bt::Ref<MenuButtons> MenuPanel;

  void OnStart() override;
  void OnDisable() override;

  void Back();
  void Play();
  /// Pays the gems of the series' wins, in the claimable states only, then shows state 4.
  void ClaimReward();
  /// A new series for a watched rewarded video at `tournament_reset`.
  void ResetTournamentForReward();
  void SetAndShowPanel();

  bool Animating() const { return IsRoutineRunning(m_fill); }

 private:
  void SetButtons();
  void SetFinalLook();
  void SetMarker(float fraction);
  void SetCross(int index, float shown);
  void ShowTicks(int wins);
  float ProgressAt(int wins) const;
  float PlateAt(int wins) const;
  void Close();

  bt::Routine FillProgressPanel();
  bt::Routine FillProgress();
  bt::Routine FillCrosses();
  bt::Routine ChangeReward();
  bt::Routine ShowButtons();

  bt::RoutineId m_fill = bt::kNoRoutine;
};

namespace TournamentPanelTemplate {
/// The tournament window, a full-screen child of the menu.
bt::Template Panel();
}  // namespace TournamentPanelTemplate
