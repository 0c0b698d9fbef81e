/*
 * Lets the player type a name, cleans it and stores it, and keeps the field in step with the
 * stored name. The end of an edit runs ChangeName, which saves and raises OnPlayerNameChange;
 * ShowName answers that event, also when other code raises it. This code stores nothing until a
 * valid name is entered, and while none is stored StoredName gives the translated default.
 */
#include "ui/UIInputName.h"

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/Localization.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"

using Ravelin::CustomPrefs;

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string UIInputName::StoredName() {
  if (CustomPrefs::Has(PrefKeys::PlayerName)) return CustomPrefs::Get(PrefKeys::PlayerName);
  return Localization::Get("Player");
}

// Returns the trimmed and shortened name, or an empty string when fewer than kMinLength code
// points remain, which ChangeName takes as a refusal.
std::string UIInputName::CleanName(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && IsBlank(static_cast<unsigned char>(text[end - 1]))) --end;
  std::string name = text.substr(begin, end - begin);
  // Count and cut by code points: a byte cut could split a letter.
  int points = 0;
  size_t cut = name.size();
  for (size_t i = 0; i < name.size(); ++i) {
    // UTF-8 continuation bytes have 10 as their top bits and start no letter: in the two bytes C3
    // A9 only C3 counts. The cut therefore falls on the first byte of a code point.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
    if (points == kMaxLength) {
      cut = i;
      break;
    }
    ++points;
  }
  // Shortening can leave a blank at the new end, so the end is trimmed again and the code points
  // recounted before the minimum is tested.
  name.resize(cut);
  while (!name.empty() && IsBlank(static_cast<unsigned char>(name.back()))) name.pop_back();
  int kept = 0;
  for (unsigned char c : name)
    if ((c & 0xC0) != 0x80) ++kept;
  return kept < kMinLength ? std::string() : name;
}

void UIInputName::OnStart() {
  if (!inputField) return;
  inputField->SetCharacterLimit(kMaxLength + 8);  // room for blanks that trimming removes
  inputField->SetText(StoredName());
  if (bt::Text* shown = inputField->TextComponent()) shown->SetRichText(false);
  inputField->OnEndEdit.AddListener(this, [this](const std::string&) { ChangeName(); });
  // Until a name is chosen the field shows the default name in the language in use.
  if (EventManager* hub = EventManager::Instance()) hub->OnPlayerNameChange.Subscribe(this, &UIInputName::ShowName);
}

void UIInputName::OnDestroy() {
  if (EventManager* hub = EventManager::Instance()) hub->OnPlayerNameChange.Unsubscribe(this, &UIInputName::ShowName);
}

void UIInputName::ShowName() {
  // A field being typed in is left alone, so the event does not overwrite unfinished text.
  if (inputField && !inputField->IsFocused()) inputField->SetText(StoredName());
}

void UIInputName::ChangeName() {
  if (!inputField) return;
  std::string name = CleanName(inputField->GetText());
  if (name.empty()) {
    // A refused name puts the stored one back and raises nothing.
    inputField->SetText(StoredName());
    return;
  }
  inputField->SetText(name);
  // Stored before the event is raised, because ShowName reads the name from the preferences.
  CustomPrefs::Set(PrefKeys::PlayerName, name);
  if (EventManager* hub = EventManager::Instance()) hub->OnPlayerNameChange.Raise();
}

namespace UIInputNameTemplates {

UIInputName* Build(ScreenBuilder& ui, bt::Entity* parent, bt::Vector2 position) {
  bt::WidgetBuilder& w = ui.Widgets();
  bt::Entity* row = w.AddRect(parent, "PlayerName", {0.5f, 1}, position, {760, 110});
  ui.Label(row, "Caption", {0, 0.5f}, {140, 0}, {260, 90}, "Your name", 44, UIStyle::kMuted, bt::TextAnchor::MiddleLeft);
  bt::UIImage* box = w.AddImage(row, "Field", {1, 0.5f}, {-230, 0}, {460, 96}, UIStyle::kRounded, UIStyle::kBarBack);
  auto* field = box->GetEntity().AddBehaviour<bt::InputField>();
  field->SetTargetGraphic(box);
  bt::Text* text = w.AddLabel(&box->GetEntity(), "Text", {0.5f, 0.5f}, {0, 0}, {420, 80}, "", 48);
  text->SetColor(UIStyle::kText);
  // A name shows as typed, tags included.
  text->SetRichText(false);
  field->SetTextComponent(text);
  auto* name = row->AddBehaviour<UIInputName>();
  name->inputField = field;
  return name;
}

}  // namespace UIInputNameTemplates
