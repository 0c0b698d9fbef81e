// The services the round controller calls, as a round test sets them up: the real advertising
// and analytics managers over a scripted ad network and recording analytics services.
#pragma once

#include <memory>

#include "ads/AdsManager.h"
#include "ads/ScriptedAdNetwork.h"
#include "analytics/AnaliticsManager.h"
#include "analytics/RecordingAnalytics.h"
#include "platform/ads/Advertising.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

struct RoundServices {
  explicit RoundServices(bt::Engine& engine) {
    auto owned = std::make_unique<ScriptedAdNetwork>();
    network = owned.get();
    engine.Service<bt::Advertising>().UseNetwork(std::move(owned));
    analytics = InstallRecordingAnalytics(engine);
    ads = engine.GetScene().CreateEntity("ads")->AddBehaviour<Ravelin::AdsManager>();
    engine.GetScene().CreateEntity("analytics")->AddBehaviour<AnaliticsManager>();
  }
  ScriptedAdNetwork* network;
  Ravelin::AdsManager* ads;
  std::shared_ptr<AnalyticsRecord> analytics;
};
