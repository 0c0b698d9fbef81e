/*
 * Fills one name tag from the saucer it is tied to. The spawner sets text, colours, saucer and
 * rank once; after that the bar and the fire are refreshed on each late tick from the saucer's
 * current numbers. A setter whose references are gone leaves its part of the tag as it was.
 * SetColors and SetFire both write the fire's colour, the first as a whole and the second only its
 * alpha.
 */
#include "ufo/UFO_NameIndicator_Element.h"

#include <algorithm>
#include <cstdint>

#include "core/CustomPrefs.h"
#include "core/GameManager.h"
#include "data/RanksDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ufo/Player_ColliderManager.h"
#include "world/FX_Fire.h"

void UFO_NameIndicator_Element::SetColors(bt::Color color) {
  if (bt::Text* label = name.Get()) label->SetColor(color);
  if (bt::UIImage* fill = progressImage.Get()) fill->SetColor(color);
  if (FX_Fire* fx = fire.Get()) fx->SetColor(color);
}

int UFO_NameIndicator_Element::RankLevel(int level, int draw, int rankCount) {
  // Widened: a stored level at int's limit plus the bot's draw must not overflow.
  const int64_t sum = static_cast<int64_t>(level) + draw;
  // With 10 ranks, level 9 plus a draw of 1 is held at 9, and level 0 with a draw of -2 at 0. The
  // inner max keeps the upper bound from falling below 0 on an empty ladder, which clamp does not
  // allow.
  return static_cast<int>(std::clamp<int64_t>(sum, 0, std::max(rankCount - 1, 0)));
}

void UFO_NameIndicator_Element::SetRank(bool isBot) {
  int level = Ravelin::CustomPrefs::Get(PrefKeys::PlayerLevel);
  GameManager* manager = GameManager::Instance();
  const RanksDatabase* ranks = manager ? manager->RanksDatabase.get() : nullptr;
  const int count = ranks ? static_cast<int>(ranks->Ranks.size()) : 1;
  // A bot wears a rank near the player's own, slightly more often below it.
  level = RankLevel(level, isBot ? GetRandom().Range(-2, 2) : 0, count);
  if (bt::UIImage* icon = rankIcon.Get(); icon && ranks && !ranks->Ranks.empty())
    icon->SetSprite(ranks->Ranks[static_cast<size_t>(level)].RankIcon);
}

void UFO_NameIndicator_Element::SetProgress() {
  const Player_ColliderManager* ufo = colliderManager.Get();
  bt::RectTransform* fill = progress.Get();
  bt::RectTransform* back = progressBack.Get();
  if (!ufo || !fill || !back) return;
  const float target = ufo->GrowProgressTarget();
  // 30 of 40 points fill 0.75 of the bar; points beyond the target stop at the full width.
  const float share = target > 0.0f ? std::clamp(ufo->GrowProgress() / target, 0.0f, 1.0f) : 0.0f;
  fill->SetWidth(share * back->Width());
}

float UFO_NameIndicator_Element::FireAlpha(int kills, int maxKills) {
  // Without a positive limit there is nothing to divide by, so a single kill already gives the
  // full fire.
  if (maxKills <= 0) return kills > 0 ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(kills) / static_cast<float>(maxKills), 0.0f, 1.0f);
}

void UFO_NameIndicator_Element::SetFire() {
  FX_Fire* fx = fire.Get();
  const Player_ColliderManager* ufo = colliderManager.Get();
  if (!fx || !ufo) return;
  // The colour is read back first so that the hue given by SetColors survives the change of alpha.
  bt::Color c = fx->GetColor();
  c.a = FireAlpha(ufo->Kills, MaxKills);
  fx->SetColor(c);
}
