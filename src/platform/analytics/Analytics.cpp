/*
 * Holds the analytics adapters and falls back to do-nothing ones, so a caller can report events
 * before real SDKs are installed.
 */
#include "platform/analytics/Analytics.h"

#include <utility>

#include "platform/net/Reachability.h"

namespace bt {

namespace {

class NoProductAnalytics : public ProductAnalyticsSdk {
 public:
  void SetLogging(bool) override {}
  void Initialize(const std::string&) override {}
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const AnalyticsParams&) override {}
  void SetUserProperty(const std::string&, const AnalyticsValue&) override {}
};

class NoAttribution : public AttributionSdk {
 public:
  void SetDeveloperKey(const std::string&) override {}
  void SetAppId(const std::string&) override {}
  void Init(const std::string&, const std::string&) override {}
};

}  // namespace

Analytics::Analytics(Engine& engine)
    : EngineService(engine),
      m_product(std::make_unique<NoProductAnalytics>()),
      m_attribution(std::make_unique<NoAttribution>()) {
  s_active = this;
}

Analytics::~Analytics() {
  // Clears the pointer only if it is still this instance's: when a second service was constructed
  // before this one is destroyed, the newer one stays active.
  if (s_active == this) s_active = nullptr;
}

void Analytics::UseProductAnalytics(std::unique_ptr<ProductAnalyticsSdk> sdk) {
  // A null adapter becomes the do-nothing one, because ProductAnalytics() dereferences m_product
  // unchecked. The old adapter is destroyed here, so references obtained from it end with this
  // call.
  m_product = sdk ? std::move(sdk) : std::make_unique<NoProductAnalytics>();
}

bool Analytics::IsInternetReachable() { return GetEngine().Service<Reachability>().IsInternetReachable(); }

void Analytics::UseMetrics(std::unique_ptr<MetricsSdk> sdk) { m_metrics = std::move(sdk); }

void Analytics::UseAttribution(std::unique_ptr<AttributionSdk> sdk) {
  m_attribution = sdk ? std::move(sdk) : std::make_unique<NoAttribution>();
}

}  // namespace bt
