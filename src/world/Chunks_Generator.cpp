/*
 * Builds the town as soon as the behaviour is created. OnCreate has the database choose a map set,
 * and SpawnChunks takes both the layouts and the grid size from that choice, so the choice has to
 * come first. The finished town is then recorded in s_built, through which the static helpers find
 * its extent.
 */
#include "world/Chunks_Generator.h"

#include "data/ChunksDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "world/ChunkBuilder.h"
#include "world/MapInputs.h"
#include "world/TownData.h"

void Chunks_Generator::OnCreate() {
  ChunksDatabase* database = Database();
  if (!database || database->PlayerLevels.empty()) {
    bt::Log::Error("Chunks_Generator: no chunk database, the town stays empty");
    return;
  }
  MapChoice choice = _choice.value_or(MapChoice{MapInputs::PlayerLevel(), MapInputs::TryCountOnMap()});
  ChunksSet = database->GetChunksSet(choice.PlayerLevel, choice.TryCountOnMap, GetRandom());
  SpawnChunks();
}

void Chunks_Generator::SpawnChunks() {
  ChunksDatabase* database = Database();
  if (!database || database->PlayerLevels.empty()) return;
  std::vector<std::shared_ptr<const ChunkLayout>>& chunks = database->GetChunks(GetRandom());
  const ::ChunksSet& set = *database->ChosenSet();
  for (int c = 0; c < set.Columns; ++c) {
    for (int l = 0; l < set.Lines; ++l) {
      size_t index = static_cast<size_t>(c) * static_cast<size_t>(set.Lines) + static_cast<size_t>(l);
      if (index >= chunks.size() || !chunks[index]) continue;  // an empty cell
      GetScene().Instantiate(ChunkBuilder::MakeTemplate(chunks[index], _fittings), CellPosition(c, l),
                             bt::Quaternion::Identity(), &GetEntity());
    }
  }
  // The extent spans the whole grid, empty cells included: two columns give 144 units along x.
  m_extent = {static_cast<float>(set.Columns) * kPitch, 0.0f, static_cast<float>(set.Lines) * kPitch};
  s_built = this;
  MapInputs::BuildNavigation(GetEntity(), m_extent);
}

std::optional<std::pair<bt::Vector3, bt::Vector3>> Chunks_Generator::TownBounds() {
  Chunks_Generator* town = s_built.Get();
  if (!town) return std::nullopt;
  return std::make_pair(bt::Vector3::Zero(), town->m_extent);
}

bt::Vector3 Chunks_Generator::ClampToTown(bt::Vector3 p) {
  auto bounds = TownBounds();
  if (!bounds) return p;
  return {bt::Mathf::Clamp(p.x, bounds->first.x, bounds->second.x), p.y,
          bt::Mathf::Clamp(p.z, bounds->first.z, bounds->second.z)};
}

bt::Vector3 Chunks_Generator::SpawnPlace(bt::Vector3 p) {
  auto bounds = TownBounds();
  if (!bounds) return p;
  auto inside = [](float v, float low, float high) {
    // On a side shorter than 24 units the two limits would cross, so the middle is taken. On a
    // side of 144, 5 becomes 12 and 140 becomes 132.
    return high - low < 2 * kSpawnMargin ? (low + high) * 0.5f : bt::Mathf::Clamp(v, low + kSpawnMargin, high - kSpawnMargin);
  };
  return {inside(p.x, bounds->first.x, bounds->second.x), p.y, inside(p.z, bounds->first.z, bounds->second.z)};
}

ChunksDatabase* Chunks_Generator::Database() const { return _database ? _database : TownData::ChunksData(GetScene()); }
