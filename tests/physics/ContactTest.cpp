// Contact and trigger notifications, delivered after each step.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsScene;

// The zone spans y 2 to 4. The ball, radius 0.5, overlaps it from a centre of 4.5 down to 1.5,
// which is about 0.3 s of the fall or some 15 steps of 0.02 s, so there is ample room for the
// stays counted below.
TEST_F(ContactTest, ATriggerHearsABodyEnterAndLeaveAndSoDoesTheBody) {
  BoxCollider& zone = StaticBox({0, 3, 0}, {4, 2, 4}, "zone");
  zone.SetTrigger(true);
  Recorder& zoneLog = zone.sceneObject().AddComponent<Recorder>();
  RigidBody& ball = Ball({0, 8, 0});
  // The tag goes on before any step because the recorder copies it at the moment of the event; set
  // later, it would be missing from the first entry.
  ball.sceneObject().SetTag("Player");
  Recorder& ballLog = ball.sceneObject().AddComponent<Recorder>();
  Step(150);  // falls through the zone and on, nothing below
  // This has to be an ASSERT: First returns null when no such event was recorded, and the lines
  // below dereference it.
  ASSERT_EQ(zoneLog.Count("trigger-enter"), 1);
  EXPECT_EQ(zoneLog.Count("trigger-exit"), 1);
  EXPECT_GT(zoneLog.Count("trigger-stay"), 2);
  EXPECT_EQ(zoneLog.First("trigger-enter")->other, ball.GetComponent<Collider>());
  EXPECT_EQ(zoneLog.First("trigger-enter")->tag, "Player");
  EXPECT_EQ(ballLog.Count("trigger-enter"), 1);
  EXPECT_EQ(ballLog.Count("trigger-exit"), 1);
  EXPECT_EQ(ballLog.First("trigger-enter")->other, &zone);
  EXPECT_EQ(zoneLog.Count("contact-enter"), 0);  // a trigger pushes nothing
  EXPECT_LT(ball.transform().position().y, 0.0f);
  // Order: enter, stays, exit.
  EXPECT_EQ(zoneLog.events.front().kind, "trigger-enter");
  // With one enter and one exit counted above, finding them at the two ends leaves no stay outside
  // the pair.
  EXPECT_EQ(zoneLog.events.back().kind, "trigger-exit");
}

TEST_F(ContactTest, ALandingReportsImpactSpeedPointsAndTheOthersTag) {
  BoxCollider& ground = Ground(0.0f);
  ground.sceneObject().SetTag("Road");
  Recorder& groundLog = ground.sceneObject().AddComponent<Recorder>();
  RigidBody& ball = Ball({0, 2.5f, 0});  // falls 2 m: about 6.3 m/s at the touch
  Recorder& ballLog = ball.sceneObject().AddComponent<Recorder>();
  // The fall takes about 0.64 s, or 32 of these 60 steps, which leaves well over ten steps of rest
  // to produce stays.
  Step(60);
  ASSERT_EQ(ballLog.Count("contact-enter"), 1);
  const auto* hit = ballLog.First("contact-enter");
  EXPECT_EQ(hit->other, &ground);
  EXPECT_EQ(hit->tag, "Road");
  EXPECT_GT(hit->points, 0);
  EXPECT_NEAR(hit->firstNormal.y, 1.0f, 1e-3f);  // from the ground toward the ball
  // The velocity is seen from the listener's side: about -6.3 for the falling ball here and the
  // same size with a plus sign for the ground below. The bounds leave room for the step size.
  EXPECT_LT(hit->relativeVelocity.y, -5.5f);     // the ball ran into the ground
  EXPECT_GT(hit->relativeVelocity.y, -7.0f);
  // The ground hears the same touch from its side.
  ASSERT_EQ(groundLog.Count("contact-enter"), 1);
  EXPECT_NEAR(groundLog.First("contact-enter")->firstNormal.y, -1.0f, 1e-3f);
  EXPECT_GT(groundLog.First("contact-enter")->relativeVelocity.y, 5.5f);
  EXPECT_GT(ballLog.Count("contact-stay"), 10);
  EXPECT_EQ(ballLog.Count("contact-exit"), 0);
  // Lifted away by code: the touch ends.
  ball.transform().SetPosition({0, 10, 0});
  // Moving the transform reports nothing by itself; the exit comes with the next step, and one is
  // enough.
  Step(1);
  EXPECT_EQ(ballLog.Count("contact-exit"), 1);
  EXPECT_EQ(groundLog.Count("contact-exit"), 1);
}

// The car has a body but no collider of its own, and the wheel has a collider but no body, so a
// single touch must reach the recorders on both objects.
TEST_F(ContactTest, ABodyHearsTouchesOfItsChildCollidersAndTheChildHearsThemToo) {
  Ground(0.0f);
  SceneObject& car = scene->CreateObject("car");
  car.transform().SetPosition({0, 1, 0});
  car.AddComponent<RigidBody>();
  Recorder& carLog = car.AddComponent<Recorder>();
  SceneObject& wheel = scene->CreateObject("wheel", &car.transform());
  // Relative to the car this puts the wheel's centre at y = 0.5 and its underside at 0.2, a short
  // drop onto the ground.
  wheel.transform().SetLocalPosition({0, -0.5f, 0});
  wheel.AddComponent<SphereCollider>(0.3f);
  Recorder& wheelLog = wheel.AddComponent<Recorder>();
  Step(50);
  EXPECT_EQ(carLog.Count("contact-enter"), 1);
  EXPECT_EQ(wheelLog.Count("contact-enter"), 1);
}

