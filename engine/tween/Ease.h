#pragma once
// Easing: how a tween's progress (0..1 in time) maps to progress in value.
//
// In-eases start slowly, out-eases end slowly, in-out ones do both. Back and
// Elastic overshoot the end (and Elastic the start) between 0 and 1; every
// ease is exactly 0 at the start and exactly 1 at the end.

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// What a tween uses when nobody says otherwise: arriving gently reads better
// than a hard stop for fades, crouching and sliding panels.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress at t (clamped to 0..1; NaN counts as 0).
float EaseValue(Ease ease, float t);

}  // namespace engine
