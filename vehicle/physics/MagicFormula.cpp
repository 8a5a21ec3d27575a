#include "vehicle/physics/MagicFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pandrel::Vexa::Physics {

float MagicFormula::Atan(float x) {
  // The classic single-precision arctangent: fold the argument into
  // |x| <= tan(pi/8) with atan(x) = pi/2 - atan(1/x) and
  // atan(x) = pi/4 + atan((x - 1) / (x + 1)), then an odd polynomial. Within
  // 2e-7 rad of the exact value everywhere, like the library's, at a few
  // multiplies: the formula runs 40 times per physics step per car.
  constexpr float kTan3PiOver8 = 2.414213562373095f;
  constexpr float kTanPiOver8 = 0.4142135623730950f;
  constexpr float kPiOver2 = 1.5707963267948966f;
  constexpr float kPiOver4 = 0.7853981633974483f;
  const float sign = x < 0.0f ? -1.0f : 1.0f;
  float a = std::abs(x);
  float base = 0.0f;
  if (a > kTan3PiOver8) {
    base = kPiOver2;
    a = -1.0f / a;  // an infinite x gives -0 and so exactly pi/2
  } else if (a > kTanPiOver8) {
    base = kPiOver4;
    a = (a - 1.0f) / (a + 1.0f);
  }
  const float z = a * a;
  const float p = (((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f) * z;
  return sign * (base + a + a * p);
}

MagicFormula::MagicFormula(float b, float c, float d, float e) : _b(b), _c(c), _d(std::max(d, 0.0f)), _e(e) {}

void MagicFormula::SetD(float d) { _d = std::max(d, 0.0f); }

float MagicFormula::CalculateForce(float fz, float slip) const {
  const float x = _b * slip;
  return _d * fz * std::sin(_c * Atan(x - _e * (x - Atan(x))));
}

void MagicFormula::UpdatePeakSlip(float gravity) {
  const float fz = gravity * kPeakSearchMass;
  _peakSlip = std::numeric_limits<float>::lowest();
  float best = std::numeric_limits<float>::lowest();
  for (int i = 0; i <= kPeakSlipSamples; ++i) {
    const float slip = static_cast<float>(i) / static_cast<float>(kPeakSlipSamples);
    const float force = CalculateForce(fz, slip);
    // Strictly greater: among equal forces the first slip stays the peak, so
    // a flat (all-zero) curve peaks at 0.
    if (force > best) {
      best = force;
      _peakSlip = slip;
    }
  }
}

}  // namespace Pandrel::Vexa::Physics
