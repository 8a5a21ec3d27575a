// Drag, downforce and the slope hold on real bodies.

#include <gtest/gtest.h>

#include <cmath>

#include "CarScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/physics/AirResistance.h"
#include "vehicle/physics/Downforce.h"
#include "vehicle/physics/StopSlidingDownSlope.h"

using namespace Pandrel::Vexa::Physics;

namespace {

// Records the force and torque gathered on its body by the components that
// stepped before it (it is added last, so it steps last).
class ForceProbe : public engine::Component {
 public:
  glm::vec3 force{0.0f};
  glm::vec3 torque{0.0f};

 protected:
  // The totals are copied while the step is still running, so a test can read them after Frame
  // returns. Each step overwrites the last, which leaves the values of the most recent step.
  void OnPhysicsStep() override {
    auto* body = GetComponentInParent<engine::RigidBody>();
    force = body->pendingForce();
    torque = body->pendingTorque();
  }
};

struct FreeBody {
  // The runtime is declared first and so destroyed last; the raw pointers below refer to objects
  // in its scene and must not be used beyond its life.
  engine::Runtime rt;
  engine::RigidBody* body = nullptr;
  ForceProbe* probe = nullptr;
  Downforce* wing = nullptr;

  explicit FreeBody(const glm::quat& rotation, bool withWing = false) {
    // Without gravity the body keeps the velocity a test gives it, apart from what the components
    // under test do.
    engine::PhysicsWorld::Get(rt).SetGravity(glm::vec3(0.0f));
    engine::Scene& s = rt.NewScene();
    engine::SceneObject& o = s.CreateObject("Body");
    o.transform().SetRotation(rotation);
    o.AddComponent<engine::BoxCollider>(glm::vec3(1.8f, 1.2f, 4.2f));
    body = &o.AddComponent<engine::RigidBody>();
    body->SetMass(1200.0f);
    body->SetAngularDrag(0.0f);
    o.AddComponent<AirResistance>();
    if (withWing) {
      engine::SceneObject& w = s.CreateObject("Wing", &o.transform());
      // A vertical force has its pitch lever in z alone, so the 2 m matters to the torque about x
      // and the 0.5 m of height does not.
      w.transform().SetLocalPosition(glm::vec3(0.0f, 0.5f, -2.0f));
      wing = &w.AddComponent<Downforce>();
    }
    // The probe comes after the wing as well, although the wing sits on a child object, so the
    // downforce is already in the totals it reads.
    probe = &o.AddComponent<ForceProbe>();
  }
};

struct DragCase {
  const char* what;
  float yaw;           // body heading, degrees about y
  glm::vec3 velocity;  // world
  glm::vec3 force;     // world
};

// Each axis has its own coefficient, multiplied by the square of the speed along it: 0.4837 * 10²
// = 48.37 N lengthwise and 1.3471 * 10² = 134.71 N sideways. Doubling 10 m/s to 20 gives four
// times the force, and the sign opposes the motion. In the quarter-turn case the velocity runs
// along the body's side axis, so the larger coefficient applies to world z.
TEST(Drag, QuadraticAlongTheBodyAxes) {
  const DragCase cases[] = {
      {"10 m/s forward", 0.0f, {0, 0, 10}, {0, 0, -48.37113f}},
      {"20 m/s forward", 0.0f, {0, 0, 20}, {0, 0, -193.4845f}},
      {"10 m/s backward", 0.0f, {0, 0, -10}, {0, 0, 48.37113f}},
      {"10 m/s sideways", 0.0f, {10, 0, 0}, {-134.70798f, 0, 0}},
      {"turned a quarter: world z is the body's left", 90.0f, {0, 0, 10}, {0, 0, -134.70798f}},
      {"standing", 0.0f, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeBody b(glm::angleAxis(c.yaw * engine::kDeg2Rad, glm::vec3(0, 1, 0)));
    b.body->SetVelocity(c.velocity);
    b.rt.Frame(0.02f);
    EXPECT_NEAR(b.probe->force.x, c.force.x, 0.01f);
    EXPECT_NEAR(b.probe->force.y, c.force.y, 0.01f);
    EXPECT_NEAR(b.probe->force.z, c.force.z, 0.01f);
  }
}

TEST(Drag, CoefficientsStayNonNegative) {
  FreeBody b(glm::quat(1, 0, 0, 0));
  auto* drag = b.body->GetComponent<AirResistance>();
  // The components are clamped one by one: the two negative ones become 0 and the 2 between them
  // survives.
  drag->SetCoefs(glm::vec3(-1.0f, 2.0f, -3.0f));
  EXPECT_EQ(drag->Coefs(), glm::vec3(0.0f, 2.0f, 0.0f));
}

TEST(DownforceOnAWing, GrowsWithTheSquareOfTheSpeedEitherWay) {
  FreeBody none(glm::quat(1, 0, 0, 0), true);
  none.body->SetVelocity(glm::vec3(0, 0, 30));
  none.rt.Frame(0.02f);
  EXPECT_NEAR(none.probe->force.y, 0.0f, 1e-4f);  // coefficient 0: nothing

  for (float v : {10.0f, -10.0f, 20.0f}) {
    SCOPED_TRACE(v);
    FreeBody b(glm::quat(1, 0, 0, 0), true);
    b.wing->SetCoef(2.0f);
    // With drag zeroed, the probe's totals hold the wing's share alone.
    b.body->GetComponent<AirResistance>()->SetCoefs(glm::vec3(0.0f));
    b.body->SetVelocity(glm::vec3(0, 0, v));
    b.rt.Frame(0.02f);
    // The square drops the sign of v: 10 and -10 both give -200 N, and 20 gives -800 N.
    EXPECT_NEAR(b.probe->force.y, -2.0f * v * v, 0.01f);
    // Applied at the wing, 2 m behind the centre: it pitches the nose up.
    EXPECT_NEAR(b.probe->torque.x, -2.0f * v * v * 2.0f, 0.05f * v * v);
  }
}

struct HoldCase {
  const char* what;
  float slope;     // degrees, nose down positive
  float speedKPH;  // along the car
  // Even 0.01 counts as braking here: gravity is still bent into the ground, but the downhill push
  // is withheld.
  float brake;
  bool bent;       // gravity pressed into the ground
  // This is the slope's share of the weight, mass * g * sin(angle). It is measured downhill, so
  // the nose-up case expects the same positive value as the nose-down one.
  float push;      // N along the car, downhill positive
};

TEST(SlopeHold, GravityAndPush) {
  const float g = 9.81f;
  const HoldCase cases[] = {
      {"flat, standing", 0.0f, 0.0f, 0.0f, false, 0.0f},  // bent into the ground is plain gravity
      {"10°, standing, brake 0", 10.0f, 0.0f, 0.0f, true, cartest::kMass * g * std::sin(10.0f * engine::kDeg2Rad)},
      {"10° nose up, standing, brake 0", -10.0f, 0.0f, 0.0f, true, cartest::kMass * g * std::sin(10.0f * engine::kDeg2Rad)},
      {"10°, standing, brake held", 10.0f, 0.0f, 1.0f, true, 0.0f},
      {"10°, residual brake 0.01", 10.0f, 0.0f, 0.01f, true, 0.0f},
      {"10°, rolling at 2 km/h", 10.0f, 2.0f, 0.0f, false, 0.0f},
      {"35°: beyond the limit", 35.0f, 0.0f, 1.0f, false, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt;
    cartest::CarOptions o;
    const glm::quat q = cartest::SlopeRotation(c.slope);
    o.rotation = q;
    // The ride height is laid off along the slope's normal, not straight up, so the wheels meet
    // the tilted ground as they would on the flat.
    o.position = q * glm::vec3(0.0f, cartest::kRideHeight, 0.0f);
    cartest::CarRig rig = cartest::LoadCarScene(rt, o, [&](engine::Scene& s) { cartest::AddSlope(s, c.slope); });
    rig.car->SetBrakeInput(c.brake);
    cartest::Step(rt, 2);  // the wheels find the ground
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    // Set after the settling steps, this replaces whatever speed they left, because the hold's
    // choice depends on it: 2 km/h is already too fast to be held.
    rig.rigidbody->SetVelocity(forward * (c.speedKPH / 3.6f));
    rig.rigidbody->SetAngularVelocity(glm::vec3(0.0f));
    rt.Frame(0.02f);
    const glm::vec3 world = engine::PhysicsWorld::Get().gravity();
    const glm::vec3 normal = q * glm::vec3(0, 1, 0);
    const glm::vec3 gravity = rig.hold->Gravity();
    if (c.bent) {
      // A component of g along the inward normal together with a total length of g leaves no room
      // for a part along the slope, so the two checks fix the direction.
      EXPECT_NEAR(glm::dot(gravity, -normal), g, 1e-3f);
      EXPECT_NEAR(glm::length(gravity), g, 1e-3f);
    } else {
      EXPECT_NEAR(glm::distance(gravity, world), 0.0f, 1e-4f);
    }
    // Downhill is +forward nose down and -forward nose up.
    const float downhill = c.slope >= 0.0f ? 1.0f : -1.0f;
    EXPECT_NEAR(glm::dot(rig.hold->DownhillPush(), forward * downhill), c.push, 1.0f);
    // The length equals the downhill component, so nothing pushes across the slope; where 0 is
    // expected, this rules out a push in any direction.
    EXPECT_NEAR(glm::length(rig.hold->DownhillPush()), c.push, 1.0f);
  }
}

TEST(SlopeHold, DisablingTheHoldGivesTheBodyItsGravityBack) {
  engine::Runtime rt;
  cartest::CarOptions o;
  // The height keeps the wheels clear of the ground for all fifteen steps, in which the car falls
  // less than half a metre, so its vertical speed shows gravity alone.
  o.position = glm::vec3(0.0f, 5.0f, 0.0f);  // in the air
  cartest::CarRig rig = cartest::LoadCarScene(rt, o, [](engine::Scene& s) { cartest::AddFlatGround(s); });
  EXPECT_FALSE(rig.rigidbody->useGravity());  // the hold applies gravity itself
  cartest::Step(rt, 5);
  EXPECT_LT(rig.rigidbody->velocity().y, -0.5f);

  // Disabling must hand gravity back at once, before another step runs, or the body would fall
  // without any.
  rig.hold->SetEnabled(false);
  EXPECT_TRUE(rig.rigidbody->useGravity());
  const float vy = rig.rigidbody->velocity().y;
  cartest::Step(rt, 5);
  // Still falling at g, now under the body's own gravity.
  EXPECT_NEAR(rig.rigidbody->velocity().y - vy, -9.81f * 0.1f, 0.05f);

  rig.hold->SetEnabled(true);
  EXPECT_FALSE(rig.rigidbody->useGravity());
  const float vy2 = rig.rigidbody->velocity().y;
  cartest::Step(rt, 5);
  // Five steps of 0.02 s add 0.981 m/s. Were the hold and the body both to apply gravity, the
  // change would be about twice that and miss the tolerance.
  EXPECT_NEAR(rig.rigidbody->velocity().y - vy2, -9.81f * 0.1f, 0.05f);  // not twice
}

}  // namespace
