#pragma once
// The tyre's force model: the magic formula, applied either to the combined
// slip (friction circle: one curve for the slip vector's length, shared out
// along its direction, so braking and cornering compete for the same grip) or
// to each slip on its own.

#include "vehicle/physics/MagicFormula.h"

namespace Pandrel::Vexa::Physics {

class FrictionModel {
 public:
  // A road tyre's coefficients: a sharper shape (C 1.9) than a formula made on
  // its own, which puts the force peak at a slip of 0.18.
  static constexpr float kDefaultB = 10.0f;
  static constexpr float kDefaultC = 1.9f;
  static constexpr float kDefaultD = 1.5f;
  static constexpr float kDefaultE = 0.97f;
  // The combined slip never goes below this, so the shares stay defined at
  // zero slip (and come out exactly 0).
  static constexpr float kMinCombinedSlip = 0.0001f;

  FrictionModel() = default;

  // The grip, the formula's D; below 0 stores 0.
  float Mu() const { return _magicFormula.D(); }
  void SetMu(float mu) { _magicFormula.SetD(mu); }
  const Physics::MagicFormula& MagicFormula() const { return _magicFormula; }
  // A scene sets all four coefficients by giving a new formula; call
  // Initialize afterwards for its peak slip.
  void SetMagicFormula(const Physics::MagicFormula& formula) { _magicFormula = formula; }

  // Finds the formula's peak slip under the given gravity (m/s²).
  void Initialize(float gravity) { _magicFormula.UpdatePeakSlip(gravity); }

  // fz: load (N); slipAngle in radians. Forces along the rolling and the
  // sideways direction of the contact, in N.
  void CalculateForce(float fz, float slipRatio, float slipAngle, bool enableFrictionCircle, float& longitudinalForce,
                      float& lateralForce) const;
  // The same with the lateral slip given as tan(slipAngle).
  void CalculateForceFromLateralSlip(float fz, float slipRatio, float lateralSlip, bool enableFrictionCircle,
                                     float& longitudinalForce, float& lateralForce) const;

 private:
  Physics::MagicFormula _magicFormula{kDefaultB, kDefaultC, kDefaultD, kDefaultE};
};

}  // namespace Pandrel::Vexa::Physics
