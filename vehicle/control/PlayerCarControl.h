#pragma once
// The driver input bridge: turns the game's driving-input record into the
// car's steering, throttle, brake, clutch and handbrake inputs.
//
// Scene-set tuning (each through its setter, which clamps to the range):
// the rise and release times of steering, throttle, brake and clutch
// (SetSteerTime ... SetClutchReleaseTime, seconds, at least 0.001, 0.1 each),
// the speed-dependent lock limit (SetSteerLimit, on; SetSteerMu, at least 1,
// 3 g), the automatic change into and out of reverse (SetAutoShiftToReverse,
// on; SetSwitchToReverseSpeedKPH, at least 0, 1 km/h) and the automatic
// counter-steer (SetCounterSteerFactor, 0..1, 0; SetMinCounterSteerSpeedKPH,
// at least 1, 1 km/h). The car is the CarController on the same object,
// found when the bridge is created.
//
// Every frame, in this order:
//   1. steering: the record's x beyond +-0.1 asks for full lock that way,
//      otherwise the counter-steer (slip angle / lock x factor) above the
//      counter-steer speed, else straight; the target is held inside the lock
//      the speed allows (asin(wheelbase / (v^2 / (g mu))) of full lock, all of
//      it at low speed) and reached at the steer rate, or the release rate
//      when going to 0 or across it;
//   2. throttle and brake: y > 0 asks for full throttle, y < 0 for full brake
//      (TargetBrake follows the brake ask); below the switch speed the bridge
//      changes into reverse (y < 0) or back into first (y > 0), and in reverse
//      the two swap;
//   3. clutch: pressed while the record's clutch is above 0;
//   4. handbrake: on while the record's handbrake is above 0, and the
//      display's handbrake icon follows, every frame.
// Each input moves toward its target by frame time / (rise or release time).
// While the bridge is disabled the car's inputs keep their last values.
//
// The game hands the record in when the player gets into the car
// (SetDrivingInput) and the bridge reads it every frame; the handbrake icon
// goes to the game's VehicleHost. Without a record the bridge leaves the car
// alone.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Pandrel::Vexa {
struct DrivingInputRecord;
}

namespace Pandrel::Vexa::Drive {

class PlayerCarControl : public engine::Component {
 public:
  // --- defaults -----------------------------------------------------------------------
  // A tenth of a second from centre to full lock (and back): quick keys
  // without a jump in the steering.
  static constexpr float kDefaultSteerTime = 0.1f;
  static constexpr float kDefaultSteerReleaseTime = 0.1f;
  static constexpr float kDefaultThrottleTime = 0.1f;
  static constexpr float kDefaultThrottleReleaseTime = 0.1f;
  static constexpr float kDefaultBrakeTime = 0.1f;
  static constexpr float kDefaultBrakeReleaseTime = 0.1f;
  static constexpr float kDefaultClutchTime = 0.1f;
  static constexpr float kDefaultClutchReleaseTime = 0.1f;
  static constexpr bool kDefaultSteerLimit = true;
  // The lock a road tyre can use without sliding: 3 g of lateral
  // acceleration is generous on purpose, so the limit only bites at speed.
  static constexpr float kDefaultSteerMu = 3.0f;
  static constexpr bool kDefaultAutoShiftToReverse = true;
  // Walking pace: slower than this the car counts as standing for the change.
  static constexpr float kDefaultSwitchToReverseSpeedKPH = 1.0f;
  // No counter-steer unless a scene asks for it.
  static constexpr float kDefaultCounterSteerFactor = 0.0f;
  static constexpr float kDefaultMinCounterSteerSpeedKPH = 1.0f;

  // --- limits of the setters ------------------------------------------------------------
  static constexpr float kMinTime = 0.001f;
  static constexpr float kMinSteerMu = 1.0f;
  static constexpr float kMinSwitchToReverseSpeedKPH = 0.0f;
  static constexpr float kMinCounterSteerFactor = 0.0f;
  static constexpr float kMaxCounterSteerFactor = 1.0f;
  static constexpr float kMinMinCounterSteerSpeedKPH = 1.0f;
  // The record's steering x counts as a held key beyond this.
  static constexpr float kSteerDeadBand = 0.1f;

