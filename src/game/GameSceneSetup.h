// The long-lived pieces every game scene needs before it loads: the hub, the progression
// manager with the data roster, the sound manager (and the UI's tap vibration) and the camera
// rig. Each is made only when none exists yet, so a scene can be booted again without doubling
// them. Also the round controller each game scene builds.
#pragma once

class DataFaults;
class GameManager;

namespace Orbitra {
class Settings;
}
namespace bt {
class Assets;
class Engine;
class Entity;
class Scene;
}  // namespace bt

namespace GameSceneSetup {
/// A new entity that outlives scene changes.
bt::Entity* Persistent(bt::Scene& scene, const char* name);
/// The hub and the progression manager; returns the manager.
GameManager& EnsureManagers(bt::Scene& scene);
/// Loads the data roster into the manager where it lacks assets (the boot of the game has
/// loaded it whole; a scene booted alone loads it here), sets a newly loaded shop catalogue's
/// base values, and binds the skins' models and the boosters' templates; false, with faults
/// added (not logged), when an asset a round needs is missing.
bool EnsureData(const bt::Assets& assets, GameManager& manager, DataFaults& faults);
/// Writes each fault as an error to the log.
void LogFaults(const DataFaults& faults);
/// The sound manager with the UI's tap vibration, and the camera rig, whose main camera sees
/// as far as `farClip` [units: world units].
void EnsureSoundAndCamera(bt::Scene& scene, float farClip);
/// Seeds the game's generator for the round about to be built from the run's seed and the
/// rounds started so far ("LevelStarts"): the n-th round of a player draws the same town and
/// rivals whether it is the n-th round of one run or the only round of the n-th run. The first
/// round keeps the run's seed itself.
void SeedRound(bt::Engine& engine);
/// The player's state ("Settings", on the manager's skin catalogue) of this scene, unless one
/// exists already; made before anything of the round reads it.
Orbitra::Settings& AddPlayerState(bt::Scene& scene, GameManager& manager);
/// The player's state, then the round controller "GameController" with the manager's shop
/// catalogue, a players' spawner, the live leaderboard and the name tags; the scene adds what
/// starts its round.
bt::Entity& AddRoundController(bt::Scene& scene, GameManager& manager);
}  // namespace GameSceneSetup
