// The leaderboard display of the round's HUD: four lines made from a line template, stacked
// from the top, with a gap ("space") between the top three and the player's own fourth line.
// It draws every display list the live leaderboard publishes; lines without an entry hide.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "ufo/LeaderBoardItem.h"

class LeaderboardLogic;
class UI_LeaderboardLine;

class UI_LeaderboardLogic : public bt::Behaviour {
 public:
  static constexpr size_t kLineCount = 4;
  /// Each line below the first is this much narrower than the one above [units: canvas units].
  static constexpr float kNarrowing = 10.0f;

  /// One line; its rectangle gives the line's full width and height.
  bt::Template LineTemplate;
  std::array<bt::Ref<UI_LeaderboardLine>, kLineCount> Lines;

  /// Fills the lines from a display list and hides the lines it leaves empty.
  void DrawList(const std::vector<LeaderBoardItem>& list);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CreateLines();
  void Listen(bool on);

  bt::Ref<LeaderboardLogic> m_board;
  bool m_started = false;
};
