// One saucer's name tag: its name in the saucer's colour, a rank icon, a bar of progress to the
// next size level and a fire that grows with the saucer's kills.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace bt {
class RectTransform;
class Text;
class UIImage;
}  // namespace bt
class FX_Fire;
class Player_ColliderManager;

class UFO_NameIndicator_Element : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> name;
  bt::Ref<bt::UIImage> rankIcon;
  /// The bar's fill, sized by width.
  bt::Ref<bt::RectTransform> progress;
  /// The bar's background; its width is the full bar.
  bt::Ref<bt::RectTransform> progressBack;
  bt::Ref<bt::UIImage> progressImage;
  bt::Ref<FX_Fire> fire;
  /// Kills at which the fire is at full strength.
  int32_t MaxKills = 5;
  bt::Ref<Player_ColliderManager> colliderManager;

  /// Name, bar fill and fire take `color`.
  void SetColors(bt::Color color);
  /// The rank icon: the player's own rank, or for a bot a rank drawn near it (-2 to +1).
  void SetRank(bool isBot);
  /// Fill width = growth points / points of the level x the bar's width (0 for no target).
  void SetProgress();
  /// The fire's alpha = kills / MaxKills, at most 1.
  void SetFire();

  /// The rank a tag shows for a player at `level` with `draw` added (bots), kept on a ladder of
  /// `rankCount` ranks.
  static int RankLevel(int level, int draw, int rankCount);
  /// Fire strength for `kills` of `maxKills` [0, 1].
  static float FireAlpha(int kills, int maxKills);
};
