#pragma once
// The gear: one seven-segment digit showing the first character of the
// current gear as a decimal number, "R" in reverse. Neutral (gear 0) shows
// the digit 0, and a gear of 10 or more its first digit.

#include "engine/core/Object.h"
#include "vehicle/gauges/GaugeBase.h"

namespace Pandrel::Vexa::UI {

class SevenSegment;

class GearIndicator : public GaugeBase {
 public:
  GearIndicator() = default;
  // Defined where the types it holds handles to are known.
  GearIndicator(const GearIndicator& other);

  SevenSegment* Digit() const { return _sevenSegment.get(); }
  void SetDigit(SevenSegment* digit);

  // The character a gear shows.
  static char GearCharacter(int gear);
  void UpdateDisplay();

 protected:
  void OnFrame() override { UpdateDisplay(); }

 private:
  engine::Ref<SevenSegment> _sevenSegment;
};

}  // namespace Pandrel::Vexa::UI
