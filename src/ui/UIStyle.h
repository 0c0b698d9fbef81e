// The look shared by the game's screens: the night-sky blues of the town at dusk, a warm
// beam yellow for what the player should press, and readable sizes at a 1080 x 1920 reference.
#pragma once

#include "platform/core/Color.h"

namespace UIStyle {
inline constexpr bt::Color kFade = bt::Color::Hex(0x141b33);
inline constexpr bt::Color kScrim = bt::Color::Hex(0x141b33, 0.72f);
// Opaque: a window's card hides what stands behind it (the menu's PLAY would show through).
inline constexpr bt::Color kPanel = bt::Color::Hex(0x24305a);
inline constexpr bt::Color kPanelLight = bt::Color::Hex(0x34447a);
inline constexpr bt::Color kBeam = bt::Color::Hex(0xffd54a);
inline constexpr bt::Color kBeamText = bt::Color::Hex(0x2a2340);
inline constexpr bt::Color kButton = bt::Color::Hex(0x4f7cff);
inline constexpr bt::Color kAd = bt::Color::Hex(0x3fc46b);
inline constexpr bt::Color kText = bt::Color::White();
inline constexpr bt::Color kMuted = bt::Color::Hex(0xb8c3ea);
inline constexpr bt::Color kGem = bt::Color::Hex(0x6fe3ff);
inline constexpr bt::Color kXp = bt::Color::Hex(0x9b7bff);
inline constexpr bt::Color kBarBack = bt::Color::Hex(0x121933);

inline constexpr const char* kRounded = "icons/ui/rounded";
/// Share of the rounded sprite's side its corners take: drawn nine-sliced at that share of a
/// widget's shorter side.
inline constexpr float kRoundedSlice = 0.25f;
inline constexpr int kTitleSize = 96;
inline constexpr int kLabelSize = 56;
inline constexpr int kSmallSize = 40;
}  // namespace UIStyle
