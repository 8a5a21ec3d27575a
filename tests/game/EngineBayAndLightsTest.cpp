// The steering-wheel model, the engine bay and the car lights, on the first
// car of the fixture scene.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/CarWheel.h"
#include "game/car/EngineManager.h"
#include "game/car/LightCar.h"
#include "game/car/LightsManager.h"
#include "tests/game/GameScene.h"

namespace gametest {
namespace {

using Torvend::CarWheel;
using Torvend::EngineManager;
using Torvend::LightCar;
using Torvend::LightsManager;

constexpr float kUnlit = 3.0f;  // "_RampPower" of an unlit lamp
// Lit is the smaller number: a lamp goes from 3 down to 0.5 as it lights up, so comparisons of
// levels read the opposite way to brightness.
constexpr float kLit = 0.5f;

// Pointers to the objects AddBay creates in the scene. The scene owns them, so they must not be
// used once it is gone.
struct Bay {
  CarWheel* wheel = nullptr;
  engine::Transform* steering = nullptr;
  EngineManager* engine = nullptr;
  std::vector<engine::Transform*> fans;
  engine::Transform* block = nullptr;
  LightsManager* lights = nullptr;
  engine::Transform* covers = nullptr;
  LightCar* brake = nullptr;
  LightCar* reverse = nullptr;
  LightCar* head = nullptr;
  engine::SceneObject* headLamp = nullptr;
};

// Steering wheel, fans, engine block, covers and lamps on the first car.
void AddBay(GameScene& g, Bay& b) {
  engine::Scene& s = *g.building;
  engine::SceneObject& car = *g.muscle.body;
  engine::SceneObject& steer = Child(s, "SteeringWheel", car, {-0.4f, 0.9f, 0.5f});
  // The tilt makes the rest pose differ from no rotation at all, so a turn of the wheel has to be
  // measured against the stored rest pose, as Turn() does.
  steer.transform().SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});
  b.steering = &steer.transform();
  b.wheel = &car.AddComponent<CarWheel>();
  b.wheel->steerWheel = b.steering;
  g.muscle.stats->carWheel = b.wheel;

  engine::SceneObject& bay = Child(s, "Bay", car, {0.0f, 0.6f, 1.5f});
  b.engine = &bay.AddComponent<EngineManager>();
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& fan = Child(s, "Fan" + std::to_string(i), bay, {0.3f * static_cast<float>(i), 0.0f, 0.5f});
    b.fans.push_back(&fan.transform());
    b.engine->fan.emplace_back(&fan.transform());
  }
  b.block = &Child(s, "Block", bay, {0.0f, 0.1f, 0.0f}).transform();
  b.engine->engineShake = b.block;
  // Together with the frame time this bounds the shake: 0.02 * 0.5 = 0.01 from the rest position.
  b.engine->shakeDelta = 0.5f;
  g.muscle.manager->engineManager = b.engine;

  engine::SceneObject& lights = Child(s, "Lights", car);
  b.lights = &lights.AddComponent<LightsManager>();
  b.covers = &Child(s, "Covers", lights, {0.0f, 0.7f, 2.0f}).transform();
  b.lights->lightCovers = b.covers;
  auto lamp = [&](const char* name, ::TypeLight kind) {
    engine::SceneObject& o = Child(s, name, lights);
    auto material = engine::Material::Make(glm::vec4(1, 0, 0, 1));
    // 7 is neither the lit nor the unlit level, so finding one of those in the material later
    // shows that the lamp wrote it.
    material->SetFloat(LightCar::kRampPower, 7.0f);
    o.AddComponent<engine::MeshRenderer>(nullptr, material);
    auto& l = o.AddComponent<LightCar>();
    // maxIntensity takes the unlit level and minIntensity the lit one, since the larger ramp power
    // is the darker state.
    l.maxIntensity = kUnlit;
    l.minIntensity = kLit;
    l.typeLight = kind;
    // Lamps of all three kinds go into brakeLights, and typeLight tells them apart. That is why
    // the reverse and head lamps switch on and off with the covers too.
    b.lights->brakeLights.emplace_back(&l);
    return &l;
  };
  b.brake = lamp("BrakeLamp", ::TypeLight::BRAKE);
  b.reverse = lamp("ReverseLamp", ::TypeLight::REVERSE);
  b.head = lamp("HeadLampGlow", ::TypeLight::Head);
  // A plain object without a LightCar: the manager just switches it active or inactive, with no
  // fading level to follow.
  b.headLamp = &Child(s, "HeadLamp", lights);
  b.lights->headLight.emplace_back(b.headLamp);
  g.muscle.manager->lightManager = b.lights;
}

