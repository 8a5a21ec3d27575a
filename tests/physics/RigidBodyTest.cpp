// Rigid bodies on real Bullet scenes stepped at the fixed 0.02 s.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using RigidBodyTest = PhysicsScene;

TEST_F(RigidBodyTest, FallsAndComesToRestOnABox) {
  Ground(0.0f);
  RigidBody& body = BoxBody({0.0f, 3.0f, 0.0f});
  Step(10);
  const float early = body.transform().position().y;
  EXPECT_LT(early, 3.0f);
  EXPECT_LT(body.velocity().y, -1.0f);
  Step(240);  // five seconds: long enough to settle and fall asleep
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
  EXPECT_TRUE(body.IsSleeping());
  // The box stays upright: it fell flat.
  EXPECT_NEAR(glm::dot(body.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-3f);
}

TEST_F(RigidBodyTest, ForcesAddUpUntilTheStepAndAreClearedByIt) {
  RigidBody& body = BoxBody({0.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 2.0f);
  body.SetUseGravity(false);
  body.AddForce({10.0f, 0.0f, 0.0f});
  body.AddForce({10.0f, 0.0f, 4.0f});
  EXPECT_FLOAT_EQ(body.pendingForce().x, 20.0f);
  EXPECT_FLOAT_EQ(body.pendingForce().z, 4.0f);
  Step(1);
  // dv = F / m * dt
  EXPECT_NEAR(body.velocity().x, 20.0f / 2.0f * 0.02f, 1e-5f);
  EXPECT_NEAR(body.velocity().z, 4.0f / 2.0f * 0.02f, 1e-5f);
  EXPECT_EQ(body.pendingForce(), glm::vec3(0.0f));
  Step(5);  // nothing pushes any more: the speed holds
  EXPECT_NEAR(body.velocity().x, 0.2f, 1e-5f);
  // A force at a point off the centre also turns the body.
  body.AddForceAtPosition({0.0f, 10.0f, 0.0f}, body.worldCenterOfMass() + glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_GT(glm::length(body.pendingTorque()), 4.9f);
  Step(1);
  EXPECT_GT(body.angularVelocity().z, 0.1f);
}

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    float expectedAfterStep;   // velocity x after one step, for 4 (units of the mode) on 2 kg
    float expectedAtOnce;      // velocity x before any step
  };
  const Case cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * 0.02f, 0.0f},
      {ForceMode::Acceleration, 4.0f * 0.02f, 0.0f},
      {ForceMode::Impulse, 2.0f, 2.0f},
      {ForceMode::VelocityChange, 4.0f, 4.0f},
  };
  for (const Case& c : cases) {
    RigidBody& body = BoxBody({0.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 2.0f);
    body.SetUseGravity(false);
    body.AddForce({4.0f, 0.0f, 0.0f}, c.mode);
    EXPECT_NEAR(body.velocity().x, c.expectedAtOnce, 1e-5f) << static_cast<int>(c.mode);
    Step(1);
    EXPECT_NEAR(body.velocity().x, c.expectedAfterStep, 1e-5f) << static_cast<int>(c.mode);
    Destroy(body.sceneObject());
    Step(1);
  }
}

// A plank lies across a ridge narrower than it. Where its centre of mass sits
// decides which end goes down.
TEST_F(RigidBodyTest, CentreOfMassMovesTheBalancePoint) {
  struct Case {
    float comX;
    int expectedSide;  // -1 left end down, 0 level, +1 right end down
  };
  const Case cases[] = {{0.0f, 0}, {1.2f, 1}, {-1.2f, -1}};
  for (const Case& c : cases) {
    Scene& s = rt.NewScene("balance");
    scene = &s;
    StaticBox({0.0f, 0.5f, 0.0f}, {0.4f, 1.0f, 2.0f}, "ridge");
    RigidBody& plank = BoxBody({0.0f, 1.06f, 0.0f}, {4.0f, 0.1f, 1.0f}, 10.0f, "plank");
    if (c.comX != 0.0f) plank.SetCenterOfMass({c.comX, 0.0f, 0.0f});
    EXPECT_NEAR(plank.centerOfMass().x, c.comX, 1e-5f);
    EXPECT_NEAR(plank.worldCenterOfMass().x, c.comX, 1e-4f);
    Step(100);
    const Transform& t = plank.transform();
    const float right = t.TransformPoint({2.0f, 0.0f, 0.0f}).y;
    const float left = t.TransformPoint({-2.0f, 0.0f, 0.0f}).y;
    if (c.expectedSide == 0) {
      EXPECT_NEAR(right, left, 0.02f) << c.comX;
    } else {
      EXPECT_GT((left - right) * static_cast<float>(c.expectedSide), 0.5f) << c.comX;
    }
  }
}

