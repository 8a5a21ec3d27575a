#include "vehicle/gauges/DigitalRPM.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "vehicle/gauges/DigitalFormat.h"
#include "vehicle/gauges/SevenSegment.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

DigitalRPM::DigitalRPM(const DigitalRPM& other) = default;

void DigitalRPM::UpdateDisplay() {
  const Physics::CarController* car = _targetCar.get();
  if (!car || _sevenSegments.empty()) return;
  char text[24];
  FormatPadded(car->Engine().RPM(), kPaddedDigits, text);
  // The scene gives at least three digits; a shorter list shows what it can.
  const int shown = std::min(kShownDigits, static_cast<int>(_sevenSegments.size()));
  for (int i = 0; i < shown; ++i)
    if (SevenSegment* d = _sevenSegments[static_cast<std::size_t>(i)].get()) d->SetCharacter(text[2 - i]);
}

}  // namespace Pandrel::Vexa::UI
