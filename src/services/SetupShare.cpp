/*
 * Builds the text to share, copies it to the clipboard and announces the result through OnShared,
 * which the on-screen note listens to.
 */
#include "services/SetupShare.h"

#include "platform/core/Log.h"
#include "platform/device/Desktop.h"

namespace TellvanePlatform::Examples {

void SetupShare::OnCreate() { ClaimSlot(); }

void SetupShare::OnStart() {
  if (android_short_store_link.empty()) bt::Log::Error("No Android short store link");
}

void SetupShare::OnDestroy() { LeaveSlot(); }

std::string SetupShare::ShareText(const std::string& text, const std::string& subject) {
  std::string shared = subject.empty() ? "" : subject + "\n";
  shared += text + " \n" + " " + android_short_store_link;
  // Raised after a failed copy too, so listeners can report a missing clipboard; the text is
  // returned either way.
  OnShared.Raise(bt::CopyToClipboard(shared));
  return shared;
}

bool SetupShare::OpenStoreLink() const { return bt::OpenWebLink(android_short_store_link); }

std::string TestShare::Share() {
  SetupShare* share = SetupShare::Instance();
  return share ? share->ShareText("Text for share", "Share Subject") : "";
}

}  // namespace TellvanePlatform::Examples