// bay must be declared before g. The constructor of g runs the tune callback, which fills bay
// through AddBay; in the other order bay would be initialised afterwards and lose its pointers.
struct BayScene {
  Bay bay;
  GameScene g{{.secondCar = false, .tune = [this](GameScene& s) { AddBay(s, bay); }}};
  float Ramp(const LightCar* lamp) const { return lamp->material->GetFloat(LightCar::kRampPower); }
  float CoverAngle() const {
    float x = bay.covers->localEulerAngles().x;
    // Brings an angle given as 0..360 into -180..180, so a cover raised by 45 degrees reads -45
    // and not 315.
    return x > 180.0f ? x - 360.0f : x;
  }
};

// --- the steering-wheel model ------------------------------------------------------------

struct SteeringWheel : ::testing::Test {
  BayScene b;
  CarWheel& w = *b.bay.wheel;
  void SetUp() override { b.g.Frame(); }
  // The wheel's turn from its rest pose about its own y axis, degrees.
  float Turn() const {
    // The rotation since rest, in the wheel's own axes. Twice atan2(y, w) is its angle about y;
    // the minus sign and the division by rotateFactor undo how the model is turned, so the result
    // compares directly with steerWheelAngle.
    const glm::quat rel = glm::inverse(w.rot) * b.bay.steering->localRotation();
    return -glm::degrees(2.0f * std::atan2(rel.y, rel.w)) / w.rotateFactor;
  }
};

TEST_F(SteeringWheel, AtStandstillFullLockTargets320DegreesWithNoWobble) {
  // A step closes frame time * rate of the gap. 0.02 * 1000 = 20 is far more than the whole gap,
  // so the wheel lands on its target in one call.
  w.steerWheelRotateFactor = 1000.0f;  // jump to the target
  for (const float s : {1.0f, -1.0f, 0.5f}) {
    SCOPED_TRACE(s);
    for (int i = 0; i < 3; ++i) w.SteerWheelControl(s);
    EXPECT_NEAR(w.steerWheelAngle, 320.0f * s, 1e-3f);
    EXPECT_FLOAT_EQ(w.steerwheelOffset, 0.0f);
  }
}

TEST_F(SteeringWheel, AtTheSpeedScaleFullLockIs10DegreesPlusAWobbleOfUpTo648) {
  // Speed is set by hand and SteerWheelControl called directly; no frame runs in this test that
  // could replace it with the speed of the standing car.
  w.speed = 162.0f;  // 162 / 3.6 = 45
  w.steerWheelRotateFactor = 1000.0f;
  // Forty fixed seeds try many random offsets and still give the same run each time.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Global().Seed(seed);
    // A timer below zero has run out, so the next call draws a new offset.
    w.angleChangeTimer = -1.0f;
    w.SteerWheelControl(1.0f);
    EXPECT_LE(std::abs(w.steerwheelOffset), 64.8f + 1e-3f);
    EXPECT_NEAR(w.steerWheelAngle, 10.0f + w.steerwheelOffset, 1e-3f);
    // Adding the frame time back undoes the countdown made in the same call. The shortest hold,
    // counted from -1, then gives -1 + 0.2 = -0.8.
    EXPECT_GE(w.angleChangeTimer + engine::Time::delta(), -1.0f + 0.2f - 1e-4f) << "held 0.2..1 s";
  }
}

TEST_F(SteeringWheel, EachFrameClosesFrameTimeTimesTheRateOfTheGapAndTurnsTheModel) {
  // At 60 frames a second and rate 1: 1/60 of the remaining gap each frame.
  for (int i = 0; i < 3; ++i) b.g.rt.Frame(1.0f / 60.0f);
  const float before = w.steerWheelAngle;
  b.g.muscle.car->SetSteerInput(1.0f);
  b.g.rt.Frame(1.0f / 60.0f);
  // From a wheel at 0 the first step is 320 / 60, about 5.33 degrees.
  EXPECT_NEAR(w.steerWheelAngle - before, (320.0f - before) / 60.0f, 1e-3f);
  EXPECT_NEAR(Turn(), w.steerWheelAngle, 1e-2f) << "the condition steps the wheel with the car's steering input";
}

// --- the engine bay -----------------------------------------------------------------------------

TEST(EngineBay, AStoppedEngineLeavesFansAndBlockWhereTheyWere) {
  BayScene b;
  b.g.Frame();
  const glm::quat fan = b.bay.fans[0]->localRotation();
  const glm::vec3 block = b.bay.block->localPosition();
  // Exact equality is right below: a stopped engine must not write the poses at all, not even by a
  // tiny amount.
  b.g.Run(1.0f);
  EXPECT_EQ(b.bay.fans[0]->localRotation(), fan);
  EXPECT_EQ(b.bay.block->localPosition(), block);
}

