// The carried equipment's procedural motion, stepped in a small scene at 50
// physics steps a second: the kicks of state changes, the sway, the bob, the
// footstep and jump kicks and the recoil springs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/entity/Player.h"
#include "player/equipment/EquipmentPhysics.h"
#include "player/equipment/EquipmentPhysicsHandler.h"

namespace Staltor::Equipment {
namespace {

// Steps the equipment's motion and reads what each step pushed into its springs. KickingInfo
// supplies states in which Quiet has switched off the stiffness, damping, offset, bob and noise,
// so the pushes simply add up in the velocity. Rig loads a player and a handler with that data; a
// test then sets activities and values on the player, steps, and compares velocities, often as a
// difference from a reading taken just before. The step length of 0.02 s enters many of the
// expected numbers, so changing it changes them too.
constexpr float kStep = 0.02f;

// A state that does nothing by itself, on springs that neither pull back nor
// damp: a force shows in the spring's velocity just as it was given.
void Quiet(EquipmentMotionState& s) {
  s.SpringSettings = {{glm::vec3(0.0f), glm::vec3(0.0f)}, {glm::vec3(0.0f), glm::vec3(0.0f)}};
  s.Offset.Enabled = false;
  s.Bob.Enabled = false;
  s.Noise.Enabled = false;
}

// Every state quiet, each with its own enter and exit kicks: exit kicks on
// x, enter kicks on y, of a size that names the state.
std::shared_ptr<EquipmentPhysicsInfo> KickingInfo() {
  auto info = std::make_shared<EquipmentPhysicsInfo>();
  float size = 1.0f;
  // The order of this list sets the sizes: idle 1, walk 10, run 100, aim 1000, crouch 10000, prone
  // 100000. A wrong kick therefore shows at once which state it came from.
  for (EquipmentMotionState* s : {&info->IdleState, &info->WalkState, &info->RunState, &info->AimState,
                                  &info->CrouchState, &info->ProneState}) {
    Quiet(*s);
    // Rotation and position get the same forces, so one expected kick can serve for both springs.
    s->ExitForce = SpringForce(glm::vec3(size, 0, 0), 1);
    s->PosExitForce = SpringForce(glm::vec3(size, 0, 0), 1);
    s->EnterForce = SpringForce(glm::vec3(0, size, 0), 1);
    s->PosEnterForce = SpringForce(glm::vec3(0, size, 0), 1);
    size *= 10.0f;
  }
  // Footstep kicks are off, so a test can end a move cycle to change feet without disturbing the
  // springs.
  info->WalkStepForce.Enabled = false;
  return info;
}

// The player record, and under it the equipment holder with its pivot.
struct Rig {
  engine::Runtime rt;
  Player* player = nullptr;
  EquipmentPhysicsHandler* handler = nullptr;
  engine::Transform* pivot = nullptr;
  std::shared_ptr<EquipmentPhysicsInfo> info;

