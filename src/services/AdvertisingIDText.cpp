#include "services/AdvertisingIDText.h"

#include "platform/core/Log.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Text.h"

std::string AdvertisingIDText::Describe(const std::optional<std::string>& id, const std::string& error) {
  // On the desktop the id is the install's own; tracking is possible exactly when there is one.
  return "Advertising ID: " + id.value_or("") + ", " + (id ? "True" : "False") + " " + error + "\n";
}

void AdvertisingIDText::OnStart() {
  // Without a data folder there is nowhere to keep the install's id: none is made.
  const std::optional<std::string> id = Folder.empty() ? std::nullopt : bt::DeviceFacts::AdvertisingId(Folder);
  const std::string error = id ? "" : "no advertising id for this data folder";
  if (AdvertisingIdentifierText) AdvertisingIdentifierText->SetText(Describe(id, error));
  bt::Log::Info("advertisingId {} {} {}", id.value_or(""), id ? "True" : "False", error);
}
