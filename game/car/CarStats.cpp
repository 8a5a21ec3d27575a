#include "game/car/CarStats.h"

#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/car/CarWheel.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Torvend {

using Pandrel::Vexa::Physics::CarController;

namespace {

constexpr const char* kCapParameter = "capOpen";

engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& o) {
  engine::SceneObject* obj = o.get();
  return obj ? &obj->transform() : nullptr;
}

float LocalZ(const engine::Ref<engine::SceneObject>& o) {
  engine::Transform* t = TransformOf(o);
  return t ? t->localEulerAngles().z : 0.0f;
}

float LocalX(const engine::Ref<engine::SceneObject>& o) {
  engine::Transform* t = TransformOf(o);
  return t ? t->localEulerAngles().x : 0.0f;
}

// Turns a needle about its local z toward target by the fraction t of the
// shorter way; its local x and y stay.
void EaseNeedle(const engine::Ref<engine::SceneObject>& needle, float target, float t) {
  engine::Transform* n = TransformOf(needle);
  if (!n) return;
  glm::vec3 e = n->localEulerAngles();
  e.z += engine::DeltaAngle(e.z, target) * engine::Clamp01(t);
  n->SetLocalEulerAngles(e);
}

void SetNeedleZ(const engine::Ref<engine::SceneObject>& needle, float z) {
  engine::Transform* n = TransformOf(needle);
  if (!n) return;
  glm::vec3 e = n->localEulerAngles();
  e.z = z;
  n->SetLocalEulerAngles(e);
}

void SetNeedle(const engine::Ref<engine::SceneObject>& needle, const glm::vec3& euler) {
  if (engine::Transform* n = TransformOf(needle)) n->SetLocalEulerAngles(euler);
}

void SetCap(const engine::Ref<engine::Animator>& cap, bool open) {
  if (engine::Animator* a = cap.get()) a->SetBool(kCapParameter, open);
}

// A share that the levels cannot divide into nonsense: 0 for a capacity of
// 0 or less (refused at scene build, but a frame must not turn into NaN).
float Share(float level, float capacity) { return capacity > 0.0f ? level / capacity : 0.0f; }

}  // namespace

// --- validation ---------------------------------------------------------------------------

std::optional<std::string> CarStats::ValidationError() const {
  const std::string where = "CarStats on '" + name() + "': ";
  auto bad = [&](const char* field, float value, const char* rule) {
    return where + field + " is " + std::to_string(value) + "; " + rule;
  };
  if (!(heatEngineNormal >= kHeatFloor))
    return bad("heatEngineNormal", heatEngineNormal, "it must be at least 100 (the heat never reads below 100)");
  if (!(heatEngineMax > 0.0f))
    return bad("heatEngineMax", heatEngineMax, "it must be above 0 (it is the heat needle's full scale)");
  if (!(oilCapacity > 0.0f))
    return bad("oilCapacity", oilCapacity, "it must be above 0 (the oil burn divides by it)");
  if (!(coolrantCapacity > 0.0f))
    return bad("coolrantCapacity", coolrantCapacity, "it must be above 0 (the coolant burn divides by it)");
  return std::nullopt;
}

void CarStats::Validate() const {
  if (std::optional<std::string> error = ValidationError()) throw std::invalid_argument(*error);
}

// --- set-up and the body ------------------------------------------------------------------

void CarStats::Init(CarController& car) {
  if (engine::SceneObject* lamp = brakeGO.get()) lamp->SetActive(false);
  carCont = &car;
  _initialNeedleAngleRPM = LocalZ(RPMNeedle);
  _initialNeedleAngleKMH = LocalZ(KMHNeedle);
  _initialNeedleAngleFuel = LocalZ(fuelNeedle);
  _initialNeedleAngleHeatX = LocalX(heatNeedle);
  _initoilX = LocalX(oilNeedle);
  SetBodyKinematic(true);
  isStart = false;
}

bool CarStats::BodyKinematic() const {
  const CarController* car = carCont.get();
  const engine::RigidBody* body = car ? car->Rigidbody() : nullptr;
  return body ? body->isKinematic() : false;
}

void CarStats::SetBodyKinematic(bool kinematic) const {
  const CarController* car = carCont.get();
  if (engine::RigidBody* body = car ? car->Rigidbody() : nullptr) body->SetKinematic(kinematic);
}

void CarStats::SetInCar() {
  // A reset under way holds the body; its release then leaves it dynamic.
  if (isReset)
    kinematicAfterReset = false;
  else
    SetBodyKinematic(false);
}

void CarStats::SetOutCar() {
  if (isReset)
    kinematicAfterReset = true;
  else
    SetBodyKinematic(true);
}

float CarStats::KMHTrue() const {
  const CarController* car = carCont.get();
  return car ? car->SpeedKPH() : 0.0f;
}

// --- every frame --------------------------------------------------------------------------

void CarStats::OnFrame() {
  const float dt = engine::Time::delta();
  GetValues(dt);
  CheckCap(dt);
}

