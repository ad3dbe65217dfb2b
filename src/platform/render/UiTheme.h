// The one colour scheme and the sizes of the default look: dark slate panels, orange action
// buttons, white bold text, green progress. Controls without colours of their own use these.
#pragma once

#include "platform/ui/UiTypes.h"

namespace gb::theme {

inline constexpr Color kBackground{0.09f, 0.12f, 0.17f, 1};
inline constexpr Color kButton{0.93f, 0.46f, 0.15f, 1};
inline constexpr Color kButtonDisabled{0.36f, 0.39f, 0.44f, 1};
inline constexpr Color kOutline{1, 1, 1, 0.9f};
inline constexpr Color kTrack{0.05f, 0.07f, 0.10f, 0.9f};
inline constexpr Color kFill{0.30f, 0.76f, 0.42f, 1};
inline constexpr Color kToggleOn{0.30f, 0.76f, 0.42f, 1};
inline constexpr Color kToggleOff{0.36f, 0.39f, 0.44f, 1};
inline constexpr Color kText{1, 1, 1, 1};
/// Corner rounding of buttons and bars, in reference pixels.
inline constexpr float kRounding = 14;

/// A colour lightened (amount > 0) or darkened (amount < 0) for hover and press feedback.
inline Color Shade(Color c, float amount) {
  auto mix = [amount](float v) { return amount >= 0 ? v + (1 - v) * amount : v * (1 + amount); };
  return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

}  // namespace gb::theme
