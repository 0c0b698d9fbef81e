#include "ui/AutoTranslate.h"

#include "core/EventManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/Text.h"
#include "ui/Localization.h"

void AutoTranslate::OnStart() {
  Localize();
  if (!_needUpdate) return;
  if (auto* hub = EventManager::Instance()) {
    hub->OnUpdateUIAction.Subscribe(this, &AutoTranslate::Localize);
    m_subscribed = true;
  }
}

void AutoTranslate::OnDestroy() {
  if (!m_subscribed) return;
  // The hub may already be gone at shutdown, so it is looked up again.
  if (auto* hub = EventManager::Instance()) hub->OnUpdateUIAction.Unsubscribe(this, &AutoTranslate::Localize);
  m_subscribed = false;
}

void AutoTranslate::Localize() {
  auto* text = GetEntity().GetBehaviour<bt::Text>();
  if (!text) return;
  text->SetBestFit(true);  // translations differ in length; the label shrinks to fit
  // The English key is kept for a change of language; a text set since the last translation is
  // the new key.
  if (!m_translated || text->GetText() != m_shown) m_key = text->GetText();
  Show(*text, text->GetText());
}

void AutoTranslate::Relocalize() {
  auto* text = GetEntity().GetBehaviour<bt::Text>();
  if (!text || !m_translated) return Localize();
  if (text->GetText() != m_shown) m_key = text->GetText();
  Show(*text, m_key);
}

void AutoTranslate::Show(bt::Text& text, const std::string& key) {
  auto found = Localization::CurrentDictionary.find(key);
  m_shown = found != Localization::CurrentDictionary.end() ? found->second : key;
  text.SetText(m_shown);
  m_translated = true;
}