TEST_F(RigidBodyTest, CentreOfMassAndInertiaComeFromTheShapes) {
  // Two equal boxes, one twice the volume of the other, on one body.
  SceneObject& o = scene->CreateObject("pair");
  RigidBody& body = o.AddComponent<RigidBody>();
  body.SetMass(3.0f);
  SceneObject& a = scene->CreateObject("a", &o.transform());
  a.transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
  a.AddComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 1.0f));
  SceneObject& b = scene->CreateObject("b", &o.transform());
  b.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  b.AddComponent<BoxCollider>(glm::vec3(2.0f, 1.0f, 1.0f));
  // 1 kg at x = -1, 2 kg at x = 2: the centre is at x = 1.
  EXPECT_NEAR(body.centerOfMass().x, 1.0f, 1e-5f);
  EXPECT_NEAR(body.centerOfMass().y, 0.0f, 1e-5f);
  // About the long axis (x) only the boxes' own inertia counts:
  // 1 kg * (1 + 1) / 12 + 2 kg * (1 + 1) / 12 = 0.5.
  const glm::vec3 I = body.inertiaTensor();
  const float smallest = std::min({I.x, I.y, I.z});
  EXPECT_NEAR(smallest, 0.5f, 1e-3f);
}

TEST_F(RigidBodyTest, KinematicSwitchKeepsThePoseAndStopsGravity) {
  RigidBody& body = BoxBody({0.0f, 10.0f, 0.0f});
  Step(20);
  ASSERT_LT(body.velocity().y, -2.0f);
  const glm::vec3 held = body.transform().position();
  body.SetKinematic(true);
  EXPECT_EQ(body.transform().position(), held);
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
  Step(25);
  EXPECT_NEAR(glm::length(body.transform().position() - held), 0.0f, 1e-5f);
  body.SetKinematic(false);
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));  // falls again from rest
  Step(1);
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-4f);
  EXPECT_NEAR(body.transform().position().y, held.y - 9.81f * 0.02f * 0.02f, 1e-4f);
}

TEST_F(RigidBodyTest, GravityCanBeSwitchedOffForOneBody) {
  RigidBody& floating = BoxBody({0.0f, 10.0f, 0.0f});
  RigidBody& falling = BoxBody({5.0f, 10.0f, 0.0f});
  floating.SetUseGravity(false);
  Step(25);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
  EXPECT_LT(falling.transform().position().y, 9.0f);
  floating.SetUseGravity(true);
  Step(1);
  EXPECT_LT(floating.velocity().y, 0.0f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsAMovingParentAndPushesWhatIsInItsWay) {
  SceneObject& carrier = scene->CreateObject("carrier");
  SceneObject& paddle = scene->CreateObject("paddle", &carrier.transform());
  paddle.AddComponent<BoxCollider>(glm::vec3(0.5f, 2.0f, 2.0f));
  RigidBody& k = paddle.AddComponent<RigidBody>();
  k.SetKinematic(true);
  Ground(0.0f);
  RigidBody& crate = BoxBody({3.0f, 0.5f, 0.0f});
  carrier.transform().SetPosition({0.0f, 1.0f, 0.0f});
  Step(10);
  // Move only the parent, 3 cm a step toward the crate.
  for (int i = 0; i < 100; ++i) {
    carrier.transform().Translate({0.03f, 0.0f, 0.0f});
    Step(1);
  }
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({-5.0f, 1.5f, 0.0f}, {1, 0, 0}, 20.0f, hit));
  EXPECT_EQ(hit.collider.get(), paddle.GetComponent<Collider>());
  EXPECT_NEAR(hit.point.x, 3.0f - 0.25f, 0.01f);
  EXPECT_GT(crate.transform().position().x, 3.0f + 0.25f + 0.4f);  // pushed ahead of the paddle
  EXPECT_NEAR(k.velocity().x, 0.03f / 0.02f, 0.05f);                // it moves, so it has a speed
}

