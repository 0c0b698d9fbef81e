// Checks a laid-out screen as a player sees it: every drawn text's extent lies inside its own
// widget's rectangle and inside the screen's safe area, no two texts of one panel run into each
// other, every label on a button keeps the padding the button builder gives its labels, and no
// two widgets a press can reach overlap. Each fault names the widget (its entity path) and what is wrong.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bt {
class UISystem;
}

namespace layoutcheck {

struct Fault {
  std::string widget;
  std::string what;
};

/// `safeInset`: the margin of the screen no text may enter [pixels]; `texts` (when given)
/// receives how many drawn texts were looked at.
std::vector<Fault> Check(const bt::UISystem& ui, bt::Vector2 screen, float safeInset, int* texts = nullptr);

/// "screen / language / WxH: widget: what", one line per fault.
std::string Report(const std::vector<Fault>& faults, const std::string& where);

}  // namespace layoutcheck
