#pragma once
// The digital revs: the engine's rpm to the nearest whole number, padded to
// four digits, shown on three seven-segment digits as thousands, hundreds and
// tens (the rpm in tens, the last digit dropped): entry 0 shows the tens,
// entry 1 the hundreds, entry 2 the thousands. 850 rpm reads 0 8 5.

#include <vector>

#include "engine/core/Object.h"
#include "vehicle/gauges/GaugeBase.h"

namespace Pandrel::Vexa::UI {

class SevenSegment;

class DigitalRPM : public GaugeBase {
 public:
  static constexpr int kShownDigits = 3;
  static constexpr int kPaddedDigits = 4;

  DigitalRPM() = default;
  // Defined where the types it holds handles to are known.
  DigitalRPM(const DigitalRPM& other);

  const std::vector<engine::Ref<SevenSegment>>& SevenSegments() const { return _sevenSegments; }
  void SetSevenSegments(std::vector<engine::Ref<SevenSegment>> digits) { _sevenSegments = std::move(digits); }

  void UpdateDisplay();

 protected:
  void OnFrame() override { UpdateDisplay(); }

 private:
  std::vector<engine::Ref<SevenSegment>> _sevenSegments;
};

}  // namespace Pandrel::Vexa::UI
