/*
 * Turns the player's state into forces on springs that pose a pivot. OnStart builds all four
 * springs together, so a test of m_PositionSpring stands for the rest. Each physics step picks the
 * motion state first, since offset, bob and noise read m_CurrentState; those three are summed in
 * m_StatePosition and m_StateRotation and scaled by SpringForceMultiplier, while sway and kicks go
 * to the springs without it. The springs then advance, and OnFrame updates them again for display.
 */
#include "player/equipment/EquipmentPhysicsHandler.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "player/entity/GameTime.h"
#include "player/entity/Player.h"
#include "player/surfaces/Extensions.h"

namespace Staltor::Equipment {
namespace {
constexpr float kTwoPi = 2.0f * engine::kPi;
}  // namespace

void EquipmentPhysicsHandler::OnStart() {
  if (Staltor::Player* player = Player()) {
    player->MoveCycleEnded.AddListener(*this, [this] { On_StepTaken(); });
    player->Jump.AddStartListener(*this, [this] { On_Jump(); });
  }
  Extensions::ResetLocal(transform());
  // Rest at zero and no stiffness: the first state tunes the main springs,
  // AdjustRecoilSprings the recoil ones.
  engine::Transform* pivot = m_Pivot.get();
  // The pivot and the lerp speed are read only here, so setting either after start does not reach
  // the springs; the multiplier and bob offsets of the same record are read anew as forces are
  // worked out.
  const float lerp = m_SpringController.SpringLerpSpeed;
  m_PositionSpring.emplace(Spring::Type::OverrideLocalPosition, pivot, glm::vec3(0.0f), lerp);
  m_RotationSpring.emplace(Spring::Type::OverrideLocalRotation, pivot, glm::vec3(0.0f), lerp);
  m_PosRecoilSpring.emplace(Spring::Type::AddToLocalPosition, pivot, glm::vec3(0.0f), kRecoilLerpSpeed);
  m_RotRecoilSpring.emplace(Spring::Type::AddToLocalRotation, pivot, glm::vec3(0.0f), kRecoilLerpSpeed);
}

// --- physics step -------------------------------------------------------------

void EquipmentPhysicsHandler::OnPhysicsStep() {
  if (!m_Physics || !m_PositionSpring) return;
  const float dt = engine::Time::delta();
  if (Player()) {
    m_StatePosition = glm::vec3(0.0f);
    m_StateRotation = glm::vec3(0.0f);
    UpdateState();
    ApplyOffset(dt);
    UpdateBob(dt);
    UpdateSway(dt);
    UpdateNoise();
    m_StatePosition *= m_SpringController.SpringForceMultiplier;
    m_StateRotation *= m_SpringController.SpringForceMultiplier;
    m_PositionSpring->AddForce(m_StatePosition);
    m_RotationSpring->AddForce(m_StateRotation);
  }
  m_RotationSpring->FixedUpdate();
  m_PositionSpring->FixedUpdate();
  m_PosRecoilSpring->FixedUpdate();
  m_RotRecoilSpring->FixedUpdate();
}

// Picks by priority: a forced state, then aiming, then walking, else idle. At 0.4 m/s the squared
// speed is 0.16, below 0.2, so a slow walk still shows as idle. Run, crouch and prone are reached
// only by forcing them.
void EquipmentPhysicsHandler::UpdateState() {
  const EquipmentPhysicsInfo& info = *m_Physics;
  const Staltor::Player& player = *Player();
  const EquipmentMotionState* next = m_StateToVisualize;
  if (!next) {
    const glm::vec3 v = player.Velocity.Get();
    if (player.Aim.Active())
      next = &info.AimState;
    else if (player.Walk.Active() && glm::dot(v, v) > kMovingSqrSpeed)
      next = &info.WalkState;
    else
      next = &info.IdleState;
  }
  if (next == m_CurrentState) return;

  const float now = GameTime();
  // A state left while its entry offset still runs has not settled into
  // itself, so it has nothing to kick out of; nor does a crouch into aiming.
  const bool entrySettled =
      m_CurrentState && (!m_CurrentState->EntryOffset.Enabled || m_ChangeToDefaultOffestTime < now);
  // The exit kick comes before the switch, while m_CurrentState is still the state being left. The
  // very first state has none before it, so no exit kick is given.
  if (entrySettled && !(m_CurrentState == &info.CrouchState && next == &info.AimState)) {
    const float e = next == &info.AimState ? kAimKickFactor : 1.0f;
    m_RotationSpring->AddForce(m_CurrentState->ExitForce * e);
    m_PositionSpring->AddForce(m_CurrentState->PosExitForce * e);
  }
  // Read before m_CurrentState is overwritten: coming out of aiming cuts the next state's entry
  // kick to 0.15, as going into it cuts the exit kick above.
  const float n = m_CurrentState == &info.AimState ? kAimKickFactor : 1.0f;
  m_CurrentState = next;
  ReadjustSprings();
  // Entered at 10 s with a duration of 1, the entry offset holds until 11, and leaving at 10.5
  // gives no exit kick. Without an entry offset the old time stays but is not read, as Enabled is
  // tested first.
  if (next->EntryOffset.Enabled) m_ChangeToDefaultOffestTime = now + next->EntryOffset.EntryOffsetDuration;
  m_LerpedOffset = 0.0f;
  m_RotationSpring->AddForce(next->EnterForce * n);
  m_PositionSpring->AddForce(next->PosEnterForce * n);
}

void EquipmentPhysicsHandler::ApplyOffset(float dt) {
  const EquipmentMotionState& state = *m_CurrentState;
  // This switch covers the entry offset too; the Enabled inside EntryOffset.Offset is not read.
  if (!state.Offset.Enabled) return;
  if (!state.EntryOffset.Enabled) {
    m_StatePosition += state.Offset.PositionOffset * kOffsetPositionScale;
    m_StateRotation += state.Offset.RotationOffset * kOffsetRotationScale;
  } else if (GameTime() < m_ChangeToDefaultOffestTime) {
    m_StatePosition += state.EntryOffset.Offset.PositionOffset * kOffsetPositionScale;
    m_StateRotation += state.EntryOffset.Offset.RotationOffset * kOffsetRotationScale;
  } else {
    // After the entry offset the state's own offset fades in.
    m_LerpedOffset += (1.0f - m_LerpedOffset) * engine::Clamp01(dt * state.EntryOffset.LerpToOffsetSpeed);
    // At 50 steps a second and a speed of 4 the fade covers 0.08 of the remaining way each step:
    // 0.08, then 0.1536, nearing 1. The clamp keeps a long step from overshooting.
    m_StatePosition += state.Offset.PositionOffset * kOffsetPositionScale * m_LerpedOffset;
    m_StateRotation += state.Offset.RotationOffset * kOffsetRotationScale * m_LerpedOffset;
  }
}

void EquipmentPhysicsHandler::UpdateBob(float dt) {
  const EquipmentMotionState& state = *m_CurrentState;
  if (!state.Bob.Enabled) return;
  const Staltor::Player& player = *Player();
  const glm::vec3 v = player.Velocity.Get();
  if (player.Aim.Active() && glm::dot(v, v) < kAimStillSqrSpeed) return;
  // With the cycle at 0.5 the phase is 0.5 pi on one foot and 1.5 pi on the other, so two steps
  // make one stride of 2 pi.
  if (!m_StateToVisualize) {
    // MoveCycle runs 0..1 over one step; the other foot takes the second half.
    m_CurrentBobParam = player.MoveCycle.Get() * engine::kPi + (m_LastFootDown == 1 ? engine::kPi : 0.0f);
  } else {
    // At the default speed of 4 the phase gains 8 radians a second, so a stride takes about 0.79
    // s, with a footstep kick asked for at each half.
    m_CurrentBobParam += m_VisualizationSpeed * dt * kVisualizationPhaseRate;
    // The flag limits the mid-stride kick to one, as the phase stays above pi for many steps
    // before it wraps.
    if (!m_FirstStepTriggered && m_CurrentBobParam >= engine::kPi) {
      m_FirstStepTriggered = true;
      ApplyStepForce();
    }
    if (m_CurrentBobParam >= kTwoPi) {
      m_FirstStepTriggered = false;
      m_CurrentBobParam -= kTwoPi;
      ApplyStepForce();
    }
  }
  ApplyBob(m_CurrentBobParam, state.Bob);
}

// The view's bob formula: a sway to the side once a stride and a dip once a
// step.
void EquipmentPhysicsHandler::ApplyBob(float p, const BobModule& b) {
  // These are phase shifts in radians, not distances. With no shift, phase 0 gives cosines of 1,
  // so a phase that stands still pushes steadily one way instead of fading out.
  const float P = m_SpringController.PositionBobOffset;
  const float R = m_SpringController.RotationBobOffset;
  m_StatePosition.x += -b.PositionAmplitude.x * kBobPositionScale * std::cos(p + P);
  m_StatePosition.y += b.PositionAmplitude.y * kBobPositionScale * std::cos(2.0f * p + P);
  m_StatePosition.z += b.PositionAmplitude.z * kBobPositionScale * std::cos(p + P);
  m_StateRotation.x += b.RotationAmplitude.x * kBobRotationScale * std::cos(2.0f * p + R);
  m_StateRotation.y += b.RotationAmplitude.y * kBobRotationScale * std::cos(p + R);
  m_StateRotation.z += b.RotationAmplitude.z * kBobRotationScale * std::cos(p + R);
}

void EquipmentPhysicsHandler::UpdateSway(float dt) {
  const SwayModule& sway = m_Physics->Sway;
  const Staltor::Player& player = *Player();
  const float k = (player.Aim.Active() ? sway.AimMultiplier : 1.0f) * dt;
  // The multiplier comes before the clamp, so MaxLookInput bounds the scaled input: a length of 4
  // times 2 with a limit of 5 gives 5.
  const glm::vec2 look = engine::ClampMagnitude(player.LookInput.Get() * sway.LookInputMultiplier, sway.MaxLookInput);
  const glm::vec3 v = player.Velocity.Get();

  const float lp = kLookPositionSwayScale;
  const glm::vec3& lps = sway.LookPositionSway;
  m_PositionSpring->AddForce(glm::vec3(lp * lps.x * look.x, -lp * lps.y * look.y, -lp * lps.z * look.y) * k);
  const float lr = kLookRotationSwayScale;
  const glm::vec3& lrs = sway.LookRotationSway;
  m_RotationSpring->AddForce(glm::vec3(lr * lrs.x * look.y, -lr * lrs.y * look.x, -lr * lrs.z * look.x) * k);

  // The whole velocity, in the equipment's own frame: it trails whichever
  // way the player moves.
  const glm::vec3 s = transform().InverseTransformVector(v / kSwaySpeedDivisor);
  const float sp = kStrafePositionSwayScale;
  const glm::vec3& sps = sway.StrafePositionSway;
  // The absolute value pushes the equipment down for a strafe to either side, whatever the sign of
  // the setting.
  m_PositionSpring->AddForce(glm::vec3(sp * sps.x * s.x * k, -std::abs(sp * sps.y * s.x) * k, -sp * sps.z * s.z * k));
  const float sr = kStrafeRotationSwayScale;
  const glm::vec3& srs = sway.StrafeRotationSway;
  m_RotationSpring->AddForce(glm::vec3(-std::abs(sr * srs.x * s.x) * k, -sr * srs.y * s.x * k, sr * srs.z * s.x * k));

  // Taken from v, not from the local s, so the equipment's tilt does not turn level walking into a
  // fall. A speed of -1.4 m/s counts as 0, one of -1.6 in full.
  const float fall = std::abs(v.y) >= kFallSwayMinSpeed ? v.y : 0.0f;
  const float g = player.IsGrounded.Get() ? kGroundedFallSwayFactor * dt : 1.0f;
  const glm::vec3& fs = sway.FallSway;
  m_RotationSpring->AddForce(glm::vec3(kFallSwayScale * fs.x * fall * dt * g, kFallSwayScale * fs.y * fall * dt * g,
                                       fs.z > 0.0f ? fs.z : 0.0f));
}

void EquipmentPhysicsHandler::UpdateNoise() {
  const NoiseModule& n = m_CurrentState->Noise;
  if (!n.Enabled) return;
  // Drawn anew each step, so a wide range makes the noise jump, while 0 leaves a smooth curve over
  // time. Sampling 1 apart gives each axis its own curve, and taking off 0.5 lets it swing both
  // ways.
  const float j = engine::Random::Global().Range(0.0f, n.MaxJitter);
  const float t = GameTime() * n.NoiseSpeed;
  const glm::vec3 noise(engine::PerlinNoise(j, t) - 0.5f, engine::PerlinNoise(j + 1.0f, t) - 0.5f,
                        engine::PerlinNoise(j + 2.0f, t) - 0.5f);
  m_StatePosition += noise * n.PosNoiseAmplitude / kNoisePositionDivisor;
  m_StateRotation += noise * n.RotNoiseAmplitude / kNoiseRotationDivisor;
}

void EquipmentPhysicsHandler::ApplyStepForce() {
  const Staltor::Player* player = Player();
  if (!m_Physics || !player || !m_PositionSpring) return;
  // With walking off, only a forced ProneState still gets the kick. It is matched by address, so a
  // copy of that state would not count.
  if (!player->Walk.Active() && m_StateToVisualize != &m_Physics->ProneState) return;
  const StepForceModule& step = m_Physics->WalkStepForce;
  if (!step.Enabled || player->Aim.Active()) return;
  m_PositionSpring->AddForce(step.PositionForce.Force * kStepPositionScale, step.PositionForce.Distribution);
  m_RotationSpring->AddForce(step.RotationForce.Force * kStepRotationScale, step.RotationForce.Distribution);
}

// --- every frame ----------------------------------------------------------------

void EquipmentPhysicsHandler::OnFrame() {
  if (!m_Physics || !m_PositionSpring) return;
  // The overriding springs write the pivot before the recoil springs add.
  const float dt = engine::Time::delta();
  m_RotationSpring->Update(dt);
  m_PositionSpring->Update(dt);
  m_PosRecoilSpring->Update(dt);
  m_RotRecoilSpring->Update(dt);
}

// --- requests ---------------------------------------------------------------------

void EquipmentPhysicsHandler::AdjustRecoilSprings(const SpringSettings& springSettings) {
  if (!m_PosRecoilSpring) return;
  m_PosRecoilSpring->Adjust(springSettings.Position);
  m_RotRecoilSpring->Adjust(springSettings.Rotation);
}

void EquipmentPhysicsHandler::ApplyPositionRecoil(const glm::vec3& force, std::int32_t distribution) {
  if (m_PosRecoilSpring) m_PosRecoilSpring->AddForce(force, distribution);
}

void EquipmentPhysicsHandler::ApplyRotationRecoil(const glm::vec3& force, std::int32_t distribution) {
  if (m_RotRecoilSpring) m_RotRecoilSpring->AddForce(force, distribution);
}

// Only notes the request: the switch, with its kicks, comes on the next physics step that has a
// player and tuning. The phase restarts so that the forced stride begins at its first half.
void EquipmentPhysicsHandler::SetStateToVisualize(const EquipmentMotionState* state, float speed) {
  m_StateToVisualize = state;
  m_VisualizationSpeed = speed;
  m_CurrentBobParam = 0.0f;
}

void EquipmentPhysicsHandler::ReadjustSprings() {
  if (!m_CurrentState || !m_PositionSpring) return;
  m_PositionSpring->Adjust(m_CurrentState->SpringSettings.Position);
  m_RotationSpring->Adjust(m_CurrentState->SpringSettings.Rotation);
}

void EquipmentPhysicsHandler::SetOffset() {
  if (!m_Physics) return;
  const EquipmentGeneralSettings& general = m_Physics->GeneralSettings;
  // Worked out from the original root each time, so repeated calls do not add up. The rotation
  // offset is added to the Euler angles axis by axis, not applied as a second rotation.
  transform().SetLocalPosition(m_OriginalRootPosition + general.BasePosOffset);
  transform().SetLocalRotation(engine::QuatFromEuler(engine::EulerFromQuat(m_OriginalRootRotation) + general.BaseRotOffset));
}

// --- listeners --------------------------------------------------------------------

void EquipmentPhysicsHandler::On_StepTaken() {
  if (const Staltor::Player* player = Player(); player && m_Physics) {
    const glm::vec3 v = player->Velocity.Get();
    if (glm::dot(v, v) > kMovingSqrSpeed) ApplyStepForce();
  }
  // The foot changes even when no kick was given; otherwise UpdateBob would replay the same half
  // of the stride every step.
  m_LastFootDown = m_LastFootDown == 0 ? 1 : 0;
}

void EquipmentPhysicsHandler::On_Jump() {
  if (!m_Physics || !m_Physics->Jump.Enabled || !m_PositionSpring) return;
  const JumpModule& jump = m_Physics->Jump;
  m_PositionSpring->AddDistributedForce(jump.PositionForce.Force / kJumpPositionDivisor,
                                        jump.PositionForce.Distribution);
  m_RotationSpring->AddDistributedForce(jump.RotationForce.Force / kJumpRotationDivisor,
                                        jump.RotationForce.Distribution);
}

}  // namespace Staltor::Equipment
