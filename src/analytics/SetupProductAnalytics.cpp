/*
 * Switches SDK logging off before the start and starts the SDK only with a non-empty key; the
 * sample-key checks afterwards just log.
 */
#include "analytics/SetupProductAnalytics.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace TellvanePlatform::Examples {

void SetupProductAnalytics::OnStart() {
  bt::ProductAnalyticsSdk& sdk = GetEngine().Service<bt::Analytics>().ProductAnalytics();
  sdk.SetLogging(false);
  if (androidKey.empty()) {
    bt::Log::Error("Product analytics: the API key is empty; the SDK is not started");
    return;
  }
  sdk.Initialize(androidKey);
  if (!TEST_KEY.empty() && androidKey == TEST_KEY) bt::Log::Error("Product analytics: the API key is the SDK's sample key");
  // The emptiness test matters here: without it, two unset settings would compare equal and be
  // reported as a sample key.
  if (!TEST_KEY.empty() && otherPlatformKey == TEST_KEY)
    bt::Log::Error("Product analytics: the other platform's API key is the SDK's sample key");
}

}  // namespace TellvanePlatform::Examples
