/*
 * Takes the attribution service from the engine's analytics service, which must therefore be
 * installed before this behaviour starts.
 */
#include "analytics/AttributionInit.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

void AttributionInit::OnStart() {
  bt::AttributionSdk& sdk = GetEngine().Service<bt::Analytics>().Attribution();
  sdk.SetDeveloperKey(key);
  sdk.SetAppId(appId);
  sdk.Init(key, GetEntity().Name());
}
