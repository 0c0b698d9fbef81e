// Builds the town of a round: chooses the map set, places its chunks on a grid of 72-unit
// cells starting at the world origin, then builds the navigation data over them once.
#pragma once

#include <optional>
#include <utility>

#include "data/ChunksSet.h"
#include "platform/core/Behaviour.h"

class ChunkFittings;
class ChunksDatabase;

class Chunks_Generator : public bt::Behaviour {
 public:
  /// Side of a grid cell [units: world units].
  static constexpr float kPitch = 72.0f;

  /// The map set of the map being played; kept until the next map is built.
  static inline ::ChunksSet ChunksSet{};

  /// The inputs of the set choice when not the game's own (tools, tests, benchmarks).
  struct MapChoice {
    int PlayerLevel = 0;
    int TryCountOnMap = 0;
  };

  /// `database` defaults to the town data's chunk database; `choice` to the player's level and
  /// the "TryCountOnMap" counter; `fittings` adds the boosters' parts to the chunks (none when
  /// null) and must outlive the town.
  explicit Chunks_Generator(ChunksDatabase* database = nullptr, std::optional<MapChoice> choice = std::nullopt,
                            const ChunkFittings* fittings = nullptr)
      : _database(database), _choice(choice), _fittings(fittings) {}

  void OnCreate() override;
  /// Instantiates the chosen set's chunks, cell i built from the i-th remaining layout, and
  /// builds the navigation data once all are placed.
  void SpawnChunks();

  /// The ground of the town being played: from the origin to the far corner of its grid (y 0);
  /// none while no town is built in the current scene.
  static std::optional<std::pair<bt::Vector3, bt::Vector3>> TownBounds();
  /// `p` moved onto the town's ground (horizontally); unchanged without a town.
  static bt::Vector3 ClampToTown(bt::Vector3 p);
  /// Distance a saucer is placed from the rim at a (re)spawn, so it starts with town on every
  /// side of it [units: world units].
  static constexpr float kSpawnMargin = 12.0f;
  /// `p` moved at least kSpawnMargin inside the rim (to the middle of a town narrower than two
  /// margins); unchanged without a town.
  static bt::Vector3 SpawnPlace(bt::Vector3 p);

  /// World position of the cell of column c and line l.
  static bt::Vector3 CellPosition(int column, int line) {
    return {static_cast<float>(column) * kPitch, 0.0f, static_cast<float>(line) * kPitch};
  }

 private:
  ChunksDatabase* Database() const;
  ChunksDatabase* _database;
  std::optional<MapChoice> _choice;
  const ChunkFittings* _fittings;
  bt::Vector3 m_extent;
  static inline bt::Ref<Chunks_Generator> s_built;
};
