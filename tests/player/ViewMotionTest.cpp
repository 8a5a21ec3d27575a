// The view's procedural motion, stepped in a small scene at 50 physics steps
// a second: state changes, footstep, jump, crouch and landing kicks, delayed
// forces and shakes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/entity/Player.h"
#include "player/entity/ShakeManager.h"
#include "player/view/CameraPhysicsHandler.h"
#include "player/view/PlayerCamera.h"

namespace Staltor {
namespace {

using Equipment::DelayedCameraForce;

SpringSettings Settings(float stiffness, float damping) {
  return {{glm::vec3(stiffness), glm::vec3(damping)}, {glm::vec3(stiffness), glm::vec3(damping)}};
}

// A preset whose states differ in their spring settings and forces, with
// every other motion off, so that what a test looks at is all there is.
std::shared_ptr<CameraPhysicsPreset> QuietPreset() {
  auto p = std::make_shared<CameraPhysicsPreset>();
  for (CameraMotionState* s : {&p->IdleState, &p->WalkState, &p->RunState}) {
    s->Bob.Enabled = false;
    s->Noise.Enabled = false;
    s->Offset.Enabled = false;
  }
  p->IdleState.SpringSettings = Settings(0.1f, 0.25f);
  p->WalkState.SpringSettings = Settings(0.3f, 0.5f);
  p->IdleState.EnterForces = {{0.5f, SpringForce(glm::vec3(1, 0, 0), 1)}};
  p->IdleState.ExitForces = {{0.6f, SpringForce(glm::vec3(2, 0, 0), 1)}};
  p->WalkState.EnterForces = {{0.7f, SpringForce(glm::vec3(3, 0, 0), 1)}, {0.8f, SpringForce(glm::vec3(4, 0, 0), 1)}};
  return p;
}

struct Rig {
  engine::Runtime rt;
  Player* player = nullptr;
  PlayerCamera* camera = nullptr;
  CameraPhysicsHandler* motion = nullptr;

