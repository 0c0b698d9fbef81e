// The test ground: a round already running on a flat patch of town with people, trees,
// cars, gems, boosters, houses and a few buildings, the player's saucer and a few rival
// saucers with simple minds. It stands in for the generated town as the game scene
// "GameScene" until the town is built, and sets up the long-lived pieces it needs (hub,
// progression manager with the saucer tuning and skins, sound, camera rig) when none exist.
#pragma once

namespace bt {
class Engine;
}

namespace UFO_SliceScene {
constexpr const char* kSceneName = "GameScene";
/// Length of a round on the test ground [units: s].
constexpr float kRoundTime = 90.0f;
constexpr int kBots = 4;

/// Creates the missing long-lived pieces, registers the scene and loads it now. False (with
/// the data faults logged) when the saucer's data does not load.
bool Boot(bt::Engine& engine);
}  // namespace UFO_SliceScene