TEST(EngineBay, GettingIntoACompleteCarStartsItFansTurn450DegreesASecondAndTheBlockShakesEveryFourthFrame) {
  BayScene b;
  b.g.Frame();
  const glm::vec3 rest = b.bay.block->localPosition();
  b.g.game->GetInCar();
  EXPECT_TRUE(b.bay.engine->isStarted);
  int moves = 0;
  glm::vec3 before = rest;
  float turned = 0.0f;
  glm::quat last = b.bay.fans[1]->localRotation();
  for (int i = 0; i < 20; ++i) {
    b.g.Frame();
    const glm::quat now = b.bay.fans[1]->localRotation();
    // The turn is summed frame by frame, at 450 * 0.02 = 9 degrees each. The total is 180 degrees,
    // where a single reading from first to last pose could come out with either sign.
    const glm::quat step = glm::inverse(last) * now;
    turned += glm::degrees(2.0f * std::atan2(step.z, step.w));
    last = now;
    const glm::vec3 at = b.bay.block->localPosition();
    // Distance is taken from the rest position, so offsets that added up from shake to shake would
    // soon break the bound.
    EXPECT_LE(glm::distance(at, rest), kDt * b.bay.engine->shakeDelta + 1e-5f);
    // The block holds its offset between shakes, so any difference marks a new one: 20 frames / 4
    // = 5.
    if (at != before) ++moves;
    before = at;
  }
  EXPECT_NEAR(turned, 450.0f * 20 * kDt, 1e-2f);
  EXPECT_EQ(moves, 5) << "a new offset on every fourth of 20 frames";
  // Taking a wheel off stops it; the block keeps its last offset.
  b.g.game->GetOutCar();
  // Getting out alone leaves the engine running. KillEngine works from curPart, so the wheel has
  // to be set first.
  b.g.game->curPart = b.g.muscle.Part(CarParts::wheelBackLeft);
  b.g.game->KillEngine();
  EXPECT_FALSE(b.bay.engine->isStarted);
  const glm::vec3 held = b.bay.block->localPosition();
  // Eight frames span two shake periods, so a shake that went on would show.
  b.g.Frame(8);
  EXPECT_EQ(b.bay.block->localPosition(), held);
}

// --- the lights -------------------------------------------------------------------------------

struct Lights : ::testing::Test {
  BayScene b;
  LightsManager& lights = *b.bay.lights;
  FakeDisplay& display = *b.g.display;
  void SetUp() override { b.g.Frame(); }
};

TEST_F(Lights, StartOffWithCoversDownLampsUnlitAndSwitchedOff) {
  EXPECT_FALSE(lights.isOpened);
  EXPECT_TRUE(lights.isCompleted);
  for (const LightCar* lamp : {b.bay.brake, b.bay.reverse, b.bay.head}) {
    EXPECT_TRUE(lamp->isInit);
    EXPECT_FALSE(lamp->isTurnOn);
    EXPECT_FALSE(lamp->sceneObject().activeSelf());
    // Switching a lamp off writes a level kOffDrop below the unlit one, not the unlit level
    // itself.
    EXPECT_FLOAT_EQ(b.Ramp(lamp), kUnlit - LightCar::kOffDrop);
    // AddBay never sets carController, so the lamps must have found their car on their own.
    EXPECT_EQ(lamp->carController.get(), b.g.muscle.car);
  }
  EXPECT_FALSE(b.bay.headLamp->activeSelf());
  EXPECT_FLOAT_EQ(b.CoverAngle(), 0.0f);
}

TEST_F(Lights, TheFirstPressTurnsTheCoversUpIn1sAndLightsEverythingTheSecondTurnsThemBack) {
  b.g.game->TurnOnLights();
  EXPECT_TRUE(lights.isOpened);
  EXPECT_TRUE(display.lightIcon);
  EXPECT_TRUE(b.bay.headLamp->activeSelf());
  for (const LightCar* lamp : {b.bay.brake, b.bay.reverse, b.bay.head}) {
    EXPECT_TRUE(lamp->isTurnOn);
    EXPECT_TRUE(lamp->sceneObject().activeSelf());
  }
  b.g.Run(0.5f);
  // 90 degrees in one second gives 45 after half of it. The tolerance of 2 is about one frame of
  // travel, 1.8 degrees.
  EXPECT_NEAR(b.CoverAngle(), -45.0f, 2.0f) << "linear";
  EXPECT_FALSE(lights.isCompleted);
  // One frame more than the remaining half second, so that rounding of the time steps cannot leave
  // the turn unfinished.
  b.g.Run(0.52f);
  EXPECT_NEAR(b.CoverAngle(), -90.0f, 1e-2f);
  EXPECT_TRUE(lights.isCompleted);

  b.g.game->TurnOnLights();
  EXPECT_FALSE(lights.isOpened);
  EXPECT_EQ(display.calls.back(), "LightUI off") << "the icon back to white";
  // The head lamp goes dark at the press, while the covers still have their whole way down ahead
  // of them.
  EXPECT_FALSE(b.bay.headLamp->activeSelf());
  b.g.Run(1.02f);
  EXPECT_NEAR(b.CoverAngle(), 0.0f, 1e-2f);
}

