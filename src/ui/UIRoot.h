// The long-lived UI root "UI": a screen-space canvas above every screen, the animation state
// machine playing the authored screen graph (assets/anim/ui.json), the ScreenList, the
// UIManager, and the fade panel that covers the reloads between rounds (screen kFade). Made
// once; game scenes register their own screens in its ScreenList when they load.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bt {
class AnimatorGraph;
class Assets;
class Scene;
}  // namespace bt

class ScreenList;

namespace UIRoot {
/// Sorting order of the root canvas: above the screens of the game scene.
constexpr int kSortingOrder = 100;

/// Reads the screen graph, with its switch and fade states; nullptr with faults naming the
/// file and entry (a state naming a screen index outside the list is one).
std::shared_ptr<bt::AnimatorGraph> LoadGraph(const bt::Assets& assets, std::vector<std::string>& faults);
/// The root's ScreenList, making the root when there is none; nullptr (faults logged) when the
/// graph does not load.
ScreenList* Ensure(bt::Scene& scene);
}  // namespace UIRoot
