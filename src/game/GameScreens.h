// The screens of the game scene, registered in the UI root's ScreenList at their indices: the
// menu, settings, the round's panel slot (screen kGame, which the round HUD fills) and the
// round-end screen. Screens of later windows (shop, chest room) register themselves when
// their scene part exists; until then those screens are absent and the menu hides their
// buttons.
#pragma once

namespace bt {
class Entity;
class Scene;
}  // namespace bt

namespace GameScreens {
/// Sorting order of the game scene's screens: above the HUD's own canvases, below the root.
constexpr int kSortingOrder = 20;

/// Builds and registers the screens; false when there is no UI root.
bool Build(bt::Scene& scene);
}  // namespace GameScreens