TEST_F(RigidBodyTest, CodeThatMovesADynamicBodyTeleportsItAndKeepsItsVelocity) {
  RigidBody& body = BoxBody({0.0f, 50.0f, 0.0f});
  body.SetUseGravity(false);
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  Step(5);
  body.transform().SetPosition({100.0f, 20.0f, 0.0f});
  Step(1);
  EXPECT_NEAR(body.transform().position().x, 100.02f, 1e-4f);
  EXPECT_NEAR(body.transform().position().y, 20.0f, 1e-5f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidBodyTest, PointVelocityAddsTheSpin) {
  RigidBody& body = BoxBody({0.0f, 10.0f, 0.0f});
  body.SetUseGravity(false);
  body.SetAngularDrag(0.0f);
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
  const glm::vec3 c = body.worldCenterOfMass();
  // v + w x r, with r = (0, 0, 1): (1, 0, 0) + (2 * 1, 0, 0)
  const glm::vec3 v = body.GetPointVelocity(c + glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_NEAR(v.x, 3.0f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST_F(RigidBodyTest, SleepHoldsABodyUntilItIsWokenOrTouched) {
  Ground(0.0f);
  RigidBody& body = BoxBody({0.0f, 0.5f, 0.0f});
  Step(2);
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  Step(30);
  EXPECT_TRUE(body.IsSleeping());
  // A force wakes it: forces on their own would not.
  body.AddForce({0.0f, 500.0f, 0.0f});
  EXPECT_FALSE(body.IsSleeping());
  Step(1);
  EXPECT_GT(body.velocity().y, 1.0f);
  // A sleeping body is woken by a falling one.
  Step(100);
  body.Sleep();
  RigidBody& dropped = BoxBody({0.0f, 3.0f, 0.0f}, glm::vec3(1.0f), 1.0f, "dropped");
  (void)dropped;
  Step(60);
  EXPECT_LT(body.transform().position().y, 0.6f);
  EXPECT_GT(dropped.transform().position().y, 1.2f);  // it landed on the sleeper
}

TEST_F(RigidBodyTest, ColliderOffTakesItOutAndTheBodyFallsThroughWhatItNoLongerHits) {
  Ground(0.0f);
  RigidBody& body = BoxBody({0.0f, 0.5f, 0.0f});
  Step(10);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  BoxCollider* box = body.GetComponent<BoxCollider>();
  box->SetEnabled(false);
  EXPECT_FALSE(box->inWorld());
  Step(30);
  const glm::vec3 p = body.transform().position();
  EXPECT_LT(p.y, -1.0f);  // below the ground box, which is a metre thick
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast(p - glm::vec3(5, 0, 0), {1, 0, 0}, 10.0f, hit));
  box->SetEnabled(true);
  EXPECT_TRUE(box->inWorld());
  ASSERT_TRUE(world.Raycast(p - glm::vec3(5, 0, 0), {1, 0, 0}, 10.0f, hit));
  EXPECT_EQ(hit.rigidBody.get(), &body);
}

TEST_F(RigidBodyTest, ACopiedBodyHasTheSettingsAndAPlaceOfItsOwn) {
  Ground(0.0f);
  RigidBody& original = BoxBody({0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 7.0f);
  original.SetCenterOfMass({0.0f, -0.2f, 0.0f});
  Step(5);
  SceneObject& copy = Copy(original.sceneObject(), glm::vec3(3.0f, 4.0f, 0.0f), glm::quat(1, 0, 0, 0));
  RigidBody* b = copy.GetComponent<RigidBody>();
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->mass(), 7.0f);
  EXPECT_NEAR(b->centerOfMass().y, -0.2f, 1e-6f);
  Step(100);
  EXPECT_NEAR(copy.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(copy.transform().position().x, 3.0f, 0.05f);
  EXPECT_NEAR(original.transform().position().x, 0.0f, 0.01f);
}

TEST_F(RigidBodyTest, InterpolatedBodiesAreDrawnBetweenStepsAndStepFromTheTruePose) {
  RigidBody& body = BoxBody({0.0f, 100.0f, 0.0f});
  body.SetUseGravity(false);
  body.SetInterpolate(true);
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  rt.Frame(0.02f);  // one step: x = 0.02
  rt.Frame(0.01f);  // no step; half way to the next one: drawn between 0 and 0.02
  EXPECT_NEAR(body.transform().position().x, 0.01f, 1e-4f);
  rt.Frame(0.01f);  // one step from the true pose: x = 0.04, drawn at the start of the gap
  EXPECT_NEAR(body.transform().position().x, 0.02f, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
  rt.Frame(0.02f);
  rt.Frame(0.02f);
  EXPECT_NEAR(body.transform().position().x, 0.06f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
