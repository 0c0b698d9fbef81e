// The game's gateway to advertisements.
// (So far only the readiness query; loading and showing come with the advertising manager,
// and until then nothing is ever loaded.)
#pragma once

#include "platform/core/Behaviour.h"

namespace Ravelin {

class AdsManager : public bt::Behaviour {
 public:
  static AdsManager* Instance() { return s_instance; }

  /// A rewarded video or an interstitial is loaded.
  virtual bool IsAdReady() const { return m_rewardedLoaded || m_interstitialLoaded; }

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  bool m_rewardedLoaded = false;
  bool m_interstitialLoaded = false;

 private:
  static inline AdsManager* s_instance = nullptr;
};

}  // namespace Ravelin
