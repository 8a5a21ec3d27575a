#pragma once
// A lower and an upper limit for a field, for the scene editor to draw it as
// a range. At run time it only carries its three values: nothing checks that
// the minimum is below the maximum, and nothing clamps the field. Declare it
// beside the field it describes:
//
//   float spawnRange = 0.5f;
//   static constexpr MinMaxAttribute kSpawnRangeLimits{0.0f, 1.0f};

struct MinMaxAttribute {
  float MinLimit;
  float MaxLimit;
  // Whether the editor shows the numbers beside the range slider.
  bool DrawRangeValue;

  constexpr MinMaxAttribute(float min, float max, bool drawRangeValue = true)
      : MinLimit(min), MaxLimit(max), DrawRangeValue(drawRangeValue) {}
};
