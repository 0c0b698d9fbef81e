// The analytics service of the platform: holds the product-analytics, metrics and attribution
// adapters, and answers the internet reachability the reports carry. A run installs the desktop
// adapters at boot; tests install recording ones. Until then events go nowhere, and the metrics
// instance is missing (as an SDK that is not configured reports it).
#pragma once

#include <memory>

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/core/Engine.h"

namespace bt {

class Analytics : public EngineService {
 public:
  explicit Analytics(Engine& engine);
  ~Analytics() override;

  /// The service of the running engine, or nullptr when there is none (static reporters
  /// reach the SDKs through it, as an SDK's own static instance would be reached).
  static Analytics* Active() { return s_active; }

  void UseProductAnalytics(std::unique_ptr<ProductAnalyticsSdk> sdk);
  /// nullptr: no metrics instance.
  void UseMetrics(std::unique_ptr<MetricsSdk> sdk);
  void UseAttribution(std::unique_ptr<AttributionSdk> sdk);

  ProductAnalyticsSdk& ProductAnalytics() { return *m_product; }
  /// nullptr when no metrics SDK is installed.
  MetricsSdk* Metrics() { return m_metrics.get(); }
  AttributionSdk& Attribution() { return *m_attribution; }

  /// Whether the device reports any internet reachability (the engine's Reachability).
  bool IsInternetReachable();

 private:
  std::unique_ptr<ProductAnalyticsSdk> m_product;
  std::unique_ptr<MetricsSdk> m_metrics;
  std::unique_ptr<AttributionSdk> m_attribution;
  static inline Analytics* s_active = nullptr;
};

}  // namespace bt