TEST_F(Lights, APressDuringTheTurnReversesItFromWhereTheCoversAreIn06s) {
  lights.SetCovers();
  b.g.Run(0.3f);
  const float reached = b.CoverAngle();
  // 0.3 s at 90 degrees a second.
  ASSERT_NEAR(reached, -27.0f, 2.0f);
  lights.SetCovers();
  b.g.Frame();
  // The way back takes 0.6 s from wherever the covers stand: from -27 the first frame leaves -27 *
  // (1 - 0.02 / 0.6) = -26.1.
  EXPECT_NEAR(b.CoverAngle(), reached * (1.0f - kDt / 0.6f), 0.5f) << "from where it stood, one turn only";
  b.g.Run(0.3f);
  // Sixteen frames, 0.32 s, have passed since the press: -27 * (1 - 0.32 / 0.6) is about -12.6.
  EXPECT_NEAR(b.CoverAngle(), reached * (1.0f - 16.0f * kDt / 0.6f), 0.5f);
  b.g.Run(0.32f);
  EXPECT_NEAR(b.CoverAngle(), 0.0f, 1e-2f);
  EXPECT_TRUE(lights.isCompleted);
  // Runs past the moment the first, interrupted turn would have ended, so a leftover of it would
  // pull the covers up again.
  b.g.Run(0.5f);
  EXPECT_NEAR(b.CoverAngle(), 0.0f, 1e-2f) << "no earlier turn comes back";
}

TEST_F(Lights, BrakeLampsLightAboveAFifthOfBrakeOnlyWithTheLightsOn) {
  CarController& car = *b.g.muscle.car;
  // The brake is written directly, since the lamps read TargetBrake and nobody is driving the car
  // here.
  car.TargetBrake = 1.0f;
  b.g.Run(0.5f);
  EXPECT_FALSE(b.bay.brake->isIgnite) << "lights off: braking changes no lamp";
  EXPECT_FLOAT_EQ(b.Ramp(b.bay.brake), kUnlit - LightCar::kOffDrop);

  lights.SetCovers();
  car.TargetBrake = 0.2f;
  b.g.Run(0.5f);
  EXPECT_FALSE(b.bay.brake->isIgnite) << "exactly 0.2 is not braking";
  car.TargetBrake = 0.21f;
  b.g.Frame();
  EXPECT_TRUE(b.bay.brake->isIgnite);
  // The gap to the lit level shrinks by frame time x 7 each frame.
  const float start = kUnlit - LightCar::kOffDrop;
  // One frame closes 0.02 * 7 = 0.14 of the gap: 3 + (0.5 - 3) * 0.14 = 2.65.
  EXPECT_NEAR(b.bay.brake->curIntencity, kUnlit + (kLit - kUnlit) * (kDt * 7.0f), 1e-4f)
      << "from the unlit level (the lamp's own value, not the dropped one " << start << ")";
  b.g.Run(1.0f);
  EXPECT_TRUE(b.bay.brake->isComplete);
  // Closing a share of the gap each frame comes ever nearer without landing on the level, so a
  // lamp counts as complete within kSettled of it. The check after release uses the same margin
  // from the other side.
  EXPECT_LE(b.bay.brake->curIntencity, kLit + LightCar::kSettled);
  car.TargetBrake = 0.0f;
  b.g.Run(1.0f);
  EXPECT_FALSE(b.bay.brake->isIgnite);
  EXPECT_GE(b.bay.brake->curIntencity, kUnlit - LightCar::kSettled);
  // Reverse and head lamps stay unlit until told.
  EXPECT_FALSE(b.bay.reverse->isIgnite);
  EXPECT_FALSE(b.bay.head->isIgnite);
  // The brake input has no effect on this lamp; SetLight is what ignites it, and it then fades to
  // the lit level in the same way.
  b.bay.reverse->SetLight(true);
  b.g.Run(1.0f);
  EXPECT_LE(b.bay.reverse->curIntencity, kLit + LightCar::kSettled);
}

}  // namespace
}  // namespace gametest
