// The computer-driven car's drive step, number by number: gears and revs,
// steering, reverse, anti-lock pulses, speed cap, downforce, traction
// control and the heading assist, on a standing car in a real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "tests/extras/AiCarScene.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Physics {
// Sets a wheel's slip as a spinning or locking tyre would leave it.
struct WheelTestAccess {
  static void SetSlipRatio(Wheel& w, float slip) { w._slipRatio = slip; }
};
}  // namespace Pandrel::Vexa::Physics

namespace aicar {
namespace {

using Pandrel::Vexa::Physics::WheelTestAccess;

// A car that has started and settled on its wheels, with its driver off, so
// that only the test calls Move.
struct StandingCar {
  engine::Runtime rt;
  AiCarRig car;

  explicit StandingCar(std::function<void(AnyCarAI&)> tune = {}) {
    engine::Random::Global().Seed(1);
    LoadScene(rt, [this, tune](engine::Scene& s) {
      AddGround(s);
      car = AddAiCar(s, {.driving = false, .tune = tune});
    });
    Step(rt, 1);
    car.driver()->SetEnabled(false);
    Step(rt, 30);
  }
  AnyCarAI& ai() { return *car.ai; }
  void SlipAll(float slip) {
    for (AIWheelCollider* w : car.wheels) WheelTestAccess::SetSlipRatio(*w->wheel(), slip);
  }
};

TEST(AiCarModel, GearsClimbOneStepAtATimeToTheSpeedsShareOfTopSpeed) {
  struct Case {
    float share;    // of maxSpeed
    int startGear;
    std::vector<int> gears;  // after each drive step
  } cases[] = {
      {0.5f, 0, {1, 2, 2, 2}},
      {0.9f, 0, {1, 2, 3, 4, 4}},  // 4 is the top of five gears
      {0.1f, 1, {0, 0}},
      {0.19f, 1, {0}},
      {0.2f, 1, {1}},  // on the boundary it holds
      {0.0f, 4, {3, 2, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    StandingCar s;
    s.ai().currentGear = c.startGear;
    s.ai().reverseGearOn = false;  // rolling forward, not backing away
    for (std::size_t i = 0; i < c.gears.size(); ++i) {
      s.ai().currentSpeed = c.share * s.ai().maxSpeed;
      s.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
      EXPECT_EQ(s.ai().currentGear, c.gears[i]) << "share " << c.share << " step " << i;
    }
  }
}

TEST(AiCarModel, RevsFollowTheSpeedWithinTheGear) {
  StandingCar s;
  // Gear 0 of 5 spans 0 .. 0.2 of top speed; 0.1 is halfway, and the revs
  // move a tenth of the way there per 0.02 s step (5 per second).
  s.ai().currentSpeed = 0.1f * s.ai().maxSpeed;
  s.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(s.ai().gearFactor, 0.05f, 1e-5f);
  EXPECT_NEAR(s.ai().RPM, 0.05f, 1e-5f);
  // In gear 2 the band starts at 1 - (1 - 0.4)^2 = 0.64 of the revs.
  s.ai().currentGear = 2;
  s.ai().gearFactor = 0.0f;
  s.ai().currentSpeed = 0.4f * s.ai().maxSpeed;
  s.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(s.ai().RPM, 0.64f, 1e-5f);
}

TEST(AiCarModel, StandingOnTheBrakeReversesAndHoldsTheGearboxDown) {
  StandingCar s;
  s.ai().Move(0.5f, 0.0f, -1.0f, 0.0f);
  EXPECT_TRUE(s.ai().reverseGearOn);
  EXPECT_FLOAT_EQ(s.ai().BrakeInput, 1.0f);
  for (AIWheelCollider* w : s.car.wheels) {
    EXPECT_FLOAT_EQ(w->motorTorque, -s.ai().reverseTorque);
    EXPECT_FLOAT_EQ(w->brakeTorque, 0.0f);
  }
  // Halfway to 0.5 x 30 degrees on the front wheels only.
  EXPECT_FLOAT_EQ(s.car.wheels[0]->steerAngle, 7.5f);
  EXPECT_FLOAT_EQ(s.car.wheels[1]->steerAngle, 7.5f);
  EXPECT_FLOAT_EQ(s.car.wheels[2]->steerAngle, 0.0f);
  s.ai().Move(0.5f, 0.0f, -1.0f, 0.0f);
  EXPECT_FLOAT_EQ(s.car.wheels[0]->steerAngle, 11.25f);

  // The reverse of the last step keeps the box in its gear at any speed.
  s.ai().currentSpeed = 0.5f * s.ai().maxSpeed;
  s.ai().Move(0.0f, 0.0f, -0.5f, 0.0f);
  EXPECT_EQ(s.ai().currentGear, 0);
  // A positive footbrake is no brake: half throttle drives a quarter of the
  // torque to each wheel of the four.
  s.ai().currentSpeed = 0.0f;
  const float torque = s.ai().currentTorque;  // before traction control moves it
  s.ai().Move(0.0f, 0.5f, 0.5f, 0.0f);
  EXPECT_FALSE(s.ai().reverseGearOn);
  EXPECT_FLOAT_EQ(s.ai().BrakeInput, 0.0f);
  EXPECT_FLOAT_EQ(s.car.wheels[0]->motorTorque, 0.5f * torque / 4.0f);
}

TEST(AiCarModel, AntiLockBrakesInOnePulseAtATime) {
  StandingCar s;
  const glm::vec3 ahead = s.car.car->transform().forward();
  s.car.body->SetVelocity(ahead * 15.0f);
  s.ai().currentSpeed = 15.0f * 3.6f;
  // Asked every step, as the driver asks: on for 0.1 s, off for 0.1 s, and
  // only then the next pulse.
  std::vector<bool> on;
  for (int step = 0; step < 20; ++step) {
    s.ai().Move(0.0f, 0.0f, -1.0f, 0.0f);
    on.push_back(s.car.wheels[0]->brakeTorque > 0.0f);
    Step(s.rt, 1);
  }
  const std::vector<bool> expected = {true,  true,  true,  true,  true,  false, false, false, false, false,
                                      true,  true,  true,  true,  true,  false, false, false, false, false};
  EXPECT_EQ(on, expected);
  // A brake that lets go while a pulse runs waits for its end.
  s.ai().Move(0.0f, 0.0f, -1.0f, 0.0f);
  EXPECT_TRUE(s.ai().AbsPulsing());
  s.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(s.car.wheels[0]->brakeTorque, s.ai().brakeTorque);
}

TEST(AiCarModel, WithoutAntiLockTheBrakesFollowTheFootbrake) {
  StandingCar s([](AnyCarAI& a) { a.ABS = false; });
  s.car.body->SetVelocity(s.car.car->transform().forward() * 15.0f);
  s.ai().currentSpeed = 54.0f;
  s.ai().Move(0.0f, 0.0f, -0.25f, 0.0f);
  for (AIWheelCollider* w : s.car.wheels) EXPECT_FLOAT_EQ(w->brakeTorque, 0.25f * s.ai().brakeTorque);
  s.ai().Move(0.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(s.car.wheels[0]->brakeTorque, 0.0f);
  EXPECT_FLOAT_EQ(s.car.wheels[2]->brakeTorque, s.ai().handbrakeTorque);
  EXPECT_FLOAT_EQ(s.car.wheels[3]->brakeTorque, s.ai().handbrakeTorque);
}

TEST(AiCarModel, SpeedCapAndDownforce) {
  StandingCar s;
  const glm::vec3 ahead = s.car.car->transform().forward();
  s.car.body->SetVelocity(ahead * 70.0f);
  s.ai().currentSpeed = 70.0f * 3.6f;
  const glm::vec3 before = s.car.body->pendingForce();
  s.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(glm::length(s.car.body->velocity()), 200.0f / 3.6f, 1e-3f);
  // 300 N per m/s, down the car's own up axis, at the capped speed.
  const glm::vec3 pushed = s.car.body->pendingForce() - before;
  EXPECT_NEAR(glm::length(pushed), 300.0f * 200.0f / 3.6f, 1.0f);
  EXPECT_LT(glm::dot(pushed, s.car.car->transform().up()), 0.0f);

  StandingCar mph([](AnyCarAI& a) { a.speedType = SpeedTypeAI::MPH; a.maxSpeed = 100.0f; });
  mph.car.body->SetVelocity(mph.car.car->transform().forward() * 60.0f);
  mph.ai().currentSpeed = 60.0f * 2.236936f;
  mph.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(glm::length(mph.car.body->velocity()), 100.0f / 2.236936f, 1e-3f);
}

TEST(AiCarModel, TractionControlCutsTorqueOnWheelspinButNeverBelowNothing) {
  struct Case {
    CarDriveTypeAI drive;
    float tractionControl;
    float torqueBefore;
    float slip;
    float torqueAfter;
  } cases[] = {
      // Four driven wheels, each spinning: four cuts of 10 x 0.5.
      {CarDriveTypeAI::FourWheelDrive, 0.5f, 2500.0f, 0.5f, 2480.0f},
      // Two driven wheels: two cuts.
      {CarDriveTypeAI::FrontWheelDrive, 0.5f, 2500.0f, 0.5f, 2490.0f},
      {CarDriveTypeAI::RearWheelDrive, 1.0f, 2500.0f, 0.3f, 2480.0f},
      // Gripping: back up, no higher than the motor's torque.
      {CarDriveTypeAI::FourWheelDrive, 1.0f, 2470.0f, 0.0f, 2500.0f},
      {CarDriveTypeAI::FourWheelDrive, 1.0f, 2000.0f, 0.29f, 2040.0f},
      // Nearly cut out: it stops at nothing instead of turning into a brake.
      {CarDriveTypeAI::FourWheelDrive, 1.0f, 5.0f, 0.5f, 0.0f},
      {CarDriveTypeAI::FourWheelDrive, 0.0f, 1234.0f, 0.9f, 1234.0f},
  };
  for (const Case& c : cases) {
    StandingCar s([&c](AnyCarAI& a) {
      a.carDriveType = c.drive;
      a.tractionControl = c.tractionControl;
    });
    s.ai().currentTorque = c.torqueBefore;
    s.SlipAll(c.slip);
    s.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(s.ai().currentTorque, c.torqueAfter)
        << static_cast<int>(c.drive) << " tc " << c.tractionControl << " slip " << c.slip;
  }
}

TEST(AiCarModel, AWheelOffTheGroundSkipsOnlyTheHeadingAssist) {
  StandingCar s([](AnyCarAI& a) { a.steerHelper = 1.0f; });
  // The front left wheel's strut and tyre too short to reach the ground.
  s.car.wheels[0]->suspensionDistance = 0.001f;
  s.car.wheels[0]->radius = 0.001f;
  Step(s.rt, 1);
  ASSERT_FALSE(s.car.wheels[0]->isGrounded());
  s.ai().oldRotation = 123.0f;
  const glm::vec3 v = s.car.car->transform().forward() * 3.0f;
  s.car.body->SetVelocity(v);
  s.ai().currentSpeed = 3.0f * 3.6f;
  const float torque = s.ai().currentTorque;
  s.ai().Move(1.0f, 1.0f, 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(s.ai().oldRotation, 123.0f);  // the assist sat out
  EXPECT_FLOAT_EQ(s.car.wheels[0]->steerAngle, 15.0f);
  // ... and the drive went on.
  EXPECT_FLOAT_EQ(s.car.wheels[3]->motorTorque, torque / 4.0f);
  EXPECT_GT(glm::length(s.car.body->pendingForce()), 0.0f);

  // All four down again: the assist turns the velocity with the heading.
  s.car.wheels[0]->suspensionDistance = s.ai().suspensionDistance;
  s.car.wheels[0]->radius = kWheelRadius;
  Step(s.rt, 5);
  ASSERT_TRUE(s.car.wheels[0]->isGrounded());
  const float heading = s.car.car->transform().eulerAngles().y;
  s.ai().oldRotation = heading - 4.0f;
  s.car.body->SetVelocity(v);
  s.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(s.ai().oldRotation, heading);
  const glm::vec3 turned = s.car.body->velocity();
  EXPECT_NEAR(engine::SignedAngle(v, turned, glm::vec3(0, 1, 0)), 4.0f, 0.05f);
}

TEST(AiCarModel, WheelModelsFollowTheirColliders) {
  StandingCar s([](AnyCarAI& a) { a.wheelsRotation = glm::vec3(0.0f, 180.0f, 0.0f); });
  s.ai().Move(0.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < 4; ++i) {
    glm::vec3 position;
    glm::quat rotation;
    s.car.wheels[i]->GetWorldPose(position, rotation);
    EXPECT_NEAR(glm::distance(s.car.models[i]->position(), position), 0.0f, 1e-4f) << i;
    // Resting half their travel down, on the ground.
    EXPECT_NEAR(position.y, kWheelRadius, 0.03f) << i;
    // Turned round, as a model built facing backward needs: its axle
    // points the other way (the spin turns it about that axle).
    EXPECT_NEAR(glm::dot(s.car.models[i]->right(), s.car.car->transform().right()), -1.0f, 1e-3f) << i;
  }
}

}  // namespace
}  // namespace aicar
