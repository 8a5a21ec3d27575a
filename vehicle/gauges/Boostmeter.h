#pragma once
// The boost needle: the turbocharger's boost pressure in bar on a scale from
// -1 bar (rest) to 2 bar (full); an empty scale reads 0.

#include "vehicle/gauges/NeedleGauge.h"

namespace Pandrel::Vexa::UI {

class Boostmeter : public NeedleGauge {
 public:
  // From full vacuum on a closed throttle to a strong street boost.
  static constexpr float kDefaultMinBar = -1.0f;
  static constexpr float kDefaultMaxBar = 2.0f;

  Boostmeter() = default;

  float MinBar() const { return _minBar; }
  void SetMinBar(float bar) { _minBar = bar; }
  float MaxBar() const { return _maxBar; }
  void SetMaxBar(float bar) { _maxBar = bar; }

  float Fraction(const Physics::CarController& car) const override;

 private:
  float _minBar = kDefaultMinBar;
  float _maxBar = kDefaultMaxBar;
};

}  // namespace Pandrel::Vexa::UI
