// When an interstitial may follow a round or a chest visit: not after a rewarded video on the
// same screen, not within the remote delay since the last advertisement ("ShowedInterTime",
// local time as culture text), and not before the configured number of started rounds.
#pragma once

#include "core/PrefKeys.h"

namespace InterstitialPacing {
constexpr const char* kShowedInterTime = PrefKeys::ShowedInterTime.Name;

/// Minimum time between interstitials [s]: the remote setting "DelayBetweenAdsInSeconds".
float DelayBetweenAds();
/// Stores the current local time in "ShowedInterTime".
void StoreShowedInterTime();
/// Seconds since "ShowedInterTime"; an absent, too short or unparsable value counts as one
/// hour ago and is written so.
double SecondsSinceLastAd();
/// The end-of-round check: asks for an interstitial at `continue_play` when allowed, and
/// stores the time when its result arrives. Returns whether it asked.
bool ShowAfterRound(bool isRewardShowed);
}  // namespace InterstitialPacing
