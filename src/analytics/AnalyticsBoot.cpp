/*
 * Installs the desktop services, hands over the package facts, then builds the persistent entity
 * whose behaviours start in the order they are added. The starters' keys are filled in after
 * AddBehaviour returns, so this relies on OnStart running later than that.
 */
#include "analytics/AnalyticsBoot.h"

#include "analytics/AnaliticsManager.h"
#include "analytics/AttributionInit.h"
#include "analytics/Facebook.h"
#include "analytics/SetupProductAnalytics.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/config/Config.h"
#include "platform/config/GameVersion.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace AnalyticsBoot {

void Create(bt::Engine& engine, const bt::Config& config, const std::string& dataDir) {
  // Makes a repeated call harmless while a manager exists: no second entity is built and the
  // services aren't installed again.
  if (AnaliticsManager::instance()) return;
  bt::InstallDesktopAnalytics(engine, config, dataDir);
  // Must precede the first use of the provider, which keeps the facts it was created with.
  Lumet::Facebook::Configure({config.Get("app_id"), config.Get("app_version_code"), bt::GameVersion(), dataDir});
  bt::Scene& scene = engine.GetScene();
  bt::Entity* entity = scene.CreateEntity("AnaliticsManager");
  scene.MarkPersistent(entity);
  // The starters come first: their OnStart runs before the manager's "app_start".
  auto* product = entity->AddBehaviour<TellvanePlatform::Examples::SetupProductAnalytics>();
  product->androidKey = config.Get("analytics_key");
  product->otherPlatformKey = config.Get("analytics_key_other");
  product->TEST_KEY = config.Get("analytics_test_key");
  auto* attribution = entity->AddBehaviour<AttributionInit>();
  attribution->key = config.Get("attribution_dev_key");
  attribution->appId = config.Get("app_id");
  entity->AddBehaviour<AnaliticsManager>();
}

}  // namespace AnalyticsBoot
