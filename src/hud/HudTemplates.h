// The round's heads-up display, built in code: the leaderboard line and display templates and
// the HUD canvas with its game panel — round clock at the top middle, leaderboard at the top
// left, gems and kills at the top right with the active boosters' countdowns under them, and
// the round's start countdown above the middle. Sizes are canvas units of a 1080 x 1920
// reference that scales with the screen, so the layout fits a phone held upright and a wide
// window alike.
#pragma once

#include "platform/core/Scene.h"

namespace bt {
class Entity;
}

namespace HudTemplates {
/// One leaderboard line: plate, place, name and score.
bt::Template LeaderboardLine();
/// The leaderboard display: four lines and the gap, stacked from the top left.
bt::Template LeaderboardDisplay();
/// The HUD canvas "GameCanvas" with the game panel; returns the panel's entity.
bt::Entity* BuildGameHud(bt::Scene& scene);
/// Makes the game panel the UI root's `game` screen, so that the screen switches show and hide
/// it; false (and it keeps showing from the round's start) without a UI root.
bool RegisterGameScreen(bt::Entity& gamePanel);
}  // namespace HudTemplates
