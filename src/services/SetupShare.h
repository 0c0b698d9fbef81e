// Sharing the game: a text followed by the store link. On this desktop the share sheet is the
// clipboard; the store link itself opens with the desktop's URL opener.
#pragma once

#include <string>

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "ui/ShareSheet.h"

namespace TellvanePlatform::Examples {

class SetupShare : public ShareSheet {
 public:
  /// The run's sharing service when it is this one.
  static SetupShare* Instance() { return dynamic_cast<SetupShare*>(ShareSheet::Instance()); }

  /// The short store links (setting "store_link").
  std::string android_short_store_link;
  std::string ios_short_store_link;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// Shares `text` + " \n" + " " + the store link (and the subject, when not empty); returns
  /// what was shared.
  std::string ShareText(const std::string& text, const std::string& subject) override;
  /// Raised after every share: true when the text reached the clipboard.
  bt::Action<bool> OnShared;
  /// Opens the store link.
  bool OpenStoreLink() const override;
};

/// The test button of the share operation.
struct TestShare {
  static std::string Share();
};

}  // namespace TellvanePlatform::Examples
