#include "world/TownScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/RenderSettings.h"
#include "world/TownData.h"
#include "world/TownLayers.h"

namespace TownScene {

bt::Entity* BuildTown(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice,
                      const ChunkFittings* fittings) {
  ChunksDatabase* chunks = TownData::ChunksData(engine.GetScene());
  if (!chunks) {
    bt::Log::Error("TownScene: no town data loaded, no town is built");
    return nullptr;
  }
  auto& look = engine.Service<bt::RenderSettings>();
  look.GroundColor = bt::Color::Hex(0x6f9e52);
  look.SunDirection = {0.35f, -1.0f, 0.5f};
  bt::Entity* map = engine.GetScene().CreateEntity("Map");
  auto* surface = map->AddBehaviour<bt::NavMeshSurface>();
  surface->SetObstacleLayers(bt::LayerMask::Of(TownLayers::Buildings));
  // Saucers' paths go round buildings and big props; what stands lower than a car roof
  // (people, cows, cars, benches) is passed over, so the moving town leaves no holes.
  surface->Settings().agentMaxClimb = 2.5f;
  surface->Settings().cellSize = 1.0f;
  map->AddBehaviour<Chunks_Generator>(chunks, choice, fittings);
  return map;
}

}  // namespace TownScene
