/*
 * Works in two passes over the same springs. The physics step gathers offset, bob and noise into
 * m_StatePosition and m_StateRotation, pushes them into the main pair beside the sway, and
 * advances the springs and the running shakes. The pass after the frame writes the springs out and
 * then plays the queued kicks that are due. Listeners and outside requests add forces, shakes or
 * queue entries between these passes. The springs exist only once OnCreate has run, and without a
 * preset or a player they still advance but get no state motion.
 */
#include "player/view/CameraPhysicsHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "player/entity/GameTime.h"
#include "player/entity/Player.h"
#include "player/view/PlayerCamera.h"

namespace Staltor {
namespace {
constexpr float kTwoPi = 2.0f * engine::kPi;
}  // namespace

// All pairs but the shake pair start from the default settings. The main pair is tuned again by
// every state entered and the recoil pair by AdjustRecoilSprings, while the force pair keeps the
// defaults.
void CameraPhysicsHandler::OnCreate() {
  m_PhysicsEnabled = true;
  engine::Transform* tr = &transform();
  const Spring::Data def = Spring::Data::Default();
  // Read once, so a SpringControlInfo set later does not change the recoil pair's lerp speed; its
  // force multiplier and bob offsets are read afresh in each step.
  const float lerp = m_SpringController.SpringLerpSpeed;
  m_PositionSpring.emplace(Spring::Type::OverrideLocalPosition, tr, glm::vec3(0.0f), kSpringLerpSpeed);
  m_PositionSpring->Adjust(def);
  m_RotationSpring.emplace(Spring::Type::OverrideLocalRotation, tr, glm::vec3(0.0f), kSpringLerpSpeed);
  m_RotationSpring->Adjust(def);
  m_PositionSpring_Force.emplace(Spring::Type::AddToLocalPosition, tr, glm::vec3(0.0f), kSpringLerpSpeed);
  m_PositionSpring_Force->Adjust(def);
  m_RotationSpring_Force.emplace(Spring::Type::AddToLocalRotation, tr, glm::vec3(0.0f), kSpringLerpSpeed);
  m_RotationSpring_Force->Adjust(def);
  m_PositionSpring_Recoil.emplace(Spring::Type::AddToLocalPosition, tr, glm::vec3(0.0f), lerp);
  m_PositionSpring_Recoil->Adjust(def);
  m_RotationSpring_Recoil.emplace(Spring::Type::AddToLocalRotation, tr, glm::vec3(0.0f), lerp);
  m_RotationSpring_Recoil->Adjust(def);
  // Without a preset the shake springs start from the default settings;
  // SetPreset tunes them once one arrives.
  const SpringSettings shake =
      m_CameraPhysicsPreset ? m_CameraPhysicsPreset->CameraShakes.ShakeSpringSettings : SpringSettings::Default();
  m_PositionShakeSpring.emplace(Spring::Type::AddToLocalPosition, tr, glm::vec3(0.0f), kSpringLerpSpeed);
  m_PositionShakeSpring->Adjust(shake.Position);
  m_RotationShakeSpring.emplace(Spring::Type::AddToLocalRotation, tr, glm::vec3(0.0f), kSpringLerpSpeed);
  m_RotationShakeSpring->Adjust(shake.Rotation);

  // Starting shakes and queuing forces may grow these; give them room now so
  // that a steady frame does not.
  m_Shakes.reserve(kShakeRoom);
  m_QueuedCamForces.reserve(kQueuedForceRoom);

  if (Staltor::Player* player = Player()) {
    player->FallImpact.AddListener(*this, [this](float v) { OnFallImpact(v); });
    player->Jump.AddStartListener(*this, [this] { On_Jump(); });
    player->MoveCycleEnded.AddListener(*this, [this] { On_StepTaken(); });
  } else {
    engine::LogWarning("CameraPhysicsHandler on '" + name() + "' finds no player record; it moves on its own");
  }
  ShakeManager::ShakeEvent().AddListener(*this, [this](ShakeEventData d) { OnShakeEvent(d); });
  m_Subscribed = true;
}

void CameraPhysicsHandler::OnDestroy() {
  // The flag is set at the end of OnCreate, so a component destroyed before that does not try to
  // remove a listener it never added.
  if (m_Subscribed) ShakeManager::ShakeEvent().RemoveListener(*this);
  m_Subscribed = false;
}

// m_CurrentState is a bare pointer into the preset, and replacing the preset may free it. With
// none current, the next UpdateState enters a state afresh: it tunes the main springs and queues
// the enter forces, but plays no exit forces for the old state.
void CameraPhysicsHandler::SetPreset(std::shared_ptr<const CameraPhysicsPreset> preset) {
  m_CameraPhysicsPreset = std::move(preset);
  if (m_CameraPhysicsPreset && m_PositionShakeSpring) {
    m_PositionShakeSpring->Adjust(m_CameraPhysicsPreset->CameraShakes.ShakeSpringSettings.Position);
    m_RotationShakeSpring->Adjust(m_CameraPhysicsPreset->CameraShakes.ShakeSpringSettings.Rotation);
  }
  // A state of the old preset must not stay current.
  m_CurrentState = nullptr;
}

// --- physics step -------------------------------------------------------------

void CameraPhysicsHandler::OnPhysicsStep() {
  // Stays false until OnCreate, which also builds the springs, so the code below can use them
  // without testing each one.
  if (!m_PhysicsEnabled) return;
  const float dt = engine::Time::delta();
  if (m_CameraPhysicsPreset && Player()) {
    // The sums start from zero in every step; otherwise offset, bob and noise would pile up from
    // one step to the next.
    m_StatePosition = glm::vec3(0.0f);
    m_StateRotation = glm::vec3(0.0f);
    // Has to come first: the offset, moving bob and noise steps all use m_CurrentState without a
    // null test, and this call makes sure it is set.
    UpdateState();
    ApplyOffset();
    UpdateMovingBob(dt);
    UpdateStaticBob(dt);
    UpdateSway(dt);
    UpdateNoise();
    // The multiplier covers offset, bob and noise only. Sway and footstep kicks have already gone
    // straight into the main springs and are not scaled by it.
    m_StatePosition *= m_SpringController.SpringForceMultiplier;
    m_StateRotation *= m_SpringController.SpringForceMultiplier;
    m_PositionSpring->AddForce(m_StatePosition);
    m_RotationSpring->AddForce(m_StateRotation);
  }
  m_PositionSpring->FixedUpdate();
  m_RotationSpring->FixedUpdate();
  m_PositionSpring_Force->FixedUpdate();
  m_RotationSpring_Force->FixedUpdate();
  m_PositionSpring_Recoil->FixedUpdate();
  m_RotationSpring_Recoil->FixedUpdate();
  m_PositionShakeSpring->FixedUpdate();
  m_RotationShakeSpring->FixedUpdate();

  // The index stays put after an erase because the next shake slides into its place: with three
  // shakes and the second done, the third is handled at index 1. Testing before Update keeps an
  // expired shake from pushing with a negative time left. The shake springs have already advanced,
  // so these pushes are first stepped in the next physics step.
  for (std::size_t i = 0; i < m_Shakes.size();) {
    if (m_Shakes[i].IsDone()) {
      m_Shakes.erase(m_Shakes.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    m_Shakes[i].Update();
    ++i;
  }
}

// A forced state wins; otherwise the walk state needs both the walk activity and enough speed. At
// 0.4 m/s the square is 0.16 and the idle state is used, at 0.5 m/s it is 0.25 and the walk state
// is used.
void CameraPhysicsHandler::UpdateState() {
  const CameraPhysicsPreset& preset = *m_CameraPhysicsPreset;
  const Staltor::Player& player = *Player();
  const CameraMotionState* next = m_StateToVisualize;
  if (!next) {
    const glm::vec3 v = player.Velocity.Get();
    next = (player.Walk.Active() && glm::dot(v, v) > kMovingSqrSpeed) ? &preset.WalkState : &preset.IdleState;
  }
  // States are compared by address, so the springs are tuned and the forces queued once per
  // change, not in every step.
  if (next == m_CurrentState) return;
  if (m_CurrentState) PlayDelayedCameraForces(m_CurrentState->ExitForces);
  m_PositionSpring->Adjust(next->SpringSettings.Position);
  m_RotationSpring->Adjust(next->SpringSettings.Rotation);
  PlayDelayedCameraForces(next->EnterForces);
  m_CurrentState = next;
}

// A position offset of 2 becomes a push of 0.0002 per step and a rotation offset of 2 one of 0.04,
// before the force multiplier.
void CameraPhysicsHandler::ApplyOffset() {
  const Equipment::OffsetModule& offset = m_CurrentState->Offset;
  if (!offset.Enabled) return;
  m_StatePosition += offset.PositionOffset * kOffsetPositionScale;
  m_StateRotation += offset.RotationOffset * kOffsetRotationScale;
}

void CameraPhysicsHandler::UpdateMovingBob(float dt) {
  if (!m_CurrentState->Bob.Enabled) return;
  // Without a forced state the phase is taken straight from the player's step cycle: halfway
  // through a step it is pi/2 on one foot and 3 pi/2 on the other. A forced state has no real
  // steps to follow, so its own clock also has to trigger the footstep kicks.
  if (!m_StateToVisualize) {
    // MoveCycle runs 0..1 over one step; the other foot takes the second half.
    m_CurrentMovingBobParam = Player()->MoveCycle.Get() * engine::kPi + (m_LastFootDown == 1 ? engine::kPi : 0.0f);
  } else {
    m_CurrentMovingBobParam += m_VisualizationSpeed * dt * kVisualizationPhaseRate;
    // The flag limits the mid-stride kick to one; without it, every physics step between pi and 2
    // pi would kick again.
    if (!m_FirstStepTriggered && m_CurrentMovingBobParam >= engine::kPi) {
      m_FirstStepTriggered = true;
      ApplyStepForce();
    }
    if (m_CurrentMovingBobParam >= kTwoPi) {
      m_FirstStepTriggered = false;
      // Subtracting a full turn keeps the overshoot, so the rhythm does not drift: 6.35 goes on
      // from about 0.07 rather than from 0.
      m_CurrentMovingBobParam -= kTwoPi;
      ApplyStepForce();
    }
  }
  ApplyBob(m_CurrentMovingBobParam, m_CurrentState->Bob, 1.0f);
}

// Runs on its own clock and adds to the moving bob. The phase is kept when aiming stops, so the
// next aim picks up where the last one ended.
void CameraPhysicsHandler::UpdateStaticBob(float dt) {
  if (!Player()->Aim.Active()) return;
  const Equipment::BobModule& bob = m_CameraPhysicsPreset->AimState.Bob;
  m_CurrentStaticBobParam += bob.BobSpeed * dt;
  if (m_CurrentStaticBobParam >= kTwoPi) m_CurrentStaticBobParam -= kTwoPi;
  ApplyBob(m_CurrentStaticBobParam, bob, AimHeadbobMod);
}

// The phase runs 0..2 pi over a stride of two steps: the head sways to the
// side once a stride and bobs up and down once a step (twice the phase), as
// it does over each foot.
void CameraPhysicsHandler::ApplyBob(float p, const Equipment::BobModule& b, float m) {
  // With zero offsets and positive amplitudes, phase 0 pushes to -x and +y, pi/2 to neither side
  // and -y, and pi to +x and +y: the side changes with each foot while the height repeats.
  const float P = m_SpringController.PositionBobOffset;
  const float R = m_SpringController.RotationBobOffset;
  m_StatePosition.x += -b.PositionAmplitude.x * kBobPositionScale * std::cos(p + P) * m;
  m_StatePosition.y += b.PositionAmplitude.y * kBobPositionScale * std::cos(2.0f * p + P) * m;
  m_StatePosition.z += b.PositionAmplitude.z * kBobPositionScale * std::cos(p + P) * m;
  m_StateRotation.x += b.RotationAmplitude.x * kBobRotationScale * std::cos(2.0f * p + R) * m;
  m_StateRotation.y += b.RotationAmplitude.y * kBobRotationScale * std::cos(p + R) * m;
  m_StateRotation.z += b.RotationAmplitude.z * kBobRotationScale * std::cos(p + R) * m;
}

// These forces go directly to the main springs instead of through the state sums. Most terms are
// scaled by k, which holds both the step's length and the aim multiplier.
void CameraPhysicsHandler::UpdateSway(float dt) {
  const Equipment::SwayModule& sway = m_CameraPhysicsPreset->Sway;
  const Staltor::Player& player = *Player();
  const float a = player.Aim.Active() ? sway.AimMultiplier : 1.0f;
  const float k = a * dt;
  // The limit applies to the length after the multiplier, so a fast flick keeps its direction but
  // cannot sway the view further than MaxLookInput allows.
  const glm::vec2 look = engine::ClampMagnitude(player.LookInput.Get() * sway.LookInputMultiplier, sway.MaxLookInput);
  const glm::vec3 v = player.Velocity.Get();
  // A vertical speed of -1.2 m/s counts as 0, while -6 m/s passes whole and enters the strafe sway
  // as -0.1.
  const float fall = std::abs(v.y) >= kFallSwayMinSpeed ? v.y : 0.0f;
  const glm::vec3 s =
      transform().InverseTransformDirection(glm::vec3(v.x / kSwaySpeedDivisor, fall / kSwaySpeedDivisor, 0.0f));

  // The look sway turns the view a little against the look, so the view
  // trails it like a head with some weight.
  const float lp = kLookPositionSwayScale;
  const glm::vec3& lps = sway.LookPositionSway;
  m_PositionSpring->AddForce(glm::vec3(lp * lps.x * look.x, -lp * lps.y * look.y, -lp * lps.z * look.y) * k);
  const float lr = kLookRotationSwayScale;
  const glm::vec3& lrs = sway.LookRotationSway;
  m_RotationSpring->AddForce(glm::vec3(lr * lrs.x * look.y, -lr * lrs.y * look.x, -lr * lrs.z * look.x) * k);

  // On the ground k enters the fall sway twice, here and in the force below, so an aim multiplier
  // of 0.5 cuts its pitch and yaw to a quarter, not a half.
  const float g = player.IsGrounded.Get() ? kGroundedFallSwayFactor * k : 1.0f;
  const float fsk = kFallSwayScale;
  const glm::vec3& fs = sway.FallSway;
  m_RotationSpring->AddForce(
      glm::vec3(fsk * fs.x * fall * k * g, fsk * fs.y * fall * k * g, fs.z > 0.0f ? fs.z : 0.0f));

  // Sideways speed, and the speed of a fall, sway the view: it dips whichever
  // way the player moves, and turns and rolls with the direction.
  const float sp = kStrafePositionSwayScale;
  const glm::vec3& sps = sway.StrafePositionSway;
  m_PositionSpring->AddForce(glm::vec3(sp * sps.x * s.x * k, -std::abs(sp * sps.y * s.x) * k, -sp * sps.z * s.z * k));
  const float sr = kStrafeRotationSwayScale;
  const glm::vec3& srs = sway.StrafeRotationSway;
  m_RotationSpring->AddForce(glm::vec3(-std::abs(sr * srs.x * s.x) * k, -sr * srs.y * s.x * k, sr * srs.z * s.x * k));
}

void CameraPhysicsHandler::UpdateNoise() {
  const Equipment::NoiseModule& own = m_CurrentState->Noise;
  if (!own.Enabled) return;
  // Aiming swaps only the amplitudes. The switch, jitter and speed still come from the current
  // state, so a state with its noise off has none while aiming either.
  const Equipment::NoiseModule& n = Player()->Aim.Active() ? m_CameraPhysicsPreset->AimState.Noise : own;
  // The jitter is drawn anew in each step and shifts where the noise is sampled, so a larger
  // MaxJitter makes the motion rougher, while a value of 0 leaves a smooth path along time.
  const float j = engine::Random::Global().Range(0.0f, own.MaxJitter);
  const float t = GameTime() * own.NoiseSpeed;
  // Position and rotation read the same three samples.
  const glm::vec3 noise(engine::PerlinNoise(j, t) - 0.5f, engine::PerlinNoise(j + 1.0f, t) - 0.5f,
                        engine::PerlinNoise(j + 2.0f, t) - 0.5f);
  // A raw sample of 0.8 is centred to 0.3; with an amplitude of 1 that pushes the position by
  // 0.0003 and the rotation by 0.03.
  m_StatePosition += noise * n.PosNoiseAmplitude / kNoisePositionDivisor;
  m_StateRotation += noise * n.RotNoiseAmplitude / kNoiseRotationDivisor;
}

void CameraPhysicsHandler::ApplyStepForce() {
  // A step can be reported before the first physics step has chosen a state, or just after
  // SetPreset cleared it. A set state also means the springs exist, since only the physics step
  // sets one.
  if (!m_CurrentState || !m_CurrentState->StepForce.Enabled) return;
  if (const Staltor::Player* player = Player(); player && player->Aim.Active()) return;
  const Equipment::StepForceModule& step = m_CurrentState->StepForce;
  m_PositionSpring->AddForce(step.PositionForce.Force * kStepPositionScale, step.PositionForce.Distribution);
  m_RotationSpring->AddForce(step.RotationForce.Force * kStepRotationScale, step.RotationForce.Distribution);
}

// --- after the frame ------------------------------------------------------------

void CameraPhysicsHandler::OnAfterFrame() {
  if (!m_PhysicsEnabled) return;
  const float dt = engine::Time::delta();
  m_PositionSpring->Update(dt);
  m_RotationSpring->Update(dt);
  m_PositionSpring_Force->Update(dt);
  m_RotationSpring_Force->Update(dt);
  m_PositionSpring_Recoil->Update(dt);
  m_RotationSpring_Recoil->Update(dt);
  m_PositionShakeSpring->Update(dt);
  m_RotationShakeSpring->Update(dt);

  if (m_QueuedCamForces.empty()) return;
  // Due kicks are looked for after the springs have been written, so a kick played here first
  // shows in a later frame.
  const float now = GameTime();
  // Kicks go to the handler of the player's camera, which need not be this one. If there is none,
  // due entries are still removed, so they cannot pile up.
  CameraPhysicsHandler* target = nullptr;
  if (const Staltor::Player* player = Player())
    if (PlayerCamera* cam = player->Camera()) target = cam->Physics();
  // The predicate plays the kick as well as choosing what to erase. Nothing it calls may add to
  // this queue, because the vector is being rearranged meanwhile.
  std::erase_if(m_QueuedCamForces, [&](const Equipment::QueuedCameraForce& q) {
    if (q.PlayTime() > now) return false;
    if (target) target->AddRotationForce(q.DelayedForce().Force.Force, q.DelayedForce().Force.Distribution);
    return true;
  });
}

// --- requests ---------------------------------------------------------------------

void CameraPhysicsHandler::PlayDelayedCameraForces(const std::vector<Equipment::DelayedCameraForce>& forces) {
  for (const Equipment::DelayedCameraForce& f : forces) PlayDelayedCameraForce(f);
}

void CameraPhysicsHandler::PlayDelayedCameraForce(const Equipment::DelayedCameraForce& force) {
  // A delay of 0.2 queued at game time 10 plays in the first pass at or after 10.2; a delay of 0
  // plays in the next pass.
  m_QueuedCamForces.emplace_back(force, GameTime() + force.Delay);
}

void CameraPhysicsHandler::DoShake(const CameraShakeSettings& shake, float scale) {
  if (!m_PositionShakeSpring) return;  // not created yet
  // The shake keeps pointers to both springs, so they must stay in place while it runs; later
  // tuning changes them where they are.
  m_Shakes.emplace_back(shake, *m_PositionShakeSpring, *m_RotationShakeSpring, scale);
}

void CameraPhysicsHandler::AddExplosionShake(float scale) {
  if (m_CameraPhysicsPreset) DoShake(m_CameraPhysicsPreset->CameraShakes.ExplosionShake, scale);
}

// Only stores the request. The next physics step with a preset and a player makes the change,
// along with the exit and enter forces.
void CameraPhysicsHandler::SetStateToVisualize(const CameraMotionState* state, float speed) {
  m_StateToVisualize = state;
  m_VisualizationSpeed = speed;
  m_CurrentMovingBobParam = 0.0f;
}

void CameraPhysicsHandler::AdjustRecoilSprings(const SpringSettings& springSettings) {
  // One test covers both springs, because OnCreate builds them together.
  if (!m_PositionSpring_Recoil) return;
  m_PositionSpring_Recoil->Adjust(springSettings.Position);
  m_RotationSpring_Recoil->Adjust(springSettings.Rotation);
}

// Goes to the additive force pair, so the retuning of the main springs on a state change does not
// alter how these kicks settle.
void CameraPhysicsHandler::AddPositionForce(const glm::vec3& positionForce, std::int32_t distribution) {
  if (m_PositionSpring_Force) m_PositionSpring_Force->AddForce(positionForce, distribution);
}

void CameraPhysicsHandler::AddRotationForce(const glm::vec3& rotationForce, std::int32_t distribution) {
  if (m_RotationSpring_Force) m_RotationSpring_Force->AddForce(rotationForce, distribution);
}

// --- listeners --------------------------------------------------------------------

void CameraPhysicsHandler::On_StepTaken() {
  if (const Staltor::Player* player = Player(); player && m_CameraPhysicsPreset) {
    const glm::vec3 v = player->Velocity.Get();
    if (glm::dot(v, v) > kMovingSqrSpeed) ApplyStepForce();
  }
  // The foot changes even when no kick is played, because the moving bob takes its half of the
  // stride from it. As the cycle falls from 1 back to 0, the added pi lets the phase run on
  // instead of repeating the first half.
  m_LastFootDown = m_LastFootDown == 0 ? 1 : 0;
}

// The jump borrows the crouch kick. The Enabled switch is tested here and not in OnSit, so it
// turns off the jump kick alone.
void CameraPhysicsHandler::On_Jump() {
  if (!m_CameraPhysicsPreset || !m_CameraPhysicsPreset->Jump.Enabled) return;
  OnSit();
}

void CameraPhysicsHandler::OnSit() {
  if (!m_CameraPhysicsPreset || !m_PositionSpring) return;
  const Equipment::JumpModule& jump = m_CameraPhysicsPreset->Jump;
  // A force of 5 comes to 0.05 on the position here and 0.5 on the rotation below, before it is
  // spread over the distribution.
  m_PositionSpring->AddDistributedForce(jump.PositionForce.Force / kJumpPositionDivisor,
                                        jump.PositionForce.Distribution);
  m_RotationSpring->AddDistributedForce(jump.RotationForce.Force / kJumpRotationDivisor,
                                        jump.RotationForce.Distribution);
}

void CameraPhysicsHandler::OnFallImpact(float impactVelocity) {
  if (!m_CameraPhysicsPreset) return;
  const CameraPhysicsPreset::FallImpactModule& fall = m_CameraPhysicsPreset->FallImpact;
  const float u = std::abs(impactVelocity);
  // With a range of 4 to 10, landing at 3 does nothing, 5 gives half the kick and 12 is capped at
  // the full kick. The strength is measured from 0 rather than from the threshold, so the weakest
  // kick is already about 0.4.
  if (!(u > fall.FallImpactRange.x)) return;
  // A range with no upper end kicks in full from the threshold on.
  const float f = fall.FallImpactRange.y > 0.0f ? engine::Clamp01(u / fall.FallImpactRange.y) : 1.0f;
  // The position force is turned into the view's local space, because the spring adds to the local
  // position; the rotation force is used as it stands.
  AddPositionForce(transform().InverseTransformVector(fall.PosForce.Force) * f, fall.PosForce.Distribution);
  AddRotationForce(fall.RotForce.Force * f, fall.RotForce.Distribution);
}

void CameraPhysicsHandler::OnShakeEvent(const ShakeEventData& shake) {
  if (shake.ShakeType() != ShakeType::Explosion) return;
  const glm::vec3 d = transform().position() - shake.Position();
  // Working with squares avoids a root and gives a falloff that stays strong near the centre: with
  // a radius of 10, a distance of 5 leaves 0.75 of the scale and 9 leaves 0.19.
  const float d2 = glm::dot(d, d);
  const float r2 = shake.Radius() * shake.Radius();
  if (d2 >= r2) return;  // also keeps a zero radius from dividing
  AddExplosionShake(shake.Scale() * (1.0f - d2 / r2));
}

// Not wired to any message of the walking player yet: kept for the respawn and
// damage reactions.
void CameraPhysicsHandler::OnPlayerRespawn() {
  m_PhysicsEnabled = true;
  // The list holds addresses because a braced list of the springs themselves would hold copies,
  // and the resets would be lost.
  for (auto* s : {&m_PositionSpring, &m_RotationSpring, &m_PositionSpring_Force, &m_RotationSpring_Force,
                  &m_PositionSpring_Recoil, &m_RotationSpring_Recoil, &m_PositionShakeSpring, &m_RotationShakeSpring})
    if (*s) (*s)->Reset();
}

void CameraPhysicsHandler::OnPlayerHealthChanged() {
  if (!m_CameraPhysicsPreset || !m_PositionSpring_Force) return;
  const SimpleSpringForce& hit = m_CameraPhysicsPreset->GetHitForce;
  engine::Random& random = engine::Random::Global();
  // Position and rotation each draw their own random direction, so the knock and the twist need
  // not line up.
  m_PositionSpring_Force->AddForce(transform().InverseTransformVector(random.OnUnitSphere() * kHitPositionKick) *
                                   hit.PosForce);
  m_RotationSpring_Force->AddForce(random.OnUnitSphere() * hit.RotForce);
}

}  // namespace Staltor