TEST_F(ContactTest, LayersThatDoNotCollidePassThroughEachOther) {
  BoxCollider& ground = Ground(0.0f);
  ground.sceneObject().SetLayer(4);
  RigidBody& ghost = Ball({0, 1, 0}, 0.5f, "ghost");
  ghost.sceneObject().SetLayer(3);
  // The control: its layer still collides with the ground's, so it must land while the ghost
  // falls.
  RigidBody& solid = Ball({3, 1, 0}, 0.5f, "solid");
  solid.sceneObject().SetLayer(2);
  Recorder& ghostLog = ghost.sceneObject().AddComponent<Recorder>();
  // The setting has no direction: it is made for (3, 4), read back as (4, 3), and shows as a
  // cleared bit 4 in the mask of layer 3.
  world.SetLayersCollide(3, 4, false);
  EXPECT_FALSE(world.LayersCollide(4, 3));
  EXPECT_EQ(world.CollisionMask(3) & (1u << 4), 0u);
  Step(50);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(ghostLog.Count("contact-enter"), 0);
  // Queries do not use the matrix: the ground is still found.
  RaycastHit hit;
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit, 1u << 4));
  // Turned back on, the next one lands; turned off for a resting body, it drops.
  world.SetLayersCollide(3, 4, true);
  RigidBody& second = Ball({6, 1, 0}, 0.5f, "second");
  second.sceneObject().SetLayer(3);
  Step(50);
  EXPECT_NEAR(second.transform().position().y, 0.5f, 0.02f);
  world.SetLayersCollide(2, 4, false);
  // A body at rest may have gone to sleep, and a sleeping body is not simulated, so it is woken to
  // make sure it notices the lost support.
  solid.WakeUp();
  Step(50);
  EXPECT_LT(solid.transform().position().y, -1.0f);
}

TEST_F(ContactTest, AnIgnoredPairDoesNotTouchAndIsForgottenWhenEitherLeaves) {
  BoxCollider& ground = Ground(0.0f);
  RigidBody& ball = Ball({0, 1, 0});
  Collider& ballCollider = *ball.GetComponent<Collider>();
  RigidBody& other = Ball({3, 1, 0}, 0.5f, "other");
  world.IgnoreCollision(ballCollider, ground);
  // Asked with the arguments swapped, since the pair has no order.
  EXPECT_TRUE(world.IsIgnored(ground, ballCollider));
  Step(50);
  EXPECT_LT(ball.transform().position().y, -1.0f);
  // Ignoring concerns that one pair only; the ground still holds up other balls.
  EXPECT_NEAR(other.transform().position().y, 0.5f, 0.02f);
  // Disabling takes the collider out of the world, and the ignored pair goes with it. Enabling it
  // again does not bring the pair back, so the second drop lands.
  ballCollider.SetEnabled(false);
  EXPECT_FALSE(world.IsIgnored(ground, ballCollider));
  ballCollider.SetEnabled(true);
  ball.transform().SetPosition({0, 1, 0});
  // A second of falling left the ball at roughly 9.8 m/s; clearing that makes the second drop
  // start from rest.
  ball.SetVelocity(glm::vec3(0.0f));
  Step(50);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, AKinematicBodyInATriggerIsHeardButNotAgainstStaticGround) {
  Ground(0.0f);
  BoxCollider& zone = StaticBox({0, 1, 5}, {2, 2, 2}, "zone");
  zone.SetTrigger(true);
  Recorder& zoneLog = zone.sceneObject().AddComponent<Recorder>();
  RigidBody& carried = BoxBody({0, 0.5f, 0});  // resting on the ground, kinematic
  carried.SetKinematic(true);
  Recorder& carriedLog = carried.sceneObject().AddComponent<Recorder>();
  // The box travels 10 m in moves of 0.2 m. It overlaps the zone while its centre is between z =
  // 3.5 and 6.5, about 15 steps. One move of 10 m would jump over the zone without a step in which
  // they overlap.
  for (int i = 0; i < 50; ++i) {
    carried.transform().Translate({0, 0, 0.2f});
    Step(1);
  }
  EXPECT_EQ(zoneLog.Count("trigger-enter"), 1);
  EXPECT_EQ(zoneLog.Count("trigger-exit"), 1);
  EXPECT_EQ(carriedLog.Count("contact-enter"), 0);  // kinematic against static: no touch
}

// Counts the touches it hears and, if given a target, switches that collider off from inside the
// callback, while the step's notifications are still being delivered.
class Disabler : public Component {
 public:
  // Not owned; null means only count.
  Collider* target = nullptr;
  int enters = 0;
  void OnContactEnter(const Contact&) override {
    ++enters;
    if (target) target->SetEnabled(false);
  }
};

TEST_F(ContactTest, ACallbackMayTakeAColliderOutOfTheWorld) {
  BoxCollider& ground = Ground(0.0f);
  // The gap to the ground is 0.02 m, closed in three or four steps, so the five steps below
  // include the first touch.
  RigidBody& ball = Ball({0, 0.52f, 0});
  Collider& ballCollider = *ball.GetComponent<Collider>();
  // The ground hears the touch first (it joined first) and switches the ball's
  // collider off: the ball is not told, and falls.
  Disabler& d = ground.sceneObject().AddComponent<Disabler>();
  d.target = &ballCollider;
  Recorder& ballLog = ball.sceneObject().AddComponent<Recorder>();
  Step(5);
  EXPECT_EQ(d.enters, 1);
  EXPECT_FALSE(ballCollider.inWorld());
  EXPECT_EQ(ballLog.Count("contact-enter"), 0);
  // Another 0.6 s of falling. A ball still held by the ground would stay near y = 0.5, so a centre
  // below 0 shows that it passed through.
  Step(30);
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