  // The physics data may be null. The optional tune call runs once the handler has its pivot and
  // data but before any frame, so its settings are there from the first step.
  explicit Rig(std::shared_ptr<EquipmentPhysicsInfo> physics, std::function<void(EquipmentPhysicsHandler&)> tune = {})
      : info(std::move(physics)) {
    // The callback refers to the constructor's arguments, which is fine because the load below
    // runs it before the constructor returns. The scene must not be loaded again later, when tune
    // no longer exists.
    rt.RegisterScene("equipment", [&](engine::Scene& s) {
      engine::SceneObject& root = s.CreateObject("Player");
      player = &root.AddComponent<Player>();
      engine::SceneObject& holder = s.CreateObject("Equipment", &root.transform());
      holder.transform().SetLocalPosition(glm::vec3(0.3f, 1.2f, 0.4f));  // reset at start
      handler = &holder.AddComponent<EquipmentPhysicsHandler>();
      pivot = &s.CreateObject("Pivot", &holder.transform()).transform();
      handler->SetPivot(pivot);
      handler->SetPhysics(info);
      if (tune) tune(*handler);
    });
    // No frame is run here, so a test's first Step is also the handler's first and shows how it
    // enters its first state.
    rt.LoadSceneNow("equipment");
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
  glm::vec3 RotationVelocity() const { return handler->RotationSpring()->Velocity(); }
  glm::vec3 PositionVelocity() const { return handler->PositionSpring()->Velocity(); }
};

// Compares each axis by itself, so a failure names the axis. Callers widen the tolerance where
// large kicks leave coarser rounding.
void ExpectVec(const glm::vec3& got, const glm::vec3& want, const std::string& what, float tol = 1e-6f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

TEST(EquipmentMotion, StartsOnItsPivotWithItsOwnTransformResetAndNoStiffness) {
  Rig r(KickingInfo());
  r.Step();
  const engine::Transform& own = r.handler->transform();
  EXPECT_EQ(own.localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(own.localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(own.localScale(), glm::vec3(1.0f));
  ASSERT_NE(r.handler->RotationRecoilSpring(), nullptr);
  // Recoil springs begin with neither stiffness nor damping; they pull back only after
  // AdjustRecoilSprings.
  EXPECT_EQ(r.handler->PositionRecoilSpring()->Stiffness(), glm::vec3(0.0f));
  EXPECT_EQ(r.handler->RotationRecoilSpring()->Damping(), glm::vec3(0.0f));
  // The first state: its enter kick at full strength, no exit kick.
  EXPECT_EQ(r.handler->CurrentState(), &r.info->IdleState);
  ExpectVec(r.RotationVelocity(), glm::vec3(0, 1, 0), "first enter kick");
}

// Aiming weakens the other state's kick to 0.15, whichever way the change goes, and keeps its own
// whole. Idle to aim gives (1 x 0.15, 1000, 0), and aim to idle gives (1000, 1 x 0.15, 0). Leaving
// crouch for aim drops the exit kick altogether, while crouch to idle keeps both in full.
TEST(EquipmentMotion, StateChangesKickOutOfTheOldStateAndIntoTheNew) {
  enum class Doing { Idle, Walking, Aiming, Crouching };
  struct Case {
    const char* what;
    Doing from, to;
    float exitKick;   // of the old state's exit force
    float enterKick;  // of the new state's enter force
  } cases[] = {
      {"idle to aim", Doing::Idle, Doing::Aiming, 0.15f, 1.0f},
      {"aim to idle", Doing::Aiming, Doing::Idle, 1.0f, 0.15f},
      {"idle to walk", Doing::Idle, Doing::Walking, 1.0f, 1.0f},
      {"walk to aim", Doing::Walking, Doing::Aiming, 0.15f, 1.0f},
      {"crouch to aim", Doing::Crouching, Doing::Aiming, 0.0f, 1.0f},
      {"crouch to idle", Doing::Crouching, Doing::Idle, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    Rig r(KickingInfo());
    const auto set = [&](Doing d) {
      // Crouching is forced through the handler and not through the player; passing null for the
      // others ends that, so the player's activities decide again.
      r.handler->SetStateToVisualize(d == Doing::Crouching ? &r.info->CrouchState : nullptr, 4.0f);
      d == Doing::Aiming ? r.player->Aim.ForceStart() : r.player->Aim.ForceStop();
      d == Doing::Walking ? r.player->Walk.ForceStart() : r.player->Walk.ForceStop();
      // Walking needs the activity and a speed together, so both are set, and both are cleared for
      // the other states.
      r.player->Velocity.Set(d == Doing::Walking ? glm::vec3(2, 0, 0) : glm::vec3(0.0f));
    };
    const auto state = [&](Doing d) -> const EquipmentMotionState& {
      switch (d) {
        case Doing::Walking: return r.info->WalkState;
        case Doing::Aiming: return r.info->AimState;
        case Doing::Crouching: return r.info->CrouchState;
        default: return r.info->IdleState;
      }
    };
    set(c.from);
    // The old state gets a step to itself, so its own enter kick is already in the readings taken
    // next and drops out of the difference.
    r.Step();
    ASSERT_EQ(r.handler->CurrentState(), &state(c.from)) << c.what;
    const glm::vec3 before = r.RotationVelocity();
    const glm::vec3 beforePos = r.PositionVelocity();
    set(c.to);
    r.Step();
    ASSERT_EQ(r.handler->CurrentState(), &state(c.to)) << c.what;
    const glm::vec3 kick = state(c.from).ExitForce.Force * c.exitKick + state(c.to).EnterForce.Force * c.enterKick;
    // Velocities near 1000 are only stored to within about 0.00006, which is why the tolerance is
    // 1e-4 here.
    ExpectVec(r.RotationVelocity() - before, kick, c.what, 1e-4f);
    ExpectVec(r.PositionVelocity() - beforePos, kick, std::string(c.what) + ", position", 1e-4f);
    // The main springs take the new state's settings.
    EXPECT_EQ(r.handler->PositionSpring()->Stiffness(), state(c.to).SpringSettings.Position.Stiffness) << c.what;
  }
}

// With a stay of 0.5 s the 1 s entry is still running and the change gives (0, 10, 0), the walk's
// enter kick alone. After 1.2 s the idle exit kick is back and it gives (1, 10, 0).
TEST(EquipmentMotion, LeavingAStateInItsEntryOffsetKicksNothingOut) {
  for (float stay : {0.5f, 1.2f}) {
    auto info = KickingInfo();
    info->IdleState.EntryOffset.Enabled = true;
    info->IdleState.EntryOffset.EntryOffsetDuration = 1.0f;
    Rig r(info);
    // That is 25 and 60 steps, on either side of the entry's 50.
    r.Step(static_cast<int>(stay / kStep));
    const glm::vec3 before = r.RotationVelocity();
    r.player->Walk.ForceStart();
    r.player->Velocity.Set(glm::vec3(2, 0, 0));
    r.Step();
    const float exit = stay < 1.0f ? 0.0f : 1.0f;
    ExpectVec(r.RotationVelocity() - before, info->IdleState.ExitForce.Force * exit + info->WalkState.EnterForce.Force,
              "after " + std::to_string(stay) + " s", 1e-4f);
  }
}

TEST(EquipmentMotion, TheEntryOffsetHoldsThenTheStatesOwnOffsetFadesIn) {
  auto info = KickingInfo();
  EquipmentMotionState& idle = info->IdleState;
  // The enter kicks are emptied, so the offsets are all that pushes the springs in this test.
  idle.EnterForce = idle.PosEnterForce = SpringForce();
  idle.Offset.Enabled = true;
  idle.Offset.PositionOffset = glm::vec3(10, 0, 0);
  idle.EntryOffset.Enabled = true;
  idle.EntryOffset.EntryOffsetDuration = 0.1f;
  idle.EntryOffset.LerpToOffsetSpeed = 5.0f;
  idle.EntryOffset.Offset.PositionOffset = glm::vec3(0, 20, 0);
  Rig r(info);
  // Within the entry: the entry offset, 20 x 0.0001 a step.
  r.Step();
  ExpectVec(r.PositionVelocity(), glm::vec3(0, 0.002f, 0), "entry offset");
  // Six steps in all make 0.12 s, just past the entry's 0.1 s, and the reading after them is the
  // base for the fade.
  r.Step(5);
  const glm::vec3 atEnd = r.PositionVelocity();
  // Past it: the state's own, fading in by 5 x 0.02 = a tenth of the gap a step.
  r.Step();
  EXPECT_NEAR(r.handler->LerpedOffset(), 0.1f, 1e-5f);
  // At full strength 10 x 0.0001 = 0.001 a step; a tenth of it is in after one step. The y axis
  // gets nothing more, so the entry offset has stopped.
  ExpectVec(r.PositionVelocity() - atEnd, glm::vec3(0.001f * 0.1f, 0, 0), "fading in");
  r.Step();
  // The second step closes a tenth of what is left: 0.1 + 0.1 x 0.9 = 0.19, so the fade slows as
  // it nears 1.
  EXPECT_NEAR(r.handler->LerpedOffset(), 0.19f, 1e-5f);
}

TEST(EquipmentMotion, SwayFollowsLookStrafeAndFall) {
  struct Case {
    const char* what;
    glm::vec2 look;
    glm::vec3 velocity;
    bool aim, grounded;
    glm::vec3 rotation;  // the rotation spring's push this step
    glm::vec3 position;  // the position spring's
  } cases[] = {
      // Look (2, 0): rotation (1.25 x 0, -1.25 x 2, -1.25 x 2) x 0.02; position
      // (0.125 x 2, 0, 0) x 0.02.
      {"looking right", {2, 0}, {0, 0, 0}, false, true, {0, -0.05f, -0.05f}, {0.005f, 0, 0}},
      {"looking up", {0, 1}, {0, 0, 0}, false, true, {0.025f, 0, 0}, {0, -0.0025f, -0.0025f}},
      // A look of 10 is cut to the 5 of MaxLookInput.
      {"a flick", {10, 0}, {0, 0, 0}, false, true, {0, -0.125f, -0.125f}, {0.0125f, 0, 0}},
      // Aiming leaves a fifth.
      {"aiming", {2, 0}, {0, 0, 0}, true, true, {0, -0.01f, -0.01f}, {0.001f, 0, 0}},
      // Sideways at 6 m/s: s = 0.1; position (0.08 x 0.1, -|0.08 x 0.1|, 0) x 0.02,
      // rotation (-|8 x 0.1|, -8 x 0.1, 8 x 0.1) x 0.02.
      {"strafing", {0, 0}, {6, 0, 0}, false, true, {-0.016f, -0.016f, 0.016f}, {0.00016f, -0.00016f, 0}},
      // Falling at 3 m/s in the air: 0.2 x 1 x -3 x 0.02 on x and y.
      {"falling", {0, 0}, {0, -3, 0}, false, false, {-0.012f, -0.012f, 0}, {0, 0, 0}},
      // On the ground, times 30 x 0.02.
      {"landing", {0, 0}, {0, -3, 0}, false, true, {-0.0072f, -0.0072f, 0}, {0, 0, 0}},
      // Slower than 1.5 m/s down is no fall.
      {"a step down", {0, 0}, {0, -1.4f, 0}, false, false, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto info = KickingInfo();
    // Without enter and exit kicks a change to aiming adds nothing of its own to the difference.
    for (EquipmentMotionState* s : {&info->IdleState, &info->AimState})
      s->EnterForce = s->PosEnterForce = s->ExitForce = s->PosExitForce = SpringForce();
    SwayModule& sway = info->Sway;
    // Weights of 1 let the fixed factors show directly in the expected numbers. The fall's z stays
    // 0 because its roll is not scaled by the fall; the next test covers it.
    sway.LookPositionSway = sway.LookRotationSway = glm::vec3(1.0f);
    sway.StrafePositionSway = sway.StrafeRotationSway = glm::vec3(1.0f);
    sway.FallSway = glm::vec3(1.0f, 1.0f, 0.0f);
    Rig r(info);
    r.Step();  // settles into its state with nothing moving
    ExpectVec(r.RotationVelocity(), glm::vec3(0.0f), c.what);
    c.aim ? r.player->Aim.ForceStart() : r.player->Aim.ForceStop();
    // Aiming gets its own step before the look is set, so the readings below already belong to the
    // final state.
    r.Step();  // into aiming, when aiming (no kicks)
    const glm::vec3 rot0 = r.RotationVelocity();
    const glm::vec3 pos0 = r.PositionVelocity();
    r.player->LookInput.Set(c.look);
    // Walk is never started, so the state stays idle even at 6 m/s: the sway goes by the player's
    // velocity, not by the motion state.
    r.player->Velocity.Set(c.velocity);
    r.player->IsGrounded.Set(c.grounded);
    // Exactly one step, because the table gives the push of a single step and a second would
    // double it.
    r.Step();
    ExpectVec(r.RotationVelocity() - rot0, c.rotation, std::string(c.what) + ", rotation");
    ExpectVec(r.PositionVelocity() - pos0, c.position, std::string(c.what) + ", position");
  }
}

// The player isn't falling, yet three steps add 3 x 0.5 = 1.5: the z value goes in whole, with no
// factor for speed or step time.
TEST(EquipmentMotion, TheFallSwaysRollIsAddedEveryStep) {
  auto info = KickingInfo();
  info->IdleState.EnterForce = SpringForce();
  info->Sway.FallSway = glm::vec3(0.0f, 0.0f, 0.5f);
  Rig r(info);
  r.Step(3);
  EXPECT_NEAR(r.RotationVelocity().z, 1.5f, 1e-5f);
}

TEST(EquipmentMotion, TheBobFollowsTheStepCycleAndRestsWhileAimingStill) {
  struct Case {
    const char* what;
    bool aim;
    glm::vec3 velocity;
    float cycle;
    int foot;  // footsteps before
    bool bobs;
  } cases[] = {
      {"walking, first foot", false, {2, 0, 0}, 0.25f, 0, true},
      {"walking, second foot", false, {2, 0, 0}, 0.25f, 1, true},
      {"aiming on the move", true, {2, 0, 0}, 0.5f, 0, true},
      {"aiming nearly still", true, {0.3f, 0, 0}, 0.5f, 0, false},
  };
  for (const Case& c : cases) {
    auto info = KickingInfo();
    for (EquipmentMotionState* s : {&info->IdleState, &info->WalkState, &info->AimState})
      s->EnterForce = s->PosEnterForce = s->ExitForce = s->PosExitForce = SpringForce();
    for (EquipmentMotionState* s : {&info->WalkState, &info->AimState}) {
      s->Bob.Enabled = true;
      s->Bob.PositionAmplitude = glm::vec3(1.0f, 2.0f, 3.0f);
      s->Bob.RotationAmplitude = glm::vec3(4.0f, 5.0f, 6.0f);
    }
    Rig r(info);
    // This step must come before the cycle events below, or the handler would not yet hear them
    // and the foot would stay the first.
    r.Step();  // started (and listening), standing still
    // Walk is started in the aiming cases too; aiming wins as the state, and the speed decides
    // whether it bobs.
    r.player->Walk.ForceStart();
    c.aim ? r.player->Aim.ForceStart() : r.player->Aim.ForceStop();
    r.player->Velocity.Set(c.velocity);
    r.player->MoveCycle.Set(c.cycle);
    // Each ended cycle changes the foot, which moves the bob by half a turn.
    for (int i = 0; i < c.foot; ++i) r.player->MoveCycleEnded.Send();
    r.Step();
    glm::vec3 pos(0.0f), rot(0.0f);
    if (c.bobs) {
      // The view's bob formula, its position ten times smaller; the rig's
      // default bob offsets are 0 (position) and 0.5 (rotation).
      const float p = c.cycle * engine::kPi + (c.foot == 1 ? engine::kPi : 0.0f);
      // At cycle 0.25 on the first foot p is a quarter of pi, so x is -0.00001 x 0.707 and y is 0.
      // The second foot adds pi, which turns the sign of the terms in p and leaves those in 2p as
      // they were; left and right steps thus mirror each other.
      pos = {-1.0f * 0.00001f * std::cos(p), 2.0f * 0.00001f * std::cos(2 * p), 3.0f * 0.00001f * std::cos(p)};
      rot = {4.0f * 0.001f * std::cos(2 * p + 0.5f), 5.0f * 0.001f * std::cos(p + 0.5f),
             6.0f * 0.001f * std::cos(p + 0.5f)};
    }
    // No kicks are left and only one step has bobbed, so the velocity itself is compared, not a
    // difference.
    ExpectVec(r.PositionVelocity(), pos, std::string(c.what) + ", position", 1e-8f);
    // For an aim at 0.3 m/s both expectations stay zero, so the bob must add nothing at all, not
    // just less.
    ExpectVec(r.RotationVelocity(), rot, std::string(c.what) + ", rotation", 1e-7f);
  }
}

// A kick needs walking at more than a crawl, or the prone state; aiming stops it even on the move.
// The foot flips in every case, so the side stays in time with the steps whether or not a kick was
// given.
TEST(EquipmentMotion, FootstepsKickOnlyWhileWalkingOrProneAndFlipTheFoot) {
  struct Case {
    const char* what;
    bool walk;
    bool prone;
    bool aim;
    glm::vec3 velocity;
    bool kicks;
  } cases[] = {
      {"walking", true, false, false, {2, 0, 0}, true},
      {"walking too slowly", true, false, false, {0.4f, 0, 0}, false},
      {"not walking", false, false, false, {2, 0, 0}, false},
      {"forced prone", false, true, false, {2, 0, 0}, true},
      {"aiming", true, false, true, {2, 0, 0}, false},
  };
  for (const Case& c : cases) {
    auto info = KickingInfo();
    for (EquipmentMotionState* s : {&info->IdleState, &info->WalkState, &info->AimState, &info->ProneState})
      s->EnterForce = s->PosEnterForce = s->ExitForce = s->PosExitForce = SpringForce();
    info->WalkStepForce.Enabled = true;
    info->WalkStepForce.PositionForce = SpringForce(glm::vec3(0, -10, 0), 1);
    info->WalkStepForce.RotationForce = SpringForce(glm::vec3(3, 0, 0), 1);
    Rig r(info);
    // The forced state takes precedence over the player's own, so this case kicks though Walk is
    // stopped.
    if (c.prone) r.handler->SetStateToVisualize(&info->ProneState, 0.0f);
    c.walk ? r.player->Walk.ForceStart() : r.player->Walk.ForceStop();
    c.aim ? r.player->Aim.ForceStart() : r.player->Aim.ForceStop();
    r.player->Velocity.Set(c.velocity);
    // One step takes the handler into the state under test, since the kick depends on the state it
    // is in when the cycle ends.
    r.Step();
    const glm::vec3 pos0 = r.PositionVelocity();
    const glm::vec3 rot0 = r.RotationVelocity();
    const int foot = r.handler->LastFootDown();
    // The event acts at once: the springs are read below without another step.
    r.player->MoveCycleEnded.Send();
    EXPECT_EQ(r.handler->LastFootDown(), 1 - foot) << c.what;
    const float k = c.kicks ? 1.0f : 0.0f;
    // Position forces are scaled by 0.0001 and rotation forces by 0.01: -10 becomes -0.001 and 3
    // becomes 0.03.
    ExpectVec(r.PositionVelocity() - pos0, glm::vec3(0, -0.001f, 0) * k, std::string(c.what) + ", position");
    ExpectVec(r.RotationVelocity() - rot0, glm::vec3(0.03f, 0, 0) * k, std::string(c.what) + ", rotation");
  }
}

TEST(EquipmentMotion, AJumpKicksSpreadOverItsDistribution) {
  auto info = KickingInfo();
  info->IdleState.EnterForce = info->IdleState.PosEnterForce = SpringForce();
  // The second argument is the number of steps the force is spread over, with the first share
  // given at once. 40 over 4 is 0.4 in all, as 0.1 now and 0.1 on each of three steps; 8 over 2 is
  // 0.8, as 0.4 now and 0.4 on the next.
  info->Jump.PositionForce = SpringForce(glm::vec3(0, 40, 0), 4);
  info->Jump.RotationForce = SpringForce(glm::vec3(8, 0, 0), 2);
  Rig r(info);
  r.Step();
  r.player->Jump.ForceStart();
  // A quarter of 40 / 100 and half of 8 / 10 at once, the rest over the
  // next steps.
  ExpectVec(r.PositionVelocity(), glm::vec3(0, 0.1f, 0), "position, at once");
  ExpectVec(r.RotationVelocity(), glm::vec3(0.4f, 0, 0), "rotation, at once");
  // Three steps finish the longer spread; the rotation was complete after the first of them and
  // must not grow further.
  r.Step(3);
  ExpectVec(r.PositionVelocity(), glm::vec3(0, 0.4f, 0), "position, in all", 1e-5f);
  ExpectVec(r.RotationVelocity(), glm::vec3(0.8f, 0, 0), "rotation, in all", 1e-5f);

  // The handler shares this data with the test, so the switch takes effect without setting the
  // physics again.
  info->Jump.Enabled = false;
  const glm::vec3 before = r.PositionVelocity();
  // Jump is still active from before, so it is stopped first to make the next start a new one.
  r.player->Jump.ForceStop();
  r.player->Jump.ForceStart();
  ExpectVec(r.PositionVelocity(), before, "jump module off");
}

TEST(EquipmentMotion, RecoilDriftsUntilItsSpringsAreTunedAndThenComesBack) {
  auto info = KickingInfo();
  info->IdleState.EnterForce = info->IdleState.PosEnterForce = SpringForce();
  Rig r(info);
  r.Step();
  r.handler->ApplyPositionRecoil(glm::vec3(0, 0, -0.01f));
  r.Step(20);
  const float drift = r.handler->PositionRecoilSpring()->RawPosition().z;
  // The expected drift counts one move more than the 20 steps, 0.21 in all.
  EXPECT_NEAR(drift, -0.01f * 21.0f, 1e-5f);  // no spring: it keeps going

  r.handler->AdjustRecoilSprings({Spring::Data::Default(), Spring::Data::Default()});
  // Two seconds with stiffness and damping bring the spring back to rest.
  r.Step(100);
  EXPECT_NEAR(r.handler->PositionRecoilSpring()->RawPosition().z, 0.0f, 1e-3f);

  // A rotation kick spread over 5 steps: a fifth at once.
  r.handler->ApplyRotationRecoil(glm::vec3(5, 0, 0), 5);
  // A force of 5 over 5 steps gives 1 at once, in full size: recoil isn't scaled down as the jump
  // and footstep forces are.
  EXPECT_NEAR(r.handler->RotationRecoilSpring()->Velocity().x, 1.0f, 1e-6f);
}

TEST(EquipmentMotion, ThePivotCarriesTheMainSpringsWithTheRecoilOnTop) {
  auto info = KickingInfo();
  info->IdleState.EnterForce = info->IdleState.PosEnterForce = SpringForce();
  // With SpringLerpSpeed at 0 the pivot is expected to sit right on the sum of the springs.
  Rig r(info, [](EquipmentPhysicsHandler& h) { h.SetSpringController({.SpringLerpSpeed = 0.0f}); });
  r.Step();
  // The recoil springs are tuned before the kick, so it meets springs that pull back and not the
  // free drift they start with.
  r.handler->AdjustRecoilSprings({Spring::Data::Default(), Spring::Data::Default()});
  r.handler->ApplyPositionRecoil(glm::vec3(0, 0, -0.05f));
  r.Step();
  const glm::vec3 main = r.handler->PositionSpring()->Position();
  const glm::vec3 recoil = r.handler->PositionRecoilSpring()->Position();
  ExpectVec(r.pivot->localPosition(), main + recoil, "pivot");
  // The recoil must really show on the pivot; a sum of two zeros would pass the check above.
  EXPECT_LT(r.pivot->localPosition().z, 0.0f);
}

TEST(EquipmentMotion, WithoutItsAssetNothingMovesOrKicks) {
  Rig r(nullptr);
  // An unusual pose, so that any write to the pivot, even one that only resets it, would be
  // noticed.
  r.pivot->SetLocalPosition(glm::vec3(1, 2, 3));
  r.player->Walk.ForceStart();
  r.player->Velocity.Set(glm::vec3(3, 0, 0));
  r.Step(5);
  r.player->MoveCycleEnded.Send();
  r.player->Jump.ForceStart();
  // The events and the recoil call must also get by without the data, since the player sends them
  // whatever the handler holds.
  r.handler->ApplyPositionRecoil(glm::vec3(1, 0, 0));
  r.Step(5);
  EXPECT_EQ(r.pivot->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(r.handler->CurrentState(), nullptr);
  EXPECT_EQ(r.handler->LastFootDown(), 1);  // the foot still flips
}

TEST(EquipmentMotion, TheOffsetSetsTheHoldersPoseFromItsRootAndTheBase) {
  auto info = KickingInfo();
  info->GeneralSettings.BasePosOffset = glm::vec3(0.1f, -0.2f, 0.3f);
  info->GeneralSettings.BaseRotOffset = glm::vec3(0.0f, 10.0f, 0.0f);
  Rig r(info);
  r.Step();
  // The root and the base are added part by part: (0, 1, 0) + (0.1, -0.2, 0.3) = (0.1, 0.8, 0.3),
  // and 20 + 10 = 30 degrees about y. The base position is not turned by the root's 20 degrees.
  r.handler->SetOriginalRoot(glm::vec3(0, 1, 0), engine::QuatFromEuler(glm::vec3(0, 20, 0)));
  EquipmentPhysics settings;  // an item's own copy of the tuning, pointing at the handler
  settings.m_EPhysicsHandler = r.handler;
  // The pose is written during this call, so no step is needed before it is read.
  settings.OnValidate();
  ExpectVec(r.handler->transform().localPosition(), glm::vec3(0.1f, 0.8f, 0.3f), "position", 1e-5f);
  EXPECT_NEAR(r.handler->transform().localEulerAngles().y, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace Staltor::Equipment
