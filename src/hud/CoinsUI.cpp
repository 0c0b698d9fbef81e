#include "hud/CoinsUI.h"

#include <string>

#include "core/CustomPrefs.h"
#include "core/Settings.h"
#include "platform/ui/Text.h"

CoinsUI::CoinsUI() { RequestTicks(bt::kTickUpdate); }

void CoinsUI::Update() {
  bt::Text* label = _coinsCountText.Get();
  if (!label) return;
  // The player state keeps the gems in the store; a scene without it reads the store itself.
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  label->SetText(std::to_string(settings ? settings->Gems() : Ravelin::CustomPrefs::Get(PrefKeys::Gems)));
}