  PlayerCarControl() = default;

  // --- tuning ---------------------------------------------------------------------------
  float SteerTime() const { return _steerTime; }
  void SetSteerTime(float seconds);
  float SteerReleaseTime() const { return _steerReleaseTime; }
  void SetSteerReleaseTime(float seconds);
  float ThrottleTime() const { return _throttleTime; }
  void SetThrottleTime(float seconds);
  float ThrottleReleaseTime() const { return _throttleReleaseTime; }
  void SetThrottleReleaseTime(float seconds);
  float BrakeTime() const { return _brakeTime; }
  void SetBrakeTime(float seconds);
  float BrakeReleaseTime() const { return _brakeReleaseTime; }
  void SetBrakeReleaseTime(float seconds);
  float ClutchTime() const { return _clutchTime; }
  void SetClutchTime(float seconds);
  float ClutchReleaseTime() const { return _clutchReleaseTime; }
  void SetClutchReleaseTime(float seconds);
  bool SteerLimit() const { return _steerLimit; }
  void SetSteerLimit(bool on) { _steerLimit = on; }
  float SteerMu() const { return _steerMu; }
  void SetSteerMu(float mu);
  bool AutoShiftToReverse() const { return _autoShiftToReverse; }
  void SetAutoShiftToReverse(bool on) { _autoShiftToReverse = on; }
  float SwitchToReverseSpeedKPH() const { return _switchToReverseSpeedKPH; }
  void SetSwitchToReverseSpeedKPH(float kph);
  float CounterSteerFactor() const { return _counterSteerFactor; }
  void SetCounterSteerFactor(float factor);
  float MinCounterSteerSpeedKPH() const { return _minCounterSteerSpeedKPH; }
  void SetMinCounterSteerSpeedKPH(float kph);

  // The car driven (none until the bridge is created on a car).
  Physics::CarController* Car() const { return _car.get(); }

  // The record to drive by (none: the car keeps its inputs). The record must
  // outlive the bridge's use of it: the game hands in its driving-input
  // reader, which lives as long as the scene.
  void SetDrivingInput(const DrivingInputRecord* input) { _input = input; }
  const DrivingInputRecord* DrivingInput() const { return _input; }

  // --- the frame's steps, each on its own for tests --------------------------------------
  void UpdateSteerInput(const DrivingInputRecord& input, float dt);
  void UpdateThrottleAndBrakeInput(const DrivingInputRecord& input, float dt);
  void UpdateClutchInput(const DrivingInputRecord& input, float dt);
  void UpdateHandbrakeInput(const DrivingInputRecord& input);

  // The share of full lock the speed allows (1 at low speed and standstill).
  float SteerLockLimit() const;

  // Kept for the scenes that call them; they do nothing.
  void ShiftGear() {}
  void UpdInput() {}

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float _steerTime = kDefaultSteerTime;
  float _steerReleaseTime = kDefaultSteerReleaseTime;
  float _throttleTime = kDefaultThrottleTime;
  float _throttleReleaseTime = kDefaultThrottleReleaseTime;
  float _brakeTime = kDefaultBrakeTime;
  float _brakeReleaseTime = kDefaultBrakeReleaseTime;
  float _clutchTime = kDefaultClutchTime;
  float _clutchReleaseTime = kDefaultClutchReleaseTime;
  bool _steerLimit = kDefaultSteerLimit;
  float _steerMu = kDefaultSteerMu;
  bool _autoShiftToReverse = kDefaultAutoShiftToReverse;
  float _switchToReverseSpeedKPH = kDefaultSwitchToReverseSpeedKPH;
  float _counterSteerFactor = kDefaultCounterSteerFactor;
  float _minCounterSteerSpeedKPH = kDefaultMinCounterSteerSpeedKPH;
  engine::Ref<Physics::CarController> _car;
  const DrivingInputRecord* _input = nullptr;
};

}  // namespace Pandrel::Vexa::Drive
