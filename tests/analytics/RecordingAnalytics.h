// Analytics services that record what reaches them: the product-analytics and metrics events
// (name and parameters), user properties, metrics flushes and the attribution start.
// Install() puts them into an engine and returns the shared record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/net/Reachability.h"

struct AnalyticsRecord {
  struct Event {
    std::string name;
    bt::AnalyticsParams params;
  };
  std::vector<Event> product;
  std::vector<Event> metrics;
  bt::AnalyticsParams userProperties;
  int flushes = 0;
  std::string productKey;
  bool productLogging = true;
  std::vector<std::string> attribution;  // "key ...", "app ...", "init ... ..."

  /// The last event of that name sent to the product-analytics service, or nullptr.
  const Event* Last(const std::string& name) const { return LastIn(product, name); }
  const Event* LastMetric(const std::string& name) const { return LastIn(metrics, name); }
  int CountOf(const std::string& name) const {
    int n = 0;
    for (const Event& e : product) n += e.name == name;
    return n;
  }
  static bt::AnalyticsValue Param(const Event& e, const std::string& key) {
    for (const auto& [k, v] : e.params)
      if (k == key) return v;
    return std::string("<missing>");
  }
  static const Event* LastIn(const std::vector<Event>& events, const std::string& name) {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
};

class RecordingProductAnalytics : public bt::ProductAnalyticsSdk {
 public:
  explicit RecordingProductAnalytics(std::shared_ptr<AnalyticsRecord> r) : m_record(std::move(r)) {}
  void SetLogging(bool enabled) override { m_record->productLogging = enabled; }
  void Initialize(const std::string& apiKey) override { m_record->productKey = apiKey; }
  void LogEvent(const std::string& name) override { m_record->product.push_back({name, {}}); }
  void LogEvent(const std::string& name, const bt::AnalyticsParams& p) override {
    m_record->product.push_back({name, p});
  }
  void SetUserProperty(const std::string& name, const bt::AnalyticsValue& value) override {
    m_record->userProperties.emplace_back(name, value);
  }

 private:
  std::shared_ptr<AnalyticsRecord> m_record;
};

class RecordingMetrics : public bt::MetricsSdk {
 public:
  explicit RecordingMetrics(std::shared_ptr<AnalyticsRecord> r) : m_record(std::move(r)) {}
  void ReportEvent(const std::string& name) override { m_record->metrics.push_back({name, {}}); }
  void ReportEvent(const std::string& name, const bt::AnalyticsParams& p) override {
    m_record->metrics.push_back({name, p});
  }
  void SendEventsBuffer() override { ++m_record->flushes; }

 private:
  std::shared_ptr<AnalyticsRecord> m_record;
};

class RecordingAttribution : public bt::AttributionSdk {
 public:
  explicit RecordingAttribution(std::shared_ptr<AnalyticsRecord> r) : m_record(std::move(r)) {}
  void SetDeveloperKey(const std::string& key) override { m_record->attribution.push_back("key " + key); }
  void SetAppId(const std::string& id) override { m_record->attribution.push_back("app " + id); }
  void Init(const std::string& key, const std::string& object) override {
    m_record->attribution.push_back("init " + key + " " + object);
  }

 private:
  std::shared_ptr<AnalyticsRecord> m_record;
};

/// Installs recording services into the engine's analytics (with a metrics instance unless
/// `withMetrics` is false), makes the internet reachable, and returns their record.
inline std::shared_ptr<AnalyticsRecord> InstallRecordingAnalytics(bt::Engine& engine, bool withMetrics = true) {
  auto record = std::make_shared<AnalyticsRecord>();
  bt::Analytics& analytics = engine.Service<bt::Analytics>();
  analytics.UseProductAnalytics(std::make_unique<RecordingProductAnalytics>(record));
  analytics.UseMetrics(withMetrics ? std::make_unique<RecordingMetrics>(record) : nullptr);
  analytics.UseAttribution(std::make_unique<RecordingAttribution>(record));
  engine.Service<bt::Reachability>().SetOverride(true);
  return record;
}
