/*
 * Polls the preference store on each update tick and shows the notice while Unkept returns
 * anything. Update counts unscaled time down to the next Save and then reads Unkept again, so a
 * write that succeeds hides the notice in the same tick.
 */
#include "ui/UI_ProgressNotice.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/AutoTranslate.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"

void UI_ProgressNotice::OnStart() {
  Show(!bt::Preferences::Store().Unkept().empty());
  RequestTicks(bt::kTickUpdate);
}

void UI_ProgressNotice::Update() {
  bt::PreferenceStore& store = bt::Preferences::Store();
  if (!store.Unkept().empty()) {
    m_untilRetry -= GetTime().UnscaledDeltaTime();
    if (m_untilRetry <= 0.0f) {
      m_untilRetry = kRetryInterval;
      store.Save();
    }
  } else {
    // Restores the full interval while nothing is pending, so a newly unsaved change waits 5 s for
    // its first retry instead of the rest of an old countdown.
    m_untilRetry = kRetryInterval;
  }
  Show(!store.Unkept().empty());
}

void UI_ProgressNotice::OnApplicationQuit() { bt::Preferences::Store().Save(); }

void UI_ProgressNotice::Show(bool shown) {
  // Update calls this every tick; an unchanged state leaves the alpha alone.
  if (shown == m_shown) return;
  m_shown = shown;
  if (_group) _group->SetAlpha(shown ? 1.0f : 0.0f);
}

UI_ProgressNotice* UI_ProgressNotice::Build(bt::Scene& scene) {
  ScreenBuilder ui(scene);
  bt::Entity* canvas = ui.Widgets().AddCanvas("ProgressNoticeCanvas", 41);
  // At the top edge, clear of the round's timer and the menu's buttons.
  bt::Entity* note = &ui.Plate(canvas, "ProgressNotice", {0.5f, 1.0f}, {0, -262}, {860, 80}, UIStyle::kBeam)->GetEntity();
  auto* group = note->AddBehaviour<bt::PanelGroup>();
  group->SetInteractable(false);
  group->SetBlocksInput(false);
  bt::Text* text = ui.Widgets().AddLabel(note, "Text", {0.5f, 0.5f}, {0, 0}, {820, 68}, kText, UIStyle::kSmallSize);
  text->SetColor(UIStyle::kBeamText);
  text->SetBestFit(true);
  text->SetBestFitRange(24, UIStyle::kSmallSize);
  text->GetEntity().AddBehaviour<AutoTranslate>();  // a change of language reaches it too
  // The behaviour sits on the canvas while the alpha it drives belongs to the note below it.
  auto* notice = canvas->AddBehaviour<UI_ProgressNotice>();
  notice->_group = group;
  return notice;
}
