/*
 * Reads the target car's gear each frame and passes its character to the digit.
 */
#include "vehicle/gauges/GearIndicator.h"

#include "engine/core/SceneObject.h"
#include "vehicle/drive/Transmission.h"
#include "vehicle/gauges/DigitalFormat.h"
#include "vehicle/gauges/SevenSegment.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

GearIndicator::GearIndicator(const GearIndicator& other) = default;

void GearIndicator::SetDigit(SevenSegment* digit) { _sevenSegment = digit; }

char GearIndicator::GearCharacter(int gear) {
  // Reverse is picked out before any formatting, so it never appears as a number.
  if (gear == Physics::Transmission::ReverseGear) return 'R';
  // FormatPadded needs 24 characters and writes no terminator; only the first character is read,
  // and a width of 1 ensures there is one.
  char text[24];
  FormatPadded(gear, 1, text);
  return text[0];
}

void GearIndicator::UpdateDisplay() {
  const Physics::CarController* car = _targetCar.get();
  SevenSegment* digit = _sevenSegment.get();
  if (!car || !digit) return;
  digit->SetCharacter(GearCharacter(car->Transmission().Gear()));
}

}  // namespace Pandrel::Vexa::UI
