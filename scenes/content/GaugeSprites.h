#pragma once
// The dashboard's pictures, drawn in code, white so that an image's colour
// tints them: a dial face with its ticks, a needle, the thirteen pictures of
// a seven-segment digit (0-9, "R", "N", blank: unlit segments show faintly,
// as on a real display) and the icons of the handbrake, the head lamps and
// the blinkers.

#include <array>

#include "engine/ui/Sprite.h"

namespace scenes::content {

struct GaugeSprites {
  // Pixels of one digit cell; the digits share one texture.
  static constexpr int kDigitWidth = 40;
  static constexpr int kDigitHeight = 64;
  // The ticks of a dial sweep 270 degrees clockwise from the lower left.
  static constexpr float kDialSweep = 270.0f;
  static constexpr int kDialTicks = 10;
  // Where on the needle picture its pivot lies (share of its height from the
  // bottom): the needle turns about it.
  static constexpr float kNeedlePivot = 0.12f;

  engine::Sprite dial;
  engine::Sprite needle;
  std::array<engine::Sprite, 13> digits;  // in the seven-segment order
  engine::Sprite handbrake, headLamp, blinker;

  static GaugeSprites Make();
};

}  // namespace scenes::content
