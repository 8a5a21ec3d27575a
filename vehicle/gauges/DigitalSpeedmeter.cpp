/*
 * Formats the car's speed as text each frame and deals its characters out to the digits.
 */
#include "vehicle/gauges/DigitalSpeedmeter.h"

#include "engine/core/SceneObject.h"
#include "vehicle/common/KelvMath.h"
#include "vehicle/gauges/DigitalFormat.h"
#include "vehicle/gauges/SevenSegment.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

DigitalSpeedmeter::DigitalSpeedmeter(const DigitalSpeedmeter& other) = default;

void DigitalSpeedmeter::UpdateDisplay() {
  const Physics::CarController* car = _targetCar.get();
  if (!car || _sevenSegments.size() != kDigitCount) return;
  char text[24];
  FormatPadded(car->Speed() * Common::KelvMath::MPSToKPH, kDigitCount, text);
  // The text runs left to right but the list right to left: "087" gives 7 to entry 0 and 0 to
  // entry 2. Padding to three guarantees all three characters exist.
  for (int i = 0; i < kDigitCount; ++i)
    if (SevenSegment* d = _sevenSegments[static_cast<std::size_t>(i)].get()) d->SetCharacter(text[2 - i]);
}

}  // namespace Pandrel::Vexa::UI
