// Test doubles for the services the round controller calls: an advertising manager whose
// readiness the test sets, and an analytics manager that records every event.
#pragma once

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "analytics/AnaliticsManager.h"

class FakeAds : public Ravelin::AdsManager {
 public:
  bool ready = false;
  bool IsAdReady() const override { return ready; }
};

class RecordingAnalytics : public AnaliticsManager {
 public:
  struct Event {
    std::string name;
    AnalyticsParams params;
  };
  std::vector<Event> events;
  void Send(const std::string& message, const AnalyticsParams& myEvent) override {
    events.push_back({message, myEvent});
  }
  const Event* Last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  static AnalyticsValue Param(const Event& e, const std::string& key) {
    for (const auto& [k, v] : e.params)
      if (k == key) return v;
    return std::string("<missing>");
  }
};
