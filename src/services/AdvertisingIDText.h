// The debug panel's label of the advertising identifier: asked for once when it starts, shown
// as "Advertising ID: <id>, <tracking> <error>" and logged.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Text;
}

class AdvertisingIDText : public bt::Behaviour {
 public:
  /// The folder that keeps the install's advertising id (the player's data folder); set at boot.
  static inline std::string Folder;

  bt::Ref<bt::Text> AdvertisingIdentifierText;

  void OnStart() override;
  /// The label's text for an answer: the id (or none) and the error text.
  static std::string Describe(const std::optional<std::string>& id, const std::string& error);
};