  explicit Rig(std::shared_ptr<const CameraPhysicsPreset> preset, const glm::vec3& at = glm::vec3(0.0f)) {
    rt.RegisterScene("view", [&, preset](engine::Scene& s) {
      engine::SceneObject& root = s.CreateObject("Player");
      root.transform().SetPosition(at);
      player = &root.AddComponent<Player>();
      engine::SceneObject& view = s.CreateObject("View", &root.transform());
      camera = &view.AddComponent<PlayerCamera>();
      camera->SetLookRoot(&view.transform());
      camera->SetPlayerRoot(&root.transform());
      engine::SceneObject& cam = s.CreateObject("Camera", &view.transform());
      motion = &cam.AddComponent<CameraPhysicsHandler>();
      motion->SetPreset(preset);
      camera->SetPhysics(motion);
      player->SetCamera(camera);
    });
    rt.LoadSceneNow("view");
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.Frame(0.02f);
  }
};

TEST(ViewMotion, EnteringWalkQueuesIdleExitThenWalkEnterAndRetunesTheMainSprings) {
  Rig rig(QuietPreset());
  const CameraPhysicsPreset& preset = *rig.motion->Preset();
  rig.Step();
  ASSERT_EQ(rig.motion->CurrentState(), &preset.IdleState);
  ASSERT_EQ(rig.motion->QueuedCamForces().size(), 1u);  // idle's enter force
  EXPECT_EQ(rig.motion->PositionSpring().Stiffness(), glm::vec3(0.1f));

  // Walking but slower than the threshold (speed squared 0.2): still idle.
  rig.player->Walk.ForceStart();
  rig.player->Velocity.Set(glm::vec3(std::sqrt(0.2f), 0, 0));
  rig.Step();
  EXPECT_EQ(rig.motion->CurrentState(), &preset.IdleState);

  rig.player->Velocity.Set(glm::vec3(0, 0, 1));
  const float now = static_cast<float>(rig.rt.clock().time);
  rig.Step();
  EXPECT_EQ(rig.motion->CurrentState(), &preset.WalkState);
  const auto& q = rig.motion->QueuedCamForces();
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[1].DelayedForce().Force.Force.x, 2.0f);  // idle exit first
  EXPECT_EQ(q[2].DelayedForce().Force.Force.x, 3.0f);
  EXPECT_EQ(q[3].DelayedForce().Force.Force.x, 4.0f);
  EXPECT_NEAR(q[1].PlayTime(), now + 0.02f + 0.6f, 1e-4f);
  EXPECT_EQ(rig.motion->PositionSpring().Stiffness(), glm::vec3(0.3f));
  EXPECT_EQ(rig.motion->RotationSpring().Damping(), glm::vec3(0.5f));
}

TEST(ViewMotion, DelayedForcesActWhenDueAndTogether) {
  auto preset = QuietPreset();
  preset->IdleState.EnterForces.clear();
  Rig rig(preset);
  rig.Step();
  rig.motion->PlayDelayedCameraForce({0.01f, SpringForce(glm::vec3(0, 1, 0), 1)});
  rig.motion->PlayDelayedCameraForce({0.015f, SpringForce(glm::vec3(0, 2, 0), 1)});
  rig.motion->PlayDelayedCameraForce({1.0f, SpringForce(glm::vec3(0, 100, 0), 1)});
  rig.Step();  // both short ones are due within this frame
  EXPECT_FLOAT_EQ(rig.motion->RotationForceSpring().Velocity().y, 3.0f);
  ASSERT_EQ(rig.motion->QueuedCamForces().size(), 1u);
  rig.motion->ClearQueuedCamForces();
  EXPECT_TRUE(rig.motion->QueuedCamForces().empty());
}

TEST(ViewMotion, AStepAtWalkingPaceKicksASlowOneOnlySwitchesFeet) {
  auto preset = QuietPreset();
  preset->IdleState.StepForce.PositionForce = SpringForce(glm::vec3(0, -1000, 0), 1);
  Rig rig(preset);
  rig.Step();
  const float before = rig.motion->PositionSpring().Velocity().y;
  rig.player->Velocity.Set(glm::vec3(std::sqrt(0.2f), 0, 0));
  rig.player->MoveCycleEnded.Send();
  EXPECT_EQ(rig.motion->LastFootDown(), 1);
  EXPECT_EQ(rig.motion->PositionSpring().Velocity().y, before);
  rig.player->Velocity.Set(glm::vec3(1, 0, 0));
  rig.player->MoveCycleEnded.Send();
  EXPECT_EQ(rig.motion->LastFootDown(), 0);
  EXPECT_NEAR(rig.motion->PositionSpring().Velocity().y - before, -0.1f, 1e-6f);  // -1000 * 0.0001
}

TEST(ViewMotion, CrouchKicksEvenWithTheJumpModuleOffTheJumpDoesNot) {
  auto preset = QuietPreset();
  preset->Jump.Enabled = false;
  preset->Jump.PositionForce = SpringForce(glm::vec3(0, -100, 0), 2);
  preset->Jump.RotationForce = SpringForce(glm::vec3(10, 0, 0), 1);
  Rig rig(preset);
  rig.Step();
  const glm::vec3 v0 = rig.motion->PositionSpring().Velocity();
  rig.player->Jump.ForceStart();
  EXPECT_EQ(rig.motion->PositionSpring().Velocity(), v0);
  rig.motion->OnSit();
  // -100 / 100 spread over two steps: half at once.
  EXPECT_NEAR(rig.motion->PositionSpring().Velocity().y - v0.y, -0.5f, 1e-6f);
  EXPECT_NEAR(rig.motion->RotationSpring().Velocity().x, 1.0f, 1e-6f);
}

struct LandingCase {
  const char* name;
  float impact;
  float expectKick;  // share of the full kick
};

class ViewLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(ViewLanding, KickGrowsFromTheLowerToTheUpperSpeed) {
  auto preset = QuietPreset();
  preset->FallImpact.FallImpactRange = glm::vec2(2.0f, 6.0f);
  preset->FallImpact.RotForce = SpringForce(glm::vec3(0, 0, 10), 1);
  preset->FallImpact.PosForce = SpringForce(glm::vec3(0, -4, 0), 1);
  Rig rig(preset);
  rig.player->FallImpact.Send(GetParam().impact);
  EXPECT_NEAR(rig.motion->RotationForceSpring().Velocity().z, 10.0f * GetParam().expectKick, 1e-5f);
  // The position kick is turned into the view's frame, with its scale (the
  // look root has the view's 0.5 scale).
  EXPECT_NEAR(rig.motion->PositionForceSpring().Velocity().y, -8.0f * GetParam().expectKick, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(ViewMotion, ViewLanding,
                         ::testing::Values(LandingCase{"Below", 1.0f, 0.0f}, LandingCase{"AtLowerEnd", 2.0f, 0.0f},
                                           LandingCase{"Between", 3.0f, 0.5f}, LandingCase{"AtUpperEnd", 6.0f, 1.0f},
                                           LandingCase{"Above", 9.0f, 1.0f}, LandingCase{"Negative", -6.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<LandingCase>& i) { return std::string(i.param.name); });

TEST(ViewMotion, BobFollowsTheStepCycleAndTheFoot) {
  auto preset = QuietPreset();
  preset->IdleState.Bob.Enabled = true;
  preset->IdleState.SpringSettings = Settings(0.0f, 0.0f);  // the spring keeps exactly what it is given
  preset->IdleState.EnterForces.clear();
  SpringControlInfo info;
  info.RotationBobOffset = 0.0f;
  Rig rig(preset);
  rig.motion->SetSpringController(info);
  rig.player->MoveCycle.Set(0.25f);  // phase pi/4 on the first foot
  rig.Step();
  const float c = std::cos(engine::kPi / 4);
  EXPECT_NEAR(rig.motion->PositionSpring().Velocity().x, -0.35f * 0.0001f * c, 1e-9f);
  EXPECT_NEAR(rig.motion->PositionSpring().Velocity().y, 0.0f, 1e-9f);  // cos(pi/2)
  EXPECT_NEAR(rig.motion->RotationSpring().Velocity().y, 0.5f * 0.001f * c, 1e-9f);
  rig.player->MoveCycleEnded.Send();  // the other foot: phase + pi
  rig.Step();
  EXPECT_NEAR(rig.motion->PositionSpring().Velocity().x, 0.0f, 1e-9f);  // the two steps cancel
}

TEST(ViewMotion, ExplosionShakeScalesWithDistanceAndFadesOut) {
  auto preset = QuietPreset();
  preset->CameraShakes.ShakeSpringSettings = Settings(0.0f, 0.0f);
  preset->CameraShakes.ExplosionShake.PositionAmplitude = glm::vec3(1.0f);
  preset->CameraShakes.ExplosionShake.Duration = 2.0f;
  // Two views in one world, one at the blast and one 5 m off.
  engine::Runtime rt;
  CameraPhysicsHandler* views[2] = {};
  rt.RegisterScene("two", [&](engine::Scene& s) {
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject& root = s.CreateObject("Player");
      root.transform().SetPosition(glm::vec3(5.0f * static_cast<float>(i), 0, 0));
      root.AddComponent<Player>();
      views[i] = &s.CreateObject("Camera", &root.transform()).AddComponent<CameraPhysicsHandler>();
      views[i]->SetPreset(preset);
    }
  });
  rt.LoadSceneNow("two");
  ShakeManager::ShakeEvent().Send(ShakeEventData(glm::vec3(0.0f), 10.0f, 1.0f, ShakeType::Explosion));
  ASSERT_EQ(views[0]->ShakeCount(), 1u);
  ASSERT_EQ(views[1]->ShakeCount(), 1u);
  rt.Frame(0.02f);
  // Same phase for both; the signs may differ, the sizes may not.
  const glm::vec3 a = glm::abs(views[0]->PositionShakeSpring().Velocity());
  const glm::vec3 b = glm::abs(views[1]->PositionShakeSpring().Velocity());
  ASSERT_GT(a.y, 0.0f);
  EXPECT_NEAR(b.x / a.x, 0.75f, 1e-4f);  // 1 - 25 / 100
  EXPECT_NEAR(b.y / a.y, 0.75f, 1e-4f);
  // Beyond the radius: no shake (11 m off for the second view, 6 m for the first).
  ShakeManager::ShakeEvent().Send(ShakeEventData(glm::vec3(-6.0f, 0, 0), 10.0f, 1.0f, ShakeType::Explosion));
  EXPECT_EQ(views[1]->ShakeCount(), 1u);
  EXPECT_EQ(views[0]->ShakeCount(), 2u);
  // The first shake ends 2 s after it began, the second 2 s after its own start.
  for (int i = 0; i < 100; ++i) rt.Frame(0.02f);
  EXPECT_EQ(views[1]->ShakeCount(), 0u);
  EXPECT_EQ(views[0]->ShakeCount(), 1u);
}

TEST(ViewMotion, ADestroyedViewNoLongerHearsShakes) {
  Rig rig(QuietPreset());
  EXPECT_EQ(ShakeManager::ShakeEvent().ListenerCount(), 1u);
  rig.rt.Destroy(rig.motion->sceneObject());
  rig.Step();
  EXPECT_EQ(ShakeManager::ShakeEvent().ListenerCount(), 0u);
}

}  // namespace
}  // namespace Staltor
