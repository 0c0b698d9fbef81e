// The button logic of the round-end panel: which offer the row shows (collect, the chest room,
// rising a rank or extra gems for a rewarded video, a doubled reward when online), what each
// press does, and the interstitial that may follow collect.
#pragma once

#include <cstdint>
#include <functional>

#include "analytics/AdTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "core/GameUIState.h"

class UI_EndGameProgress;

namespace bt {
class Button;
class Text;
}  // namespace bt

class UI_VictoryPanel : public bt::Behaviour {
 public:
  enum class Result : int32_t { collect = 0, chests = 1, up_rank = 2, add_gems = 3 };
  /// XP share of the level [percent] from which rising a rank is offered.
  static constexpr double kUpRankFromPercent = 75.0;
  /// Levels from which no rank is left to rise to.
  static constexpr int kTopLevel = 29;

  bt::Ref<bt::Button> m_CollectButton, m_OpenChestButton, m_X2ForRewardButton, m_AddGemsForRewardButton,
      m_UpRankForRewardButton;
  bt::Ref<UI_EndGameProgress> _uiEndGameProgress;
  bt::Ref<bt::Text> _endGameTimeOutText, _endGameLoseText;
  /// Title of a round won by taking every rival.
  bt::Ref<bt::Text> _endGameWinText;
  /// Gap between the buttons of the row [canvas units].
  float m_RowSpacing = 30.0f;
  /// Room kept between the card and the screen's sides [canvas units].
  static constexpr float kCardMargin = 24.0f;

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Handler of OnGameUIStateChange: fills the panel on `endgame`.
  void SetValues(GameUIState state);
  void SetRewardButton(Result result);
  /// Centres the shown buttons of the row side by side, in the row's order.
  void ArrangeRow();

  void Collect();
  void ShowChests();
  void UpRankForReward();
  void AddGemsForReward();
  void X2ForReward();

  bool IsRewardShowed() const { return _isRewardShowed; }
  /// The offer SetValues chose last.
  Result Offered() const { return m_offered; }
  /// Whether the device reports any network reachability.
  static bool Online();

 private:
  /// Shrinks the card to a screen narrower than it (a phone held upright).
  void FitCardToScreen(bt::Entity& row);
  void Unsubscribe();
  void ShowTitle();
  void OfferForReward(Ravelin::AdPlacementTypes placement, bt::Button* button, std::function<void()> grant);

  bool _isRewardShowed = false;
  bool m_subscribed = false;
  Result m_offered = Result::collect;
};

// The simple end panel: next goes to the menu, bonus to the chest room.
class VictoryPanel : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _nextButton, _bonusButton;
  void OnStart() override;
};
