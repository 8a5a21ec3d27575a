#pragma once
// The speed needle: the car's body speed in km/h against 200 km/h at full
// scale (an empty scale reads 0).

#include "vehicle/gauges/NeedleGauge.h"

namespace Pandrel::Vexa::UI {

class Speedmeter : public NeedleGauge {
 public:
  static constexpr float kDefaultMaxSpeedKPH = 200.0f;

  Speedmeter() = default;

  float MaxSpeedKPH() const { return _maxSpeedKPH; }
  void SetMaxSpeedKPH(float kph) { _maxSpeedKPH = kph; }

  float Fraction(const Physics::CarController& car) const override;

 private:
  float _maxSpeedKPH = kDefaultMaxSpeedKPH;
};

}  // namespace Pandrel::Vexa::UI
