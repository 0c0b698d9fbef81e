/*
 * Looks the dialog up in its own scene at each call, so no reference to it is kept between scenes.
 */
#include "services/ShowRatebox.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "ui/UI_RateUs.h"

bool ShowRatebox::Show() {
  UI_RateUs* dialog = GetScene().FindObjectOfType<UI_RateUs>();
  if (!dialog) {
    bt::Log::Warning("ShowRatebox: this scene has no rating dialog");
    return false;
  }
  dialog->Show();
  return true;
}
