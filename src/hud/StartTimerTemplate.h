// The round's start countdown as the HUD shows it: three lamps beside a large number, low in
// the middle of the screen, made inactive; the game panel switches it on as the round
// starts, and its state machine (assets/anim/countdown.json) pops each number and fades the
// display out after "GO!".
#pragma once

namespace bt {
class Entity;
}
class GamePanel;

namespace StartTimerTemplate {
/// Seconds of the countdown's count: 3.5 shows 3, 2, 1 and "GO!" at 1.3 counts per second.
constexpr float kTimeForStart = 3.5f;

/// Builds the countdown under `panel` (the HUD's game panel, which `gamePanel` drives) and
/// returns its root entity, inactive.
bt::Entity* Build(bt::Entity& panel, GamePanel& gamePanel);
}  // namespace StartTimerTemplate
