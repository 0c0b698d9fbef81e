// The autoplay's choices over the main menu: collect finished missions and the all-missions
// reward in the missions window, and play the tournament once it is unlocked (claim what a
// series earned, reset a finished one for a rewarded video when one is ready).
#pragma once

class MenuPanel;

namespace bt {
class Button;
class Scene;
}  // namespace bt

namespace UIAutoplayWindows {
/// The button a player would press next in or for an open window; null to go on with play.
bt::Button* Wanted(MenuPanel& menu, bt::Scene& scene);
}  // namespace UIAutoplayWindows
