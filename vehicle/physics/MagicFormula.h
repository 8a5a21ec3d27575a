#pragma once
// Pacejka's "magic formula": tyre force as a function of slip,
//     F = D * Fz * sin(C * atan(B x - E (B x - atan(B x)))),  x = slip
// B stiffness (slope at the origin, with C and D), C shape (how far past
// the peak the curve falls), D peak grip (peak force per newton of load, the
// friction coefficient), E curvature (how sharp the peak is).

namespace Pandrel::Vexa::Physics {

class MagicFormula {
 public:
  // A generic dry-road tyre.
  static constexpr float kDefaultB = 10.0f;
  static constexpr float kDefaultC = 1.65f;
  static constexpr float kDefaultD = 1.5f;
  static constexpr float kDefaultE = 0.97f;
  // The peak search samples slips 0, 0.001, ..., 1.
  static constexpr int kPeakSlipSamples = 1000;
  // Under the weight of a quarter tonne: the peak's position does not depend
  // on the load in this formula, any positive load serves.
  static constexpr float kPeakSearchMass = 1000.0f * 0.25f;

  MagicFormula() = default;
  MagicFormula(float b, float c, float d, float e);

  float B() const { return _b; }
  float C() const { return _c; }
  float D() const { return _d; }
  // Grip below 0 has no meaning; 0 is stored instead.
  void SetD(float d);
  float E() const { return _e; }
  float PeakSlip() const { return _peakSlip; }

  // Force in N for a load fz (N) and a slip; odd in the slip.
  float CalculateForce(float fz, float slip) const;
  // Finds the slip of the force peak, the first maximum among the samples.
  // gravity is the length of the world's gravity vector (m/s²).
  void UpdatePeakSlip(float gravity);
  float NormalizeSlip(float slip) const { return slip / _peakSlip; }

  // atan to within 2e-7 rad, without the library call (see the .cpp).
  static float Atan(float x);

 private:
  float _b = kDefaultB;
  float _c = kDefaultC;
  float _d = kDefaultD;
  float _e = kDefaultE;
  float _peakSlip = 0.0f;
};

}  // namespace Pandrel::Vexa::Physics
