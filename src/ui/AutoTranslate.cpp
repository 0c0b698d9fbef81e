/*
 * Translates a label in place by using the text it shows as the key into Localization's
 * dictionary.
 */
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
  // A direct lookup rather than Localization::Get, which would log an error for each text that is
  // not a key, including one translated earlier.
  auto found = Localization::CurrentDictionary.find(text->GetText());
  if (found != Localization::CurrentDictionary.end()) text->SetText(found->second);
}
