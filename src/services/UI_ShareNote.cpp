/*
 * Shows a short note when something has been shared and fades it out again. The sharing service's
 * event calls Show, which sets the text, full opacity and the countdown m_left; Update runs that
 * down and turns it into opacity. The service must exist when OnStart runs, since that is the only
 * place the note subscribes.
 */
#include "services/UI_ShareNote.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/core/Scene.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "data/DeviceServiceTexts.h"
#include "services/SetupShare.h"
#include "ui/Localization.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"

using TellvanePlatform::Examples::SetupShare;

void UI_ShareNote::OnStart() {
  SetAlpha(0.0f);
  RequestTicks(bt::kTickUpdate);
  if (SetupShare* share = SetupShare::Instance()) {
    share->OnShared.Subscribe(this, &UI_ShareNote::Show);
    m_subscribed = true;
  }
}

void UI_ShareNote::OnDestroy() {
  if (!m_subscribed) return;
  if (SetupShare* share = SetupShare::Instance()) share->OnShared.Unsubscribe(this, &UI_ShareNote::Show);
}

void UI_ShareNote::Show(bool copied) {
  if (_text) _text->SetText(Localization::Get(copied ? DeviceServiceTexts::kCopied : DeviceServiceTexts::kNoClipboard));
  // 1.6 + 0.4 = 2 s in all; another share while the note is up starts the count again.
  m_left = kShowTime + kFadeTime;
  SetAlpha(1.0f);
}

void UI_ShareNote::Update() {
  if (m_left <= 0.0f) return;
  // Unscaled time, so the note also fades while game time is stopped.
  m_left -= GetTime().UnscaledDeltaTime();
  // With 1 s left, 1 / 0.4 = 2.5 is clamped to full opacity; with 0.2 s left it is 0.5.
  SetAlpha(std::clamp(m_left / kFadeTime, 0.0f, 1.0f));
}

void UI_ShareNote::SetAlpha(float alpha) {
  if (_group) _group->SetAlpha(alpha);
}

UI_ShareNote* UI_ShareNote::Build(bt::Scene& scene) {
  ScreenBuilder ui(scene);
  // Above the screens and their dialogs; the note never takes a press.
  bt::Entity* canvas = ui.Widgets().AddCanvas("ShareNoteCanvas", 40);
  bt::Entity* note = &ui.Plate(canvas, "ShareNote", {0.5f, 0.5f}, {0, 180}, {720, 120}, UIStyle::kBeam)->GetEntity();
  auto* group = note->AddBehaviour<bt::PanelGroup>();
  group->SetInteractable(false);
  group->SetBlocksInput(false);
  bt::Text* text = ui.Widgets().AddLabel(note, "Text", {0.5f, 0.5f}, {0, 0}, {680, 100}, "", UIStyle::kLabelSize);
  text->SetColor(UIStyle::kBeamText);
  text->SetBestFit(true);
  text->SetBestFitRange(24, UIStyle::kLabelSize);
  auto* shown = canvas->AddBehaviour<UI_ShareNote>();
  shown->_group = group;
  shown->_text = text;
  return shown;
}
