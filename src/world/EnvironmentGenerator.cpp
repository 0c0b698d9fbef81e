/*
 * Spawn places randomly drawn variants on the points below its entity, and EditorDestroy takes
 * them away again.
 */
#include "world/EnvironmentGenerator.h"

#include "data/EnvironmentDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "world/EnvironmentGenerator_Child.h"
#include "world/TownData.h"

void EnvironmentGenerator::Spawn() {
  const EnvironmentDatabase* database = environmentDatabase ? environmentDatabase : TownData::Environment(GetScene());
  if (!database) return;
  bt::Random& random = GetRandom();
  std::vector<bt::Entity*> points = GetEntity().Children();  // placing adds no direct children
  for (bt::Entity* point : points) {
    auto* child = point->GetBehaviour<EnvironmentGenerator_Child>();
    // Points that are skipped here or for lack of templates use no random numbers.
    if (!child) continue;
    const LevelEnvironment* environment = database->GetEnvironment(child->environmentType);
    if (!environment || environment->Templates.empty()) continue;
    // The variant is drawn before the chance, whether or not it is placed.
    const bt::Template& pick =
        environment->Templates[static_cast<size_t>(random.Range(0, static_cast<int>(environment->Templates.size())))];
    // The draw runs from 0 to 99 and equality passes: a chance of 30 accepts draws 0 to 30, and 99
    // or more accepts them all.
    int draw = random.Range(0, 100);
    if (child->SpawnChance >= static_cast<float>(draw) && pick.build)
      GetScene().Instantiate(pick, point->Position(), point->Rotation(), point);
  }
}

void EnvironmentGenerator::EditorDestroy() {
  // Spawn parents its variant to the point, so the point itself stays and can be filled again.
  for (bt::Entity* point : GetEntity().Children())
    if (point->ChildCount() > 0) GetScene().Destroy(point->Child(0));
}
