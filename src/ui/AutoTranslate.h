// Swaps the English text of the text widget on its entity for the current language's, when
// first started and, with _needUpdate, again after every hub UI update. Texts that are not keys
// of the table stay as they are.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace bt {
class Text;
}

class AutoTranslate : public bt::Behaviour {
 public:
  /// Authored: translate again on every OnUpdateUIAction.
  bool _needUpdate = false;

  void OnStart() override;
  void OnDestroy() override;
  /// Translates the text widget's current text now.
  void Localize();
  /// Translates the English text it was given once more, after a change of language.
  void Relocalize();

 private:
  void Show(bt::Text& text, const std::string& key);
  bool m_subscribed = false;
  bool m_translated = false;
  std::string m_key, m_shown;
};
