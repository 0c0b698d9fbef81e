#include "platform/ui/InputField.h"

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace bt {

namespace {
// Bytes after the first of a code point have the form 10xxxxxx, so counting the others counts code
// points.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `s` without the bytes that are not valid UTF-8: what the field holds is always whole code points.
std::string ValidUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t length = Utf8SequenceAt(s, i);
    if (length == 0) {
      ++i;
      continue;
    }
    out.append(s, i, length);
    i += length;
  }
  return out;
}

// Code points of valid UTF-8.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// The first `limit` code points of valid UTF-8 `s`.
std::string CutToCodePoints(const std::string& s, size_t limit) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuation(s[i])) {
      // Cuts before the first byte that is too many: "aéb" with limit 2 keeps 3 bytes.
      if (count == limit) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}
}  // namespace

void InputField::SetText(std::string text) {
  text = ValidUtf8(text);
  if (m_characterLimit > 0) text = CutToCodePoints(text, static_cast<size_t>(m_characterLimit));
  if (text == m_text) return;
  m_text = std::move(text);
  ShowText();
  OnValueChanged.Invoke(m_text);
}

void InputField::SetTextComponent(Text* t) {
  m_textComponent = t;
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = m_textComponent.Get()) {
    t->SetRichText(false);  // typed text is shown as typed
    t->SetText(m_text);
  }
  if (Text* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::Focus() {
  if (m_focused || !IsInteractable()) return;
  m_focused = true;
  GetEngine().Service<UISystem>().SetFocusedField(this);
}

void InputField::TypeText(const std::string& utf8) {
  if (!m_focused) return;
  std::string next = m_text + ValidUtf8(utf8);  // bytes that are no UTF-8 are refused here
  if (m_characterLimit > 0 && CodePoints(next) > static_cast<size_t>(m_characterLimit)) {
    next = CutToCodePoints(next, static_cast<size_t>(m_characterLimit));
  }
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (!m_focused || m_text.empty()) return;
  size_t end = m_text.size() - 1;
  while (end > 0 && IsContinuation(m_text[end])) --end;
  SetText(m_text.substr(0, end));
}

void InputField::EndEdit() {
  if (!m_focused) return;
  // Cleared first, so that a nested EndEdit returns at once and OnEndEdit is invoked once per
  // edit.
  m_focused = false;
  UISystem& ui = GetEngine().Service<UISystem>();
  if (ui.FocusedField() == this) ui.SetFocusedField(nullptr);
  OnEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(Vector2 /*screen*/) { Focus(); }

void InputField::OnDisable() { EndEdit(); }

}  // namespace bt
