// Sharing the game: a text followed by the store link. On this desktop the share sheet is the
// clipboard; the store link itself opens with the desktop's URL opener.
#pragma once

#include <string>

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"

namespace TellvanePlatform::Examples {

class SetupShare : public bt::Behaviour {
 public:
  static SetupShare* Instance() { return _instance; }

  /// The short store links (setting "store_link").
  std::string android_short_store_link;
  std::string ios_short_store_link;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// Shares `text` + " \n" + " " + the store link (and the subject, when not empty); returns
  /// what was shared.
  std::string ShareText(const std::string& text, const std::string& subject);
  /// Raised after every share: true when the text reached the clipboard.
  bt::Action<bool> OnShared;
  /// Opens the store link.
  bool OpenStoreLink() const;

 private:
  static inline SetupShare* _instance = nullptr;
};

/// The test button of the share operation.
struct TestShare {
  static std::string Share();
};

}  // namespace TellvanePlatform::Examples