void CarStats::GetValues(float dt) {
  CarController* car = carCont.get();
  if (!car) return;  // not yet given its car

  // Rev and speed needles, eased the shorter way.
  RPM = car->Engine().RPM();
  EaseNeedle(RPMNeedle, _initialNeedleAngleRPM - kRevNeedleSpan * engine::Clamp01(RPM / kRevFullScale),
             dt * kNeedleRate);
  KMH = car->SpeedMph();
  EaseNeedle(KMHNeedle, _initialNeedleAngleKMH - kSpeedNeedleSpan * engine::Clamp01(KMH / kSpeedFullScaleMph),
             dt * kNeedleRate);

  // Fuel: linear burn while running; the needle is set, not eased.
  if (isStart) fuelTank -= fuelConsumptionRate * 0.5f * dt;
  fuelTank = engine::Clamp(fuelTank, 0.0f, std::max(fuelTankCapacity, 0.0f));
  const float fuelShare = engine::Clamp01(Share(fuelTank, fuelTankCapacity));
  SetNeedleZ(fuelNeedle, _initialNeedleAngleFuel + kFuelNeedleSpan * (1.0f - fuelShare));

  // Coolant: a fixed share of what is left, so it falls off exponentially.
  if (isStart) coolrantTank -= Share(coolrantTank, coolrantCapacity) * coolConsumptionRate * dt;
  coolrantTank = engine::Clamp(coolrantTank, 0.0f, std::max(coolrantCapacity, 0.0f));

  // Heat rises with whatever rpm the engine holds, running or not, and is
  // held between the floor and the ceiling (the floor first, so a ceiling
  // under 100 still wins).
  heatEngine += RPM / kHeatRefRPM * heatRate * dt;
  const float ceiling = coolrantTank < kCoolantLowLevel ? heatEngineMax : heatEngineNormal;
  heatEngine = std::max(heatEngine, kHeatFloor);
  heatEngine = std::min(heatEngine, ceiling);
  _initialNeedleAngleHeat = heatEngineMax > 0.0f ? heatEngine / heatEngineMax * kHeatNeedleSpan : 0.0f;
  SetNeedle(heatNeedle, glm::vec3(_initialNeedleAngleHeatX, 0.0f, kHeatNeedleZero - _initialNeedleAngleHeat));

  // Oil, as the coolant; the warning needle below one unit.
  if (isStart) oilTank -= Share(oilTank, oilCapacity) * oilConsume * dt;
  oilTank = engine::Clamp(oilTank, 0.0f, std::max(oilCapacity, 0.0f));
  SetNeedle(oilNeedle, glm::vec3(_initoilX, 0.0f, oilTank < kOilWarningLevel ? kOilWarningAngle : 0.0f));

  // Handbrake lamp, switched only when it differs.
  if (engine::SceneObject* lamp = brakeGO.get())
    if (lamp->activeSelf() != car->HandbrakeInput()) lamp->SetActive(car->HandbrakeInput());

  // A slow car that has rolled over is set back on its wheels after a while;
  // the steering wheel in the cabin turns with the steering.
  ResetCar();
  SteerWheel();

  // A manual reset holds the body still for a moment, then lets it go as it
  // was before.
  if (isReset) {
    resetBtnTime += dt;
    if (resetBtnTime > kResetHoldSeconds) {
      resetBtnTime = 0.0f;
      isReset = false;
      SetBodyKinematic(kinematicAfterReset);
    }
  }
}

void CarStats::ResetCar() {
  CarController* car = carCont.get();
  if (!car || KMH >= kRightingMaxMph || BodyKinematic()) return;
  engine::Transform& t = car->transform();
  const float roll = t.eulerAngles().z;
  if (!(roll > kRightingMinRoll && roll < kRightingMaxRoll)) return;
  // Counted over every frame the car lay so since the last righting or reset.
  resetTime += engine::Time::delta();
  if (resetTime > kRightingSeconds) {
    t.SetRotation(engine::QuatFromEuler(glm::vec3(0.0f, t.eulerAngles().y, 0.0f)));
    t.SetPosition(t.position() + glm::vec3(0.0f, kRightingLift, 0.0f));
    resetTime = 0.0f;
  }
}

void CarStats::SteerWheel() {
  CarWheel* wheel = carWheel.get();
  const CarController* car = carCont.get();
  if (wheel && car) wheel->SteerWheelControl(car->SteerInput());
}

void CarStats::ResetCarApply() {
  CarController* car = carCont.get();
  if (!car || !(KMH < kResetMaxMph) || isReset) return;
  isReset = true;
  kinematicAfterReset = BodyKinematic();
  SetBodyKinematic(true);
  engine::Transform& t = car->transform();
  t.SetRotation(engine::QuatFromEuler(glm::vec3(0.0f, t.eulerAngles().y, 0.0f)));
  // 2 m up and 1 m along the world's z, not the car's forward.
  t.SetPosition(t.position() + glm::vec3(0.0f, 2.0f, 1.0f));
  resetTime = 0.0f;
}

// --- refuelling and caps ------------------------------------------------------------------

void CarStats::RefuelTank() {
  fuelTank = engine::Clamp(fuelTank + refuelRate, 0.0f, std::max(fuelTankCapacity, 0.0f));
  OpenCapTank(true);
  isOpenCap = true;
  timerCap = 0.0f;
}

void CarStats::RefuelOil() {
  oilTank = engine::Clamp(oilTank + oilRefuel, 0.0f, std::max(oilCapacity, 0.0f));
  OpenCapOil(true);
  isOpenCap = true;
  timerCap = 0.0f;
}

void CarStats::RefuelCoolant() {
  coolrantTank = engine::Clamp(coolrantTank + coolRefuel, 0.0f, std::max(coolrantCapacity, 0.0f));
  OpenCapCoolant(true);
  isOpenCap = true;
  timerCap = 0.0f;
}

void CarStats::OpenCapOil(bool isOpen) { SetCap(capOil, isOpen); }
void CarStats::OpenCapTank(bool isOpen) { SetCap(capTank, isOpen); }
void CarStats::OpenCapCoolant(bool isOpen) { SetCap(capCoolant, isOpen); }

void CarStats::CheckCap(float dt) {
  if (!isOpenCap) return;
  timerCap += dt;
  if (timerCap > kCapCloseSeconds) {
    timerCap = 0.0f;
    isOpenCap = false;
    OpenCapOil(false);
    OpenCapTank(false);
    OpenCapCoolant(false);
  }
}

}  // namespace Torvend
