/*
 * Turns one leaderboard record into label texts and colours, with IsBot choosing between the two
 * colour schemes; a label or plate that is not set is skipped.
 */
#include "hud/UI_LeaderboardLine.h"

#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ufo/Player_ColliderManager.h"

void UI_LeaderboardLine::Fill(const LeaderBoardItem& item) {
  const Player_ColliderManager* ufo = item.PlayerColliderManager.Get();
  const bt::Color text = item.IsBot ? item.PlayerColor : PlayerTextColor;
  auto write = [&text](const bt::Ref<bt::Text>& label, std::string value) {
    if (bt::Text* t = label.Get()) {
      t->SetText(std::move(value));
      t->SetColor(text);
    }
  };
  write(Place, std::to_string(item.Place) + ".");
  write(Name, item.Name);
  // The score comes from the saucer itself, not the record, so a line whose saucer is gone shows
  // 0.
  write(Score, std::to_string(ufo ? ufo->Score() : 0));
  if (bt::UIImage* back = Background.Get()) back->SetColor(item.IsBot ? BotBackColor : item.PlayerColor);
}
