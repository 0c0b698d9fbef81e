// The player's name field. The name is outside input: trimmed, at least kMinLength code
// points, at most kMaxLength (longer input is cut), shown as plain text (no markup); a name
// refused restores the stored one.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class ScreenBuilder;

namespace bt {
class Entity;
class InputField;
}  // namespace bt

class UIInputName : public bt::Behaviour {
 public:
  static constexpr int kMinLength = 2;
  static constexpr int kMaxLength = 16;

  bt::Ref<bt::InputField> inputField;

  void OnStart() override;
  void OnDestroy() override;
  /// Bound to the field's end of editing.
  void ChangeName();

  /// The stored "PlayerName", or the translation of "Player" when none is stored.
  static std::string StoredName();
  /// `text` trimmed of blanks and cut to kMaxLength code points; empty when shorter than
  /// kMinLength.
  static std::string CleanName(const std::string& text);

 private:
  void ShowName();
};

namespace UIInputNameTemplates {
/// A caption and the name field on `parent` at `position` (anchored to its top).
UIInputName* Build(ScreenBuilder& ui, bt::Entity* parent, bt::Vector2 position);
}  // namespace UIInputNameTemplates
