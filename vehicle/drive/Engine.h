#pragma once
// The engine as one rotating mass (crank, flywheel, clutch plate).
//
// Each drivetrain sub-step it integrates
//     I * d(omega)/dt = throttle * T_curve(rpm) * boost - T_clutch - T_friction(rpm)
// with a torque curve over rpm, a friction curve that grows with the square of
// the speed, an idle governor that opens the throttle below idle, and a rev
// limiter that cuts the fuel for a moment when the limit is passed. A sudden
// lift of the throttle at high revs leaves unburnt mixture in the exhaust,
// which pops now and then: that is the after-fire event the exhaust flames
// and sounds listen to.

#include "engine/core/Event.h"
#include "vehicle/drive/Turbocharger.h"

namespace Pandrel::Vexa::Physics {

class Engine {
 public:
  // --- defaults: a 2-litre petrol four -------------------------------------
  // Idles at 1000 rpm with 100 N·m on tap.
  static constexpr float kDefaultIdleRPM = 1000.0f;
  static constexpr float kDefaultIdleTorque = 100.0f;
  // 200 N·m at 6000 rpm, falling to 150 N·m at the 7000 rpm limit.
  static constexpr float kDefaultPeakRPM = 6000.0f;
  static constexpr float kDefaultPeakTorque = 200.0f;
  static constexpr float kDefaultRevLimitRPM = 7000.0f;
  static constexpr float kDefaultRevLimitTorque = 150.0f;
  // Pumping and bearing friction: 30 N·m at idle, 150 N·m at the limit.
  static constexpr float kDefaultMinFrictionTorque = 30.0f;
  static constexpr float kDefaultMaxFrictionTorque = 150.0f;
  // Crank, flywheel and clutch together.
  static constexpr float kDefaultInertia = 0.3f;
  // The limiter cuts fuel for 50 ms each time the limit is passed.
  static constexpr float kDefaultFuelCutTime = 0.05f;
  // After a full lift the exhaust may pop for a quarter of a second, with a
  // 25 % chance per step at first, fading to nothing; never below 3000 rpm.
  static constexpr float kDefaultMixtureUnbalanceTime = 0.25f;
  static constexpr float kDefaultAfterFireProbability = 0.25f;
  static constexpr float kDefaultMinAfterFireRPM = 3000.0f;
  // The speed change per step divides by the inertia: an inertia written as 0
  // would give infinite or NaN revs, so it never goes below this.
  static constexpr float kMinInertia = 0.001f;
  // The idle governor opens the throttle over +-100 rpm around idle.
  static constexpr float kIdleGovernorBand = 100.0f;

  // --- tuning -----------------------------------------------------------------
  float IdleRPM() const { return _idleRPM; }
  void SetIdleRPM(float rpm) { _idleRPM = rpm; }
  float IdleTorque() const { return _idleTorque; }
  void SetIdleTorque(float nm) { _idleTorque = nm; }
  float PeakRPM() const { return _peakRPM; }
  void SetPeakRPM(float rpm) { _peakRPM = rpm; }
  float PeakTorque() const { return _peakTorque; }
  void SetPeakTorque(float nm) { _peakTorque = nm; }
  float RevLimitRPM() const { return _revLimitRPM; }
  void SetRevLimitRPM(float rpm) { _revLimitRPM = rpm; }
  float RevLimitTorque() const { return _revLimitTorque; }
  void SetRevLimitTorque(float nm) { _revLimitTorque = nm; }
  float MinFrictionTorque() const { return _minFrictionTorque; }
  void SetMinFrictionTorque(float nm) { _minFrictionTorque = nm; }
  float MaxFrictionTorque() const { return _maxFrictionTorque; }
  void SetMaxFrictionTorque(float nm) { _maxFrictionTorque = nm; }
  float Inertia() const { return _inertia; }
  void SetInertia(float kgm2);
  float FuelCutTime() const { return _fuelCutTime; }
  void SetFuelCutTime(float seconds);
  float MixtureUnbalanceTime() const { return _mixtureUnbalanceTime; }
  void SetMixtureUnbalanceTime(float seconds);
  float AfterFireProbability() const { return _afterFireProbability; }
  void SetAfterFireProbability(float p);
  float MinAfterFireRPM() const { return _minAfterFireRPM; }
  void SetMinAfterFireRPM(float rpm);
  Physics::Turbocharger& Turbocharger() { return _turbocharger; }
  const Physics::Turbocharger& Turbocharger() const { return _turbocharger; }

  // --- state --------------------------------------------------------------------
  float RPM() const { return _rpm; }
  void SetRPM(float rpm) { _rpm = rpm; }
  float AngularVelocity() const;  // rad/s
  float RevolutionRate() const;   // RPM / RevLimitRPM
  engine::Event<>& OnAfterFire() { return _onAfterFire; }

  // --- curves (N·m) ----------------------------------------------------------------
  float GetTorque(float rpm) const;
  float GetFrictionTorque(float rpm) const;

  // One integration step of deltaTime seconds. clutchFrictionTorque is the
  // torque the clutch takes from the crank (positive while the engine drives
  // the wheels); throttleInput is the pedal after the gear-change cut and
  // traction control. frameTime is the engine loop's frame time: the fuel cut,
  // the after-fire window and the turbo spool count down by it, not by
  // deltaTime. Inside the physics step that is the whole physics step, so with
  // n sub-steps those timers run n times faster than simulated time; the
  // car's tuning (short fuel cuts, snappy turbo) was made that way.
  void Update(float clutchFrictionTorque, float throttleInput, float deltaTime, float frameTime);

  // The rev limiter: zeroes the throttle while a fuel cut runs and starts one
  // when the engine is over the limit.
  void FuelCut(float& throttleInput, float stepTime);
  // Opens the after-fire window on a throttle drop and rolls for a pop.
  void UpdateMixture(float throttleInput, float stepTime);

 private:
  float _idleRPM = kDefaultIdleRPM;
  float _idleTorque = kDefaultIdleTorque;
  float _peakRPM = kDefaultPeakRPM;
  float _peakTorque = kDefaultPeakTorque;
  float _revLimitRPM = kDefaultRevLimitRPM;
  float _revLimitTorque = kDefaultRevLimitTorque;
  float _minFrictionTorque = kDefaultMinFrictionTorque;
  float _maxFrictionTorque = kDefaultMaxFrictionTorque;
  float _inertia = kDefaultInertia;
  float _fuelCutTime = kDefaultFuelCutTime;
  float _mixtureUnbalanceTime = kDefaultMixtureUnbalanceTime;
  float _afterFireProbability = kDefaultAfterFireProbability;
  float _minAfterFireRPM = kDefaultMinAfterFireRPM;
  Physics::Turbocharger _turbocharger;
  float _rpm = 0.0f;
  float _remainFuelCutTime = 0.0f;
  float _prevThrottleInput = 0.0f;
  float _remainMixtureUnbalanceTime = 0.0f;
  engine::Event<> _onAfterFire;
};

}  // namespace Pandrel::Vexa::Physics
