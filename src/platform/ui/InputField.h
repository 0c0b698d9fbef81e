// A one-line text input. A press focuses it; typed text goes to the focused field (the UI
// service forwards the window's text input); Return, a press elsewhere or EndEdit() ends the
// editing and invokes OnEndEdit with the text.
//
//   auto* name = entity->AddBehaviour<bt::InputField>();
//   name->SetText("Player");
//   name->OnEndEdit.AddListener(this, [this](const std::string& t) { ChangeName(t); });
#pragma once

#include <string>

#include "platform/core/Action.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace bt {

class Text;

class InputField : public Selectable {
 public:
  BoundEvent<const std::string&> OnValueChanged;
  BoundEvent<const std::string&> OnEndEdit;

  const std::string& GetText() const { return m_text; }
  /// Sets the text (cut to CharacterLimit) without ending an edit. Bytes that are not valid
  /// UTF-8 are dropped, here and from typed text.
  void SetText(std::string text);
  /// [limit: >= 0, 0 = no limit; counted in UTF-8 code points]
  int CharacterLimit() const { return m_characterLimit; }
  void SetCharacterLimit(int limit) { m_characterLimit = limit < 0 ? 0 : limit; }
  /// The label that shows the text (kept in step with it), and the one shown while empty.
  Text* TextComponent() const { return m_textComponent.Get(); }
  void SetTextComponent(Text* t);
  Text* Placeholder() const { return m_placeholder.Get(); }
  void SetPlaceholder(Text* t) { m_placeholder = t; }

  bool IsFocused() const { return m_focused; }
  void Focus();
  /// Appends typed text (UTF-8) while focused.
  void TypeText(const std::string& utf8);
  /// Removes the last code point while focused.
  void Backspace();
  /// Ends the editing: unfocuses and invokes OnEndEdit once.
  void EndEdit();

  void OnPointerClick(Vector2 screen) override;
  void OnDisable() override;

  std::string TypeName() const override { return "InputField"; }

 private:
  void ShowText();

  std::string m_text;
  int m_characterLimit = 0;
  bool m_focused = false;
  Ref<Text> m_textComponent;
  Ref<Text> m_placeholder;
};

}  // namespace bt
