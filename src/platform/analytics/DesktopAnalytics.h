// The desktop's analytics services. Product analytics appends one JSON object per event to a
// file (analytics.jsonl in the data folder): {"time", "name", "parameters", "user_properties"}.
// Metrics are spooled to a file of JSON lines, capped (the newest events beyond the cap are
// dropped and counted); when a collector URL is set, a flush posts the spool there in the
// background in batches and removes what the collector accepted. Attribution is only started.
// No key or identifier of the settings is ever written to a log.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsSdk.h"

namespace bt {

class Config;
class Engine;

/// One event as a JSON object: {"time": UTC ISO-8601, "name", "parameters": {...}}.
std::string AnalyticsEventJson(const std::string& name, const AnalyticsParams& parameters);

class JsonLinesProductAnalytics : public ProductAnalyticsSdk {
 public:
  /// The file is rotated once an event would take it past this size: it becomes PATH.1
  /// (replacing the older one), so the events kept never take more than twice this [bytes].
  static constexpr size_t kRotateBytes = 5u << 20;

  explicit JsonLinesProductAnalytics(std::string path, size_t rotateBytes = kRotateBytes)
      : m_path(std::move(path)), m_rotateBytes(rotateBytes) {}

  void SetLogging(bool enabled) override { m_logging = enabled; }
  void Initialize(const std::string& apiKey) override;
  void LogEvent(const std::string& name) override { LogEvent(name, {}); }
  void LogEvent(const std::string& name, const AnalyticsParams& properties) override;
  void SetUserProperty(const std::string& name, const AnalyticsValue& value) override;

  bool Initialized() const { return m_initialized; }
  const std::string& Path() const { return m_path; }

 private:
  void RotateIfFull(size_t adding);

  std::string m_path;
  size_t m_rotateBytes;
  AnalyticsParams m_userProperties;
  bool m_logging = true;
  bool m_initialized = false;
  bool m_writeFailed = false;  // reported once
};

class SpoolingMetrics : public MetricsSdk {
 public:
  static constexpr size_t kDefaultCap = 10000;
  /// Events in one post to the collector.
  static constexpr size_t kBatch = 500;

  /// `collectorUrl` empty: spool only. An existing spool file is taken up again.
  SpoolingMetrics(Engine& engine, std::string spoolPath, std::string collectorUrl, size_t cap = kDefaultCap);

  void ReportEvent(const std::string& name) override { ReportEvent(name, {}); }
  void ReportEvent(const std::string& name, const AnalyticsParams& parameters) override;
  void SendEventsBuffer() override;

  size_t Spooled() const { return m_spooled; }
  /// Events dropped because the spool was full, since the last accepted post.
  size_t Dropped() const { return m_dropped; }
  bool Posting() const { return m_posting; }

 private:
  void Accepted(size_t events);
  void SaveDropped() const;

  Engine* m_engine;
  std::string m_path;
  std::string m_collectorUrl;
  size_t m_cap;
  size_t m_spooled = 0;
  size_t m_dropped = 0;
  bool m_posting = false;
  bool m_warned = false;  // the post failure is reported once until one succeeds
  std::shared_ptr<char> m_alive = std::make_shared<char>();  // a late completion checks it
};

class LoggedAttribution : public AttributionSdk {
 public:
  void SetDeveloperKey(const std::string& key) override { m_keySet = !key.empty(); }
  void SetAppId(const std::string& appId) override { m_appId = appId; }
  void Init(const std::string& developerKey, const std::string& callbackObject) override;

  bool Started() const { return m_started; }

 private:
  bool m_keySet = false;
  bool m_started = false;
  std::string m_appId;
};

/// Installs the three desktop services into the engine's analytics: events to
/// `dataDir`/analytics.jsonl, metrics spooled to `dataDir`/metrics_spool.jsonl and posted to
/// the setting "metrics_collector_url" when it is set.
void InstallDesktopAnalytics(Engine& engine, const Config& config, const std::string& dataDir);

}  // namespace bt
