// The animated part of the round-end screen: place, XP and gems paid, the XP bar that fills
// (rising through ranks as often as the XP allows), the reward of the rank being approached
// and the progress towards the next chest. Showing the result credits it (AddXP); the button
// row appears once the bar has filled.
//
// One chain of routines at a time: fill -> adding -> (next rank -> fill)* -> buttons shown.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

struct Rank;
class UI_RankIndicator;
class UI_EndGame_Reward;

namespace bt {
class Animator;
class PanelGroup;
class Text;
class UIImage;
}  // namespace bt

class UI_EndGameProgress : public bt::Behaviour {
 public:
  /// Levels from which the ladder has no rank left above [the top rank's index].
  static constexpr int kTopLevel = 29;
  /// XP of a full bar at the top of the ladder.
  static constexpr float kTopBarXp = 10000.0f;

  bt::Ref<bt::Text> _curRankName;
  bt::Ref<UI_RankIndicator> _curRankIndicator;
  bt::Ref<UI_EndGame_Reward> _reward;
  bt::Ref<bt::UIImage> _staticBarImage, _backBarImage, _barImage;
  bt::Ref<bt::Text> _placeText, _placeMaxText, _rewardXPText, _rewardGemText, _addedXpText;
  bt::Ref<bt::Animator> _rewardEndgameAnimator, _gemCollectAnimator;
  bt::Ref<bt::PanelGroup> _buttons;
  bt::Ref<bt::UIImage> _chestProgressImage;
  bt::Ref<bt::Text> _chestIsReadyText;
  /// The key count on the chest bar, "n/3"; shown with the bar.
  bt::Ref<bt::Text> _chestKeysText;

  // Authored timings and sizes.
  /// XP added per second while filling [limit: > 0; a value <= 0 fills at once].
  float _fillingSpeed = 120.0f;
  /// Bar width that stands for 0 XP [canvas units].
  float _minPos = 24.0f;
  float _delayForStart = 0.5f;     // [s] before the first fill
  float _delayForCurRank = 0.3f;   // [s] after a rank is reached
  float _delayForNextRank = 0.4f;  // [s] after the indicator changes
  float _delayForReward = 0.3f;    // [s] before the reward is collected
  float _delayForProgress = 0.4f;  // [s] before the next fill

  /// Saucers at the round's start, for "/N" (the live leaderboard's count).
  static int UfoStartCount();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void SetEndGameValues();
  void SetChestProgress();
  void UpRank();
  void GetX2Reward();
  /// Plays the gem pick-up and adds `count` gems, paid on this screen, to the gem label.
  void AddGems(int count);

  /// Whether the fill chain is still running.
  bool IsFilling() const { return m_filling; }
  float ShownXP() const { return _curXP; }
  int ShownLevel() const { return _playerLevel; }

 private:
  enum class Credit { Round, XpOnly };
  void SetBaseValue(Credit credit);
  void AddXP();
  bt::Routine Adding(bool levelUp);
  /// Steps the shown ranks and the bar's scale to the level the bar has just reached.
  void AdvanceRank();
  bt::Routine NextRankRoutine();
  bt::Routine StartAfterDelay();
  void ShowButtons(bool shown);
  void ShowAddedXp();
  void SetBarWidth(bt::UIImage* image, float xp);

  int _playerLevel = 0;
  float _curXP = 0.0f;
  float _newXP = 0.0f;
  float _maxXp = 0.0f;
  float _barSize = 0.0f;
  float _addingXP = 150.0f;
  const Rank* _curRank = nullptr;
  const Rank* _nextRank = nullptr;
  bool m_filling = false;
  bool m_subscribed = false;
  // What this screen has credited so far, for the "+N" labels.
  int m_creditedXp = 0;
  int m_creditedGems = 0;
};
