#include "progression/RevivePanelTemplate.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "progression/UI_RevivePanel.h"
#include "ui/AutoTranslate.h"

namespace RevivePanelTemplate {

namespace {

const bt::Color kOutline(0.0f, 0.0f, 0.0f, 0.85f);
const bt::Color kCard(0.08f, 0.10f, 0.18f, 0.94f);
const bt::Color kReviveGreen = bt::Color::Hex(0x34c759);
/// Countdown length [s of real time].
constexpr float kCountdown = 5.0f;

// Outlined and shown in the player's language (the English text is the key).
// A longer translation shrinks the label, down to half its size.
bt::Text* Outlined(bt::Text* label, float width, bool translate = true) {
  label->SetRichText(false);
  label->SetOutline(kOutline, width);
  label->SetBestFitRange(label->FontSize() / 2, label->FontSize());
  if (translate) label->GetEntity().AddBehaviour<AutoTranslate>();
  return label;
}

}  // namespace

// Built as a template so that the panel's fields are set before its creation binds the buttons
// and hides it.
bt::Template RevivePanel() {
  return {"RevivePanel", [](bt::Entity& root) {
            bt::WidgetBuilder ui(root.GetScene());
            auto* rect = root.AddBehaviour<bt::RectTransform>();
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
            // The dimmed screen takes every press while the offer is open: the round is paused
            // under it.
            root.AddBehaviour<bt::UIImage>()->SetColor(bt::Color(0.0f, 0.0f, 0.0f, 0.55f));
            root.AddBehaviour<bt::PanelGroup>();

            bt::UIImage* card = ui.AddImage(&root, "Card", {0.5f, 0.5f}, {0, 40}, {760, 820}, "icons/ui/rounded", kCard);
            bt::Entity* c = &card->GetEntity();
            Outlined(ui.AddLabel(c, "Title", {0.5f, 1}, {0, -90}, {700, 110}, "REVIVE", 84), 4.0f);

            // The ring empties as the seconds run out.
            ui.AddImage(c, "RingBack", {0.5f, 0.5f}, {0, 60}, {300, 300}, "icons/ui/circle", bt::Color(1, 1, 1, 0.15f));
            bt::UIImage* ring = ui.AddImage(c, "Ring", {0.5f, 0.5f}, {0, 60}, {300, 300}, "icons/ui/circle", kReviveGreen);
            ring->SetType(bt::ImageType::Filled);
            ring->SetFillMethod(bt::FillMethod::Radial360);
            ring->SetFillOrigin(2);
            ui.AddImage(c, "RingHole", {0.5f, 0.5f}, {0, 60}, {236, 236}, "icons/ui/circle", kCard);
            bt::Text* seconds =
                Outlined(ui.AddLabel(c, "Seconds", {0.5f, 0.5f}, {0, 60}, {236, 236}, "", 120), 4.0f, false);

            bt::Button* revive = ui.AddButton(c, "Revive", {0.5f, 0}, {0, 230}, {520, 130}, "icons/ui/rounded",
                                              "WATCH AD", kReviveGreen);
            if (bt::Entity* label = revive->GetEntity().FindChild("Label")) {
              auto* rect = label->GetBehaviour<bt::RectTransform>();
              rect->SetOffsetMin({120, 14});  // clear of the advertisement icon
              rect->SetOffsetMax({-24, -14});
              bt::Text* text = label->GetBehaviour<bt::Text>();
              text->SetFontSize(58);
              Outlined(text, 3.0f);
            }
            ui.AddImage(&revive->GetEntity(), "AdIcon", {0, 0.5f}, {64, 0}, {72, 72}, "icons/ui/ad", bt::Color::White())
                ->SetRaycastTarget(false);
            bt::Button* skip = ui.AddButton(c, "Skip", {0.5f, 0}, {0, 90}, {360, 90}, "", "NO THANKS",
                                            bt::Color(1, 1, 1, 0.0f));
            if (bt::Entity* label = skip->GetEntity().FindChild("Label")) {
              bt::Text* text = label->GetBehaviour<bt::Text>();
              text->SetFontSize(46);
              Outlined(text, 2.5f);
              text->SetColor(bt::Color(0.85f, 0.88f, 0.95f, 1.0f));
            }

            auto* offer = root.AddBehaviour<UI_RevivePanel>();
            offer->_reviveButton = revive;
            offer->_skipReviveButton = skip;
            offer->_timeIndicator = ring;
            offer->_timerText = seconds;
            offer->_timeToHidePanel = kCountdown;
          }};
}

UI_RevivePanel* BuildRevivePanel(bt::Scene& scene) {
  bt::WidgetBuilder ui(scene);
  bt::Entity* canvas = ui.AddCanvas("ReviveCanvas", 20);
  return scene.Instantiate(RevivePanel(), canvas)->GetBehaviour<UI_RevivePanel>();
}

}  // namespace RevivePanelTemplate
