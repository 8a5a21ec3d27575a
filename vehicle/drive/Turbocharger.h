#pragma once
// A turbocharger as the engine sees it: a spool state in 0..1 that chases a
// target set by engine speed and throttle, and a manifold pressure that turns
// into extra torque.
//
// The spool is a first-order lag with separate rise and fall times. The target
// is throttle x (rpm / rpm of full boost): a turbine at low revs has too little
// exhaust flow to spool, a closed throttle lets the compressor run down.

namespace Pandrel::Vexa::Physics {

class Turbocharger {
 public:
  // --- defaults, chosen for a small road-car turbo -------------------------
  // Off until a car fits one: a fresh engine is naturally aspirated.
  static constexpr bool kDefaultInstall = false;
  // 1 bar of boost over ambient at full spool.
  static constexpr float kDefaultMaxBoostPressure = 1.0f;
  // With the throttle plate shut the manifold sits well below ambient.
  static constexpr float kDefaultThrottleOffBoostPressure = -0.7f;
  // Full spool is possible from 4000 rpm up.
  static constexpr float kDefaultEngineRPMAtBoostPressureMax = 4000.0f;
  // Half of the pressure rise is lost to charge heating and pumping work.
  static constexpr float kDefaultLoss = 0.5f;
  // Spool-up takes 0.3 s, run-down 0.1 s (a blow-off valve dumps quickly).
  static constexpr float kDefaultTurbineAccelerationTime = 0.3f;
  static constexpr float kDefaultTurbineDecelerationTime = 0.1f;
  // The spool times are divisors; below a millisecond they mean "instant".
  static constexpr float kMinTurbineTime = 0.001f;

  bool Install() const { return _install; }
  void SetInstall(bool install) { _install = install; }
  float MaxBoostPressure() const { return _maxBoostPressure; }
  void SetMaxBoostPressure(float bar);
  float ThrottleOffBoostPressure() const { return _throttleOffBoostPressure; }
  void SetThrottleOffBoostPressure(float bar) { _throttleOffBoostPressure = bar; }
  float EngineRPMAtBoostPressureMax() const { return _engineRPMAtBoostPressureMax; }
  void SetEngineRPMAtBoostPressureMax(float rpm);
  float Loss() const { return _loss; }
  void SetLoss(float loss);
  float TurbineAccelerationTime() const { return _turbineAccelerationTime; }
  void SetTurbineAccelerationTime(float seconds);
  float TurbineDecelerationTime() const { return _turbineDecelerationTime; }
  void SetTurbineDecelerationTime(float seconds);

  // Spool state, 0 (stopped) .. 1 (full boost available).
  float NormalizedBoostPressure() const { return _normalizedBoostPressure; }
  // Manifold pressure over ambient, bar: -0.7 with no spool, 1.0 at full spool.
  float BoostPressure() const;
  // Factor on the engine torque: only positive boost adds torque (vacuum does
  // not take it away: the torque curve already describes the engine unboosted),
  // less the share lost. 1.5 at full default boost.
  float EngineTorqueCoef() const;

  // One step of the spool. stepTime is the engine loop's frame time, which the
  // engine passes through unchanged (see Engine::Update).
  void Update(float engineRPM, float throttleInput, float stepTime);

 private:
  bool _install = kDefaultInstall;
  float _maxBoostPressure = kDefaultMaxBoostPressure;
  float _throttleOffBoostPressure = kDefaultThrottleOffBoostPressure;
  float _engineRPMAtBoostPressureMax = kDefaultEngineRPMAtBoostPressureMax;
  float _loss = kDefaultLoss;
  float _turbineAccelerationTime = kDefaultTurbineAccelerationTime;
  float _turbineDecelerationTime = kDefaultTurbineDecelerationTime;
  float _normalizedBoostPressure = 0.0f;
};

}  // namespace Pandrel::Vexa::Physics
