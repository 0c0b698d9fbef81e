// The English text keys of the device services' widgets (share, the rating dialog and the debug
// panel). Every one must be a row of the localisation table; the data check refuses a build
// whose table lacks one.
#pragma once

namespace DeviceServiceTexts {

inline constexpr const char* kShare = "SHARE";
inline constexpr const char* kShareText = "Fly with me in Beamtown!";
inline constexpr const char* kCopied = "COPIED TO CLIPBOARD";
inline constexpr const char* kNoClipboard = "NOTHING TO COPY TO";
inline constexpr const char* kRateTitle = "RATE US";
inline constexpr const char* kRateQuestion = "Do you like the game?";
inline constexpr const char* kRate = "RATE";
inline constexpr const char* kLater = "LATER";
inline constexpr const char* kDebug = "DEBUG";
inline constexpr const char* kAdd100 = "+100 XP";
inline constexpr const char* kRewardedVideo = "TEST VIDEO";
inline constexpr const char* kTestShare = "TEST SHARE";
inline constexpr const char* kRateBox = "RATE BOX";
inline constexpr const char* kVibrate = "VIBRATE";
inline constexpr const char* kVibrateStrong = "STRONG";
inline constexpr const char* kIntegrationScene = "INTEGRATION";
inline constexpr const char* kTapticScene = "TAPTIC";
inline constexpr const char* kRoundCut = "Esc in a round: 2 s left";

inline constexpr const char* kAll[] = {kShare,   kShareText,      kCopied,      kNoClipboard,      kRateTitle,
                                       kRateQuestion, kRate,      kLater,      kDebug,            kAdd100,
                                       kRewardedVideo, kTestShare, kRateBox,    kVibrate,          kVibrateStrong,
                                       kIntegrationScene, kTapticScene, kRoundCut};

}  // namespace DeviceServiceTexts
