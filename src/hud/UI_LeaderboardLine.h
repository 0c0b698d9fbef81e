// One line of the round's leaderboard display: place, name and score over a background. A
// bot's line is written in its saucer's colour on a dark plate; the player's own line turns
// round — light text on a plate of the player's colour — so it stands out.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "ufo/LeaderBoardItem.h"

namespace bt {
class Text;
class UIImage;
}  // namespace bt

class UI_LeaderboardLine : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> Place;
  bt::Ref<bt::Text> Name;
  bt::Ref<bt::Text> Score;
  bt::Ref<bt::UIImage> Background;
  bt::Color PlayerTextColor = bt::Color::White();
  bt::Color BotBackColor = bt::Color(0.0f, 0.0f, 0.0f, 0.55f);

  /// Writes and colours the line for `item`.
  void Fill(const LeaderBoardItem& item);
};
