// The revive offer's panel, built in code: a dimmed screen with a card — title, a ring that
// empties with the countdown around the seconds left, the revive button (an advertisement)
// and a plain skip button.
#pragma once

#include "platform/core/Scene.h"

class UI_RevivePanel;

namespace RevivePanelTemplate {
/// The panel: full size under a canvas, with its UI_RevivePanel.
bt::Template RevivePanel();
/// The canvas "ReviveCanvas" with its panel, hidden until an offer opens.
UI_RevivePanel* BuildRevivePanel(bt::Scene& scene);
}  // namespace RevivePanelTemplate
