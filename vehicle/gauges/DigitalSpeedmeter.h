#pragma once
// The digital speed: three seven-segment digits showing the car's body
// speed in km/h to the nearest whole number, zero-padded ("005"). Entry 0 is
// the rightmost (units), 1 the tens, 2 the hundreds; from 1000 km/h the three
// show the first three characters of the number. Only a list of exactly
// three digits is driven.

#include <vector>

#include "engine/core/Object.h"
#include "vehicle/gauges/GaugeBase.h"

namespace Pandrel::Vexa::UI {

class SevenSegment;

class DigitalSpeedmeter : public GaugeBase {
 public:
  static constexpr int kDigitCount = 3;

  DigitalSpeedmeter() = default;
  // Defined where the types it holds handles to are known.
  DigitalSpeedmeter(const DigitalSpeedmeter& other);

  const std::vector<engine::Ref<SevenSegment>>& SevenSegments() const { return _sevenSegments; }
  void SetSevenSegments(std::vector<engine::Ref<SevenSegment>> digits) { _sevenSegments = std::move(digits); }

  void UpdateDisplay();

 protected:
  void OnFrame() override { UpdateDisplay(); }

 private:
  std::vector<engine::Ref<SevenSegment>> _sevenSegments;
};

}  // namespace Pandrel::Vexa::UI
