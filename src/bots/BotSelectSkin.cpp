/*
 * Draws the new skin before touching the saucer, so a failed draw leaves the old model in place.
 */
#include "bots/BotSelectSkin.h"

#include "data/StoreItemsDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ufo/UFO_Logic.h"
#include "ufo/UFO_SkinModels.h"

void BotSelectSkin::SetUFO() {
  StoreUFO* skin = StoreData ? StoreData->GetRandom(GetRandom()) : nullptr;
  if (!skin) {
    bt::Log::Warning("BotSelectSkin: no skin for bots in the catalogue; {} keeps its model", GetEntity().Name());
    return;
  }
  if (UFO_Logic* model = GetEntity().GetBehaviourInChildren<UFO_Logic>(true)) GetScene().Destroy(&model->GetEntity());
  // A skin whose template has no build function is looked up by the template's name instead.
  bt::Template look = skin->Template.build ? skin->Template : UFO_SkinModels::Find(skin->Template.name);
  GetScene().Instantiate(look, &GetEntity());
}
