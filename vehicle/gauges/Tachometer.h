#pragma once
// The rev needle: the engine's rpm against 9000 rpm at full scale (an empty
// scale reads 0).

#include "vehicle/gauges/NeedleGauge.h"

namespace Pandrel::Vexa::UI {

class Tachometer : public NeedleGauge {
 public:
  static constexpr float kDefaultMaxRPM = 9000.0f;

  Tachometer() = default;

  float MaxRPM() const { return _maxRPM; }
  void SetMaxRPM(float rpm) { _maxRPM = rpm; }

  float Fraction(const Physics::CarController& car) const override;

 private:
  float _maxRPM = kDefaultMaxRPM;
};

}  // namespace Pandrel::Vexa::UI
