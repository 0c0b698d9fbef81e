// Where the respawn points of a map register as their chunks are built: the round's saucer
// spawner (bots/SpawnPlayers), on the round controller's entity, implements it.
#pragma once

namespace bt {
class Entity;
}

class RespawnRegistry {
 public:
  /// Called by a respawn point as it is created.
  virtual void RegisterRespawn(bt::Entity& point) = 0;

 protected:
  ~RespawnRegistry() = default;
};
