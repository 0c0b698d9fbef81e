/*
 * Turns typed game and advertising calls into named events with key/value parameters for the
 * metrics SDK. Nearly all calls end in Report, which checks for an instance, hands the event over
 * and then flushes if the caller asked for it; StartLevel talks to the SDK directly. The class
 * keeps no state: the SDK is looked up again on each call, so events start flowing as soon as an
 * instance appears.
 */
#include "analytics/MetricsEventManager.h"

#include <algorithm>

#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"

namespace Ravelin {

namespace {

// Null in two cases: no analytics service is active, or the active one has no metrics instance.
bt::MetricsSdk* Metrics() {
  bt::Analytics* analytics = bt::Analytics::Active();
  return analytics ? analytics->Metrics() : nullptr;
}

// The full parameter set of an advertisement event. The connection flag travels as the number 1 or
// 0, not as a boolean.
bt::AnalyticsParams AdParams(AdTypes type, AdPlacementTypes placement, AdResultTypes result, bool connected) {
  return {{"ad_type", ToString(type)},
          {"placement", ToString(placement)},
          {"result", ToString(result)},
          {"connection", connected ? 1 : 0}};
}

std::pair<std::string, bt::AnalyticsValue> Win(bool win) { return {"result", win ? "win" : "lose"}; }
// Out-of-range progress is pulled to the nearest bound: 130 is sent as 100 and -5 as 0.
std::pair<std::string, bt::AnalyticsValue> Progress(int progress) {
  return {"progress", std::clamp(progress, 0, 100)};
}
// The cast drops the fraction, so 12.9 is sent as 12. The value must fit an int, since C++ leaves
// the conversion undefined otherwise.
std::pair<std::string, bt::AnalyticsValue> Time(float time) { return {"time", static_cast<int>(time)}; }

}  // namespace

// These texts are sent as "unlock_type", so changing one changes the reported data. A new
// enumerator needs its own case here, or it is sent as "?".
const char* ToString(SkinUnlockTypes type) {
  switch (type) {
    case SkinUnlockTypes::ingame_currency: return "ingame_currency";
    case SkinUnlockTypes::random_ads: return "random_ads";
    case SkinUnlockTypes::specific_ads: return "specific_ads";
    case SkinUnlockTypes::specific_achievement: return "specific_achievement";
  }
  return "?";
}

// Without an active analytics service the answer is false, the same as being offline.
bool MetricsEventManager::IsConnectionAvailable() {
  bt::Analytics* analytics = bt::Analytics::Active();
  return analytics && analytics->IsInternetReachable();
}

// Does nothing without an instance or a connection; flushing is then left to a later call.
void MetricsEventManager::SendBuffer() {
  bt::MetricsSdk* metrics = Metrics();
  if (metrics && IsConnectionAvailable()) metrics->SendEventsBuffer();
}

// The name serves only the error line, to tell which event was dropped.
bool MetricsEventManager::HasInstance(const std::string& name) {
  if (Metrics()) return true;
  bt::Log::Error("Metrics: the SDK has no instance; \"{}\" is not sent", name);
  return false;
}

// The event is handed over before the flush, so that the flush can include it.
void MetricsEventManager::Report(const std::string& name, const bt::AnalyticsParams& parameters, Flush flush) {
  if (!HasInstance(name)) return;
  Metrics()->ReportEvent(name, parameters);
  if (flush == Flush::WhenConnected) SendBuffer();
}

void MetricsEventManager::AdvAvailable(AdTypes ad_type, AdPlacementTypes placement, AdResultTypes result,
                                       bool isHasConnection) {
  // Checked here as well as in Report, so that the info line below is not written for an event
  // that goes nowhere. On failure the early return also keeps the error from being logged twice.
  if (!HasInstance("video_ads_available")) return;
  bt::Log::Info("video_ads_available = {}", ToString(result));
  // The caller's connection flag is only data in the event; whether to flush is decided by
  // IsConnectionAvailable() inside SendBuffer.
  Report("video_ads_available", AdParams(ad_type, placement, result, isHasConnection), Flush::WhenConnected);
}

void MetricsEventManager::AdvStarted(AdTypes ad_type, AdPlacementTypes placement, AdResultTypes result,
                                     bool isHasInternet) {
  if (!HasInstance("video_ads_started")) return;
  bt::Log::Info("video_ads_started = {}", ToString(result));
  Report("video_ads_started", AdParams(ad_type, placement, result, isHasInternet), Flush::WhenConnected);
}

void MetricsEventManager::AdvWatch(AdTypes ad_type, AdPlacementTypes placement, AdResultTypes result,
                                   bool isHasConnection) {
  if (!HasInstance("video_ads_watch")) return;
  bt::Log::Info("video_ads_watch = {} connection = {}", ToString(result), bt::BoolText(isHasConnection));
  Report("video_ads_watch", AdParams(ad_type, placement, result, isHasConnection), Flush::Never);
}

// The shorter overloads send just the keys they were given. Missing ones, "connection" among them,
// are left out rather than filled with a default.
void MetricsEventManager::AdvWatch(AdTypes ad_type) {
  Report("video_ads_watch", {{"ad_type", ToString(ad_type)}}, Flush::Never);
}
void MetricsEventManager::AdvWatch(AdNetworkTypes network) {
  Report("video_ads_watch", {{"network", ToString(network)}}, Flush::Never);
}
void MetricsEventManager::AdvWatch(AdPlacementTypes placement) {
  Report("video_ads_watch", {{"placement", ToString(placement)}}, Flush::Never);
}
void MetricsEventManager::AdvWatch(AdResultTypes result) {
  Report("video_ads_watch", {{"result", ToString(result)}}, Flush::Never);
}
void MetricsEventManager::AdvWatch(AdTypes ad_type, AdPlacementTypes placement) {
  Report("video_ads_watch", {{"ad_type", ToString(ad_type)}, {"placement", ToString(placement)}}, Flush::Never);
}
void MetricsEventManager::AdvWatch(AdTypes ad_type, AdPlacementTypes placement, AdResultTypes result) {
  Report("video_ads_watch",
         {{"ad_type", ToString(ad_type)}, {"placement", ToString(placement)}, {"result", ToString(result)}},
         Flush::Never);
}
// The one overload that combines "network" with the other keys.
void MetricsEventManager::AdvWatch(AdTypes ad_type, AdNetworkTypes network, AdPlacementTypes placement,
                                   AdResultTypes result) {
  Report("video_ads_watch",
         {{"ad_type", ToString(ad_type)},
          {"network", ToString(network)},
          {"placement", ToString(placement)},
          {"result", ToString(result)}},
         Flush::Never);
}

void MetricsEventManager::StartLevel(int level) {
  // Sent whatever the connection; without an instance there is nothing to send it to.
  bt::MetricsSdk* metrics = Metrics();
  if (!metrics) return;
  metrics->ReportEvent("level_start", {{"level", level}});
  // Calls the SDK directly because SendBuffer() would skip the flush when the device reports no
  // connection.
  metrics->SendEventsBuffer();
}

void MetricsEventManager::FinishLevel(int level) { Report("level_finish", {{"level", level}}, Flush::WhenConnected); }
// The argument type picks the key: FinishLevel(true) sends "result" as "win", while FinishLevel(1)
// sends "level" as 1.
void MetricsEventManager::FinishLevel(bool win) { Report("level_finish", {Win(win)}, Flush::WhenConnected); }
// Needs a real std::string. A bare string literal converts to bool in preference to std::string,
// so it would select the win/lose overload; the same holds for the level and skin pair below.
void MetricsEventManager::FinishLevel(const std::string& skinName) {
  Report("level_finish", {{"skin_name", skinName}}, Flush::WhenConnected);
}
void MetricsEventManager::FinishLevel(float time) { Report("level_finish", {Time(time)}, Flush::WhenConnected); }
void MetricsEventManager::FinishLevel(int level, bool win) {
  Report("level_finish", {{"level", level}, Win(win)}, Flush::WhenConnected);
}
// An int second argument means progress and a float means time: (3, 45) sends progress 45, (3,
// 45.0f) sends time 45.
void MetricsEventManager::FinishLevel(int level, int progress) {
  Report("level_finish", {{"level", level}, Progress(progress)}, Flush::WhenConnected);
}
void MetricsEventManager::FinishLevel(int level, float time) {
  Report("level_finish", {{"level", level}, Time(time)}, Flush::WhenConnected);
}
void MetricsEventManager::FinishLevel(int level, const std::string& skinName) {
  Report("level_finish", {{"level", level}, {"skin_name", skinName}}, Flush::WhenConnected);
}
void MetricsEventManager::FinishLevel(int level, bool win, float time) {
  Report("level_finish", {{"level", level}, Win(win), Time(time)}, Flush::WhenConnected);
}
void MetricsEventManager::FinishLevel(int level, bool win, int progress) {
  Report("level_finish", {{"level", level}, Win(win), Progress(progress)}, Flush::WhenConnected);
}
// For example, level 4, a win, progress 120, time 33.7 and skin "red" are sent as 4, "win", 100,
// 33 and "red".
void MetricsEventManager::FinishLevel(int level, bool win, int progress, float time, const std::string& skinName) {
  Report("level_finish", {{"level", level}, Win(win), Progress(progress), Time(time), {"skin_name", skinName}},
         Flush::WhenConnected);
}

void MetricsEventManager::SkinUnlock(const std::string& skinName) {
  Report("skin_unlock", {{"skin_name", skinName}}, Flush::WhenConnected);
}
// Same event as the overload above, with the extra key "unlock_type".
void MetricsEventManager::SkinUnlock(const std::string& skinName, SkinUnlockTypes unclockType) {
  Report("skin_unlock", {{"skin_name", skinName}, {"unlock_type", ToString(unclockType)}}, Flush::WhenConnected);
}

}  // namespace Ravelin
