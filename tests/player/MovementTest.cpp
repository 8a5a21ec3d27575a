// Walking, running and jumping with the real capsule on a Bullet floor; the
// move input is written straight into the record (no input bridge).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/player/FakeGameHost.h"
#include "tests/player/WalkingPlayer.h"

namespace Staltor {
namespace {

using testing::FakeGameHost;
using testing::WalkingPlayer;

struct TargetCase {
  const char* name;
  glm::vec2 input;
  bool run;
  float speedFactor;
  glm::vec3 expect;  // the desired velocity it settles on, local m/s
};

class MovementTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(MovementTarget, DesiredVelocitySettlesOnTheTarget) {
  const TargetCase& c = GetParam();
  WalkingPlayer w({});
  w.movement->CoreMovement().ForwardSpeed = 2.5f;
  w.movement->CoreMovement().BackSpeed = 2.0f;
  w.movement->CoreMovement().SideSpeed = 1.5f;
  w.Settle();
  w.player->MovementSpeedFactor.Set(c.speedFactor);
  if (c.run) {
    ASSERT_TRUE(w.player->Run.TryStart());
  }
  w.player->MoveInput.Set(c.input);
  w.Frame(120);
  const glm::vec3 v = w.movement->DesiredVelocityLocal();
  EXPECT_NEAR(v.x, c.expect.x, 2e-3f);
  EXPECT_NEAR(v.z, c.expect.z, 2e-3f);
  EXPECT_TRUE(w.capsule->isGrounded());
}

const float kDiag = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Movement, MovementTarget,
    ::testing::Values(TargetCase{"Forward", {0, 1}, false, 1, {0, 0, 2.5f}},
                      TargetCase{"Back", {0, -1}, false, 1, {0, 0, -2.0f}},
                      TargetCase{"Side", {1, 0}, false, 1, {1.5f, 0, 0}},
                      TargetCase{"HalfSideIsNotScaledUp", {0.5f, 0}, false, 1, {0.75f, 0, 0}},
                      TargetCase{"DiagonalIsNormalisedAndSideways", {1, 1}, false, 1, {1.5f * kDiag, 0, 1.5f * kDiag}},
                      TargetCase{"DiagonalBackUsesBackSpeed", {-1, -1}, false, 1, {-2.0f * kDiag, 0, -2.0f * kDiag}},
                      TargetCase{"SpeedFactorScales", {0, 1}, false, 0.5f, {0, 0, 1.25f}},
                      TargetCase{"RunStandingStillGoesForward", {0, 0}, true, 1, {0, 0, 4.5f}},
                      TargetCase{"RunKeepsSidewaysInput", {-0.5f, 0}, true, 1, {-2.25f, 0, 4.5f}}),
    [](const ::testing::TestParamInfo<TargetCase>& i) { return std::string(i.param.name); });

TEST(Movement, WithoutInputItDampsAndWalkStopsAtOnce) {
  WalkingPlayer w({});
  w.Settle();
  w.player->MoveInput.Set(glm::vec2(0, 1));
  w.Frame(60);
  EXPECT_TRUE(w.player->Walk.Active());
  const float before = w.movement->DesiredVelocityLocal().z;
  w.player->MoveInput.Set(glm::vec2(0.0f));
  w.Frame();
  EXPECT_FALSE(w.player->Walk.Active());
  // Loses Damping * dt = 8 * 0.02 of itself.
  EXPECT_NEAR(w.movement->DesiredVelocityLocal().z, before * (1.0f - 0.16f), 1e-4f);
}

TEST(Movement, StepsEndAtTheStepLengthAndTheCycleRunsZeroToOne) {
  WalkingPlayer w({});
  w.Settle();
  int steps = 0;
  float maxCycle = 0.0f;
  w.player->MoveCycleEnded.AddListener(engine::EventKey{&steps, 0}, [&] { ++steps; });
  w.player->MoveInput.Set(glm::vec2(0, 1));
  const float z0 = w.Feet().z;
  for (int i = 0; i < 250; ++i) {
    w.Frame();
    maxCycle = std::max(maxCycle, w.player->MoveCycle.Get());
  }
  EXPECT_FLOAT_EQ(w.movement->CurrentStepLength(), 1.2f);
  const float walked = w.Feet().z - z0;
  // The step length grew from 0 at 1 m/s, so the first steps were shorter.
  EXPECT_GE(steps, static_cast<int>(walked / 1.2f));
  EXPECT_LE(steps, static_cast<int>(walked / 1.2f) + 3);
  EXPECT_LE(maxCycle, 1.0f);
  EXPECT_GT(maxCycle, 0.9f);
}

TEST(Movement, AStepLengthOfZeroEndsNoStepsAndDividesByNothing) {
  WalkingPlayer w({});
  w.movement->CoreMovement().StepLength = 0.0f;
  int steps = 0;
  w.player->MoveCycleEnded.AddListener(engine::EventKey{&steps, 0}, [&] { ++steps; });
  w.rt.Frame(0.0f);  // a first grounded frame that took no time
  w.Settle();
  w.player->MoveInput.Set(glm::vec2(0, 1));
  w.Frame(50);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(w.player->MoveCycle.Get(), 0.0f);
  EXPECT_TRUE(std::isfinite(w.movement->DesiredVelocityLocal().z));
}

TEST(Movement, JumpRisesAboutAMetreAndTheLandingLocksTheNextJump) {
  WalkingPlayer w({});
  w.Settle();
  w.Frame(20);  // long after the spawn landing
  float impact = -1.0f;
  w.player->FallImpact.AddListener(engine::EventKey{&impact, 0}, [&](float v) { impact = v; });
  const float ground = w.Feet().y;
  ASSERT_TRUE(w.player->Jump.TryStart());
  EXPECT_NEAR(w.movement->DesiredVelocityLocal().y, std::sqrt(2.0f * 20.0f * 1.0f), 1e-5f);
  float top = ground;
  int frames = 0;
  while (w.player->Jump.Active() && frames++ < 200) {
    w.Frame();
    top = std::max(top, w.Feet().y);
  }
  ASSERT_FALSE(w.player->Jump.Active());
  // 1 m by v^2 / 2g, plus the half step the frame-wise rise adds.
  EXPECT_NEAR(top - ground, 1.0f, 0.12f);
  EXPECT_GT(impact, 5.0f);  // the landing speed, positive
  EXPECT_TRUE(w.capsule->isGrounded());
  const float landed = w.movement->LastLandTime();
  EXPECT_FLOAT_EQ(landed, static_cast<float>(w.rt.clock().time));

  // Locked for 0.3 s after the landing.
  w.Frame(14);  // 0.28 s
  EXPECT_FALSE(w.player->Jump.TryStart());
  w.Frame(2);  // 0.32 s
  EXPECT_TRUE(w.player->Jump.TryStart());
}

TEST(Movement, LandingFromAJumpSlowsToOneMetreASecond) {
  WalkingPlayer w({});
  w.Settle();
  w.Frame(20);
  w.player->MoveInput.Set(glm::vec2(0, 1));
  w.Frame(100);
  ASSERT_TRUE(w.player->Jump.TryStart());
  while (w.player->Jump.Active()) w.Frame();
  // The landing frame clamps to 1, then grounded movement accelerates again.
  const glm::vec3 v = w.movement->DesiredVelocityLocal();
  EXPECT_LT(glm::length(glm::vec2(v.x, v.z)), 1.0f + 2.5f * 0.1f + 1e-3f);
}

TEST(Movement, RunIsRefusedBackwardsAndInTheAirAndTellsTheHands) {
  FakeGameHost host;
  WalkingPlayer w({});
  w.Settle();
  w.player->MoveInput.Set(glm::vec2(0, -1));
  EXPECT_FALSE(w.player->Run.TryStart());
  w.player->MoveInput.Set(glm::vec2(0, 1));
  w.player->IsGrounded.Set(false);
  EXPECT_FALSE(w.player->Run.TryStart());
  w.player->IsGrounded.Set(true);
  EXPECT_TRUE(w.player->Run.TryStart());
  EXPECT_TRUE(w.movement->isRun);
  EXPECT_EQ(w.player->MoveInput.Get(), glm::vec2(1, 1));
  w.player->Run.ForceStop();
  EXPECT_FALSE(w.movement->isRun);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SetAnimCheck Run true", "SetBoolAnimHands Run false"}));
}

TEST(Movement, LeavingTheGroundStopsWalkingAndAnEdgeGivesNoUpwardCarry) {
  WalkingPlayer w({});
  w.Box(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(2.0f, 2.0f, 2.0f), "ledge");  // top at y = 2
  w.root->transform().SetPosition(glm::vec3(0.0f, 2.1f, 0.0f));
  w.Settle();
  ASSERT_NEAR(w.Feet().y, 2.0f, 0.1f);
  w.player->MoveInput.Set(glm::vec2(0, 1));
  bool sawAirborne = false;
  for (int i = 0; i < 100 && !sawAirborne; ++i) {
    w.Frame();
    if (!w.capsule->isGrounded()) sawAirborne = true;
  }
  ASSERT_TRUE(sawAirborne);
  EXPECT_FALSE(w.player->Walk.Active());
  EXPECT_FALSE(w.player->IsGrounded.Get());
  // The press-down of the ground frames is gone: falling starts from rest.
  EXPECT_LE(w.movement->DesiredVelocityLocal().y, 0.0f);
  EXPECT_GT(w.movement->DesiredVelocityLocal().y, -20.0f * 0.02f - 1e-4f);
  float impact = -1.0f;
  w.player->FallImpact.AddListener(engine::EventKey{&impact, 0}, [&](float v) { impact = v; });
  for (int i = 0; i < 100 && impact < 0; ++i) w.Frame();
  EXPECT_GT(impact, 4.0f);  // about sqrt(2 g h) for 2 m
  // Walked off an edge: the landing keeps the walking speed.
  EXPECT_GT(w.movement->DesiredVelocityLocal().z, 2.0f);
}

TEST(Movement, HittingACeilingSendsTheJumpBackDown) {
  WalkingPlayer w({});
  w.Box(glm::vec3(0.0f, 2.4f, 0.0f), glm::vec3(4.0f, 0.2f, 4.0f), "ceiling");  // underside at 2.3
  w.Settle();
  w.Frame(20);
  ASSERT_TRUE(w.player->Jump.TryStart());
  bool bounced = false;
  for (int i = 0; i < 40 && !bounced; ++i) {
    const float up = w.movement->DesiredVelocityLocal().y;
    w.Frame();
    if (w.movement->CollisionFlags().above()) {
      bounced = true;
      // Reversed at 0.65 of its size, then one frame of gravity.
      EXPECT_NEAR(w.movement->DesiredVelocityLocal().y, -0.65f * up - 20.0f * 0.02f, 1e-3f);
    }
  }
  EXPECT_TRUE(bounced);
  EXPECT_LT(w.Feet().y + 1.8f, 2.31f);
}

TEST(Movement, PushesBodiesWithGravityLeavesOthersAlone) {
  // The capsule's own contact shoves anything in its way; what movement adds
  // is a push along the walk and a little up, for bodies that fall. So the
  // hits are handed to it here as the capsule would report them.
  WalkingPlayer w({});
  auto crate = [&](float x, bool gravity) -> engine::RigidBody& {
    engine::SceneObject& o = w.rt.activeScene().CreateObject("crate");
    o.transform().SetPosition(glm::vec3(x, 0.25f, 10.0f));
    o.AddComponent<engine::BoxCollider>(glm::vec3(0.5f));
    engine::RigidBody& b = o.AddComponent<engine::RigidBody>();
    b.SetMass(2.0f);
    b.SetUseGravity(gravity);
    return b;
  };
  engine::RigidBody& falling = crate(-3.0f, true);
  engine::RigidBody& floating = crate(3.0f, false);
  engine::BoxCollider& wall = w.Box(glm::vec3(0, 1, 15), glm::vec3(1.0f));
  w.Settle();
  w.player->MoveInput.Set(glm::vec2(0, 1));
  w.Frame(100);
  const float speed = glm::length(w.capsule->velocity());
  ASSERT_NEAR(speed, 2.5f, 0.05f);
  for (engine::Collider* c : {static_cast<engine::Collider*>(falling.GetComponent<engine::BoxCollider>()),
                              static_cast<engine::Collider*>(floating.GetComponent<engine::BoxCollider>()),
                              static_cast<engine::Collider*>(&wall)}) {
    engine::ControllerHit hit;
    hit.controller = w.capsule;
    hit.collider = c;
    hit.point = c->transform().position();
    hit.moveDirection = glm::vec3(0, 0, 1);
    w.capsule->colliderHit.Invoke(hit);
  }
  w.player->MoveInput.Set(glm::vec2(0.0f));
  w.Frame();  // the force acts in the next physics step
  // (0, 0.35, 1) * |v| * 30 N on 2 kg for 0.02 s.
  EXPECT_NEAR(falling.velocity().z, speed * 30.0f * 0.02f / 2.0f, 0.1f);
  EXPECT_GT(falling.velocity().y, 0.0f);
  EXPECT_NEAR(glm::length(floating.velocity()), 0.0f, 1e-4f);
}

TEST(Movement, OnCreationItStandsOnWhatIsBelow) {
  WalkingPlayer w({.spawn = glm::vec3(3.0f, 1.5f, 0.0f)});
  EXPECT_NEAR(w.Feet().y, 0.08f, 1e-4f);
  EXPECT_NEAR(w.Feet().x, 3.0f, 1e-5f);
  WalkingPlayer high({.spawn = glm::vec3(0.0f, 5.0f, 0.0f)});  // nothing within 2 m below: stays
  EXPECT_NEAR(high.Feet().y, 5.0f, 1e-5f);
}

}  // namespace
}  // namespace Staltor
