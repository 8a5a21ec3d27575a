#pragma once
// One car's condition as the game keeps it: fuel, oil and coolant with their
// use and refuel steps, engine heat, the running flag and the speed in miles
// per hour for the game's speed gates. It also turns the dashboard needles,
// shows the handbrake lamp, rights a car left on its side, ends a manual
// reset and closes the filler caps after refuelling.
//
// Scene-set: the needles RPMNeedle, KMHNeedle, heatNeedle, fuelNeedle and
// oilNeedle (their rest angles are read at Init), the handbrake lamp brakeGO,
// the steering-wheel model carWheel, the cap animators capOil, capTank and
// capCoolant (boolean "capOpen"), heatEngineNormal (heat ceiling with
// coolant; at least 100) and heatEngineMax (ceiling without; above 0; also
// the heat needle's full scale). The levels,
// capacities, rates and steps start at a full car's values (fuel 72, oil 5.7,
// coolant 15; steps 0.15) and may be tuned. Call Validate() when the scene is
// built: it refuses values the condition step would divide by or clamp into
// nonsense.
//
// The levels and the heat do not act on the car: an empty tank still drives.
// They drive the needles, the oil warning and the filler labels. The heat only
// rises (with engine speed) and is held between 100 and the ceiling.
//
// Every frame, in this order: rev and speed needles (eased), fuel burn and
// needle, coolant burn, heat and its needle, oil burn and warning needle,
// handbrake lamp, the automatic righting, the steering wheel, the end of a
// manual reset; then the cap timer. Fuel burns linearly (half its rate per
// second), oil and coolant by a fixed share of what is left.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/car/CarWheel.h"

namespace engine {
class Animator;
}

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Torvend {

class CarStats : public engine::Component {
 public:
  // --- needle scales ---------------------------------------------------------------------
  // The rev needle spans 250 degrees for 9000 rpm, the speed needle 220 for
  // 150 mph; both turn against their local z (clockwise on the dial).
  static constexpr float kRevNeedleSpan = 250.0f;
  static constexpr float kRevFullScale = 9000.0f;
  static constexpr float kSpeedNeedleSpan = 220.0f;
  static constexpr float kSpeedFullScaleMph = 150.0f;
  // Needle easing: the fraction 50 x frame time of the way each frame.
  static constexpr float kNeedleRate = 50.0f;
  // The fuel needle stands 72 degrees past its rest angle on an empty tank.
  static constexpr float kFuelNeedleSpan = 72.0f;
  // Heat needle: 101 degrees of deflection at full scale, from 70.
  static constexpr float kHeatNeedleSpan = 101.0f;
  static constexpr float kHeatNeedleZero = 70.0f;
  // The oil warning needle stands at 36 degrees below one unit of oil.
  static constexpr float kOilWarningAngle = 36.0f;
  static constexpr float kOilWarningLevel = 1.0f;
  // Below one unit of coolant the heat may climb to heatEngineMax.
  static constexpr float kCoolantLowLevel = 1.0f;
  // The heat never reads below this once the first frame has run.
  static constexpr float kHeatFloor = 100.0f;
  // The heat gain is heatRate per second at this engine speed.
  static constexpr float kHeatRefRPM = 9000.0f;

  // --- righting and reset ----------------------------------------------------------------
  // A car rolled past 60 degrees either way, below 5 mph, for 4 s in all, is
  // stood up 3 m higher.
  static constexpr float kRightingMaxMph = 5.0f;
  static constexpr float kRightingMinRoll = 60.0f;
  static constexpr float kRightingMaxRoll = 300.0f;
  static constexpr float kRightingSeconds = 4.0f;
  static constexpr float kRightingLift = 3.0f;
  // The manual reset: below 2 mph, 2 m up and 1 m along world z, held
  // kinematic for 0.4 s.
  static constexpr float kResetMaxMph = 2.0f;
  static constexpr float kResetHoldSeconds = 0.4f;
  // The caps close this long after the last refuel step, seconds.
  static constexpr float kCapCloseSeconds = 2.0f;

  engine::Ref<engine::SceneObject> RPMNeedle;
  engine::Ref<engine::SceneObject> KMHNeedle;
  engine::Ref<engine::SceneObject> heatNeedle;
  engine::Ref<engine::SceneObject> fuelNeedle;
  engine::Ref<engine::SceneObject> oilNeedle;
  engine::Ref<engine::SceneObject> brakeGO;
  float fuelTankCapacity = 72.0f;
  float fuelTank = 72.0f;
  float fuelConsumptionRate = 0.1f;  // the tank loses half of this per second of running
  float refuelRate = 0.15f;
  float oilCapacity = 5.7f;
  float oilTank = 5.7f;
  float oilConsume = 0.1f;
  float oilRefuel = 0.15f;
  float coolrantCapacity = 15.0f;
  float coolrantTank = 15.0f;
  float coolConsumptionRate = 0.1f;
  float coolRefuel = 0.15f;
  float heatEngineNormal = 0.0f;  // scene: at least 100
  float heatEngineMax = 0.0f;     // scene: above 0
  float heatEngine = 0.0f;
  float heatRate = 0.1f;  // heat gained per second at 9000 rpm
  float RPM = 0.0f;
  float KMH = 0.0f;  // miles per hour, despite the name
  engine::Ref<Pandrel::Vexa::Physics::CarController> carCont;
  float _initialNeedleAngleRPM = 0.0f;
  float _initialNeedleAngleKMH = 0.0f;
  float _initialNeedleAngleFuel = 0.0f;
  float _initialNeedleAngleHeat = 0.0f;
  float _initialNeedleAngleHeatX = 0.0f;
  float _initoilX = 0.0f;
  engine::Ref<CarWheel> carWheel;  // the steering-wheel model; none: nothing turns
  engine::Ref<engine::Animator> capOil;
  engine::Ref<engine::Animator> capTank;
  engine::Ref<engine::Animator> capCoolant;
  bool isStart = false;  // engine running: fluids burn only while set
  float resetTime = 0.0f;
  float resetBtnTime = 0.0f;
  bool isReset = false;
  bool isOpenCap = false;
  float timerCap = 0.0f;

  // The first problem with the tuning, naming the field; none when it is
  // usable. Validate() throws std::invalid_argument with that text.
  std::optional<std::string> ValidationError() const;
  void Validate() const;

  // Takes the car: lamp hidden, rest angles read, body kinematic, not running.
  void Init(Pandrel::Vexa::Physics::CarController& car);
  void SetStartEngine(bool start) { isStart = start; }
  // The body becomes dynamic (getting into a complete car) or kinematic
  // (getting out). During a manual reset the change waits for its release.
  void SetInCar();
  void SetOutCar();

  // The automatic righting test; part of the frame step.
  void ResetCar();
  // The steering-wheel model follows the car's steering input; part of the
  // frame step.
  void SteerWheel();
  // The manual reset, below 2 mph.
  void ResetCarApply();

  // One refuel step of that fluid: level up by its step (clamped to the
  // capacity), its cap opened, the close timer restarted.
  void RefuelTank();
  void RefuelOil();
  void RefuelCoolant();
  void OpenCapOil(bool isOpen);
  void OpenCapTank(bool isOpen);
  void OpenCapCoolant(bool isOpen);

  // The car's speed in km/h.
  float KMHTrue() const;

 protected:
  void OnFrame() override;

 private:
  void GetValues(float dt);
  void CheckCap(float dt);
  void SetBodyKinematic(bool kinematic) const;
  bool BodyKinematic() const;

  // The body's kinematic flag to restore when a manual reset lets go.
  bool kinematicAfterReset = false;
};

}  // namespace Torvend
