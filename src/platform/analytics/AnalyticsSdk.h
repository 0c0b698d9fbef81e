// The seams to the three analytics services: product analytics (events with properties and
// user properties), metrics (events with parameters and a buffer to flush) and install
// attribution (started once, receives no game events). An event is a name and parameters in the
// order they are sent; values are 32-bit integers, booleans or texts.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bt {

using AnalyticsValue = std::variant<int, bool, std::string>;
/// Parameters in the order they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class ProductAnalyticsSdk {
 public:
  virtual ~ProductAnalyticsSdk() = default;
  /// The SDK's own console logging.
  virtual void SetLogging(bool enabled) = 0;
  /// Starts the SDK with its API key (never logged).
  virtual void Initialize(const std::string& apiKey) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& properties) = 0;
  /// Kept and sent with every later event.
  virtual void SetUserProperty(const std::string& name, const AnalyticsValue& value) = 0;
};

class MetricsSdk {
 public:
  virtual ~MetricsSdk() = default;
  virtual void ReportEvent(const std::string& name) = 0;
  virtual void ReportEvent(const std::string& name, const AnalyticsParams& parameters) = 0;
  /// Hands the buffered events on now.
  virtual void SendEventsBuffer() = 0;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void SetDeveloperKey(const std::string& key) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  /// Starts the SDK; `callbackObject` names the entity that receives its callbacks.
  virtual void Init(const std::string& developerKey, const std::string& callbackObject) = 0;
};

}  // namespace bt
