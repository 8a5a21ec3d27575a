#pragma once
// What every dashboard gauge has: the car it shows, and whether it is shown.
//
// A gauge polls its own target car every frame and leaves its display as it
// was while it has none. The game binds the in-car digital displays and the
// pedal bars to the car the player gets into; the needle gauges keep the
// car the scene gives them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Pandrel::Vexa::UI {

class GaugeBase : public engine::Component {
 public:
  GaugeBase() = default;
  // Defined where the types it holds handles to are known.
  GaugeBase(const GaugeBase& other);

  Physics::CarController* TargetCar() const { return _targetCar.get(); }
  void SetTargetCar(Physics::CarController* car);

  // Whether the gauge's object is active; writing (de)activates it.
  bool Display() const;
  void SetDisplay(bool shown);

 protected:
  engine::Ref<Physics::CarController> _targetCar;
};

}  // namespace Pandrel::Vexa::UI
