#include "player/movement/PlayerMovement.h"

#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "player/GameHost.h"
#include "player/entity/GameTime.h"
#include "player/entity/Player.h"

namespace Staltor {

void PlayerMovement::SetController(engine::CharacterController* controller) {
  m_Controller = engine::Ref<engine::CharacterController>(controller);
  if (m_Started) Subscribe();
}

void PlayerMovement::Subscribe() {
  engine::CharacterController* ctrl = m_Controller.get();
  if (m_HitSource.get() == ctrl) return;
  if (m_HitSource) m_HitSource->colliderHit.Remove(*this);
  m_HitSource.reset();
  if (!ctrl) return;
  ctrl->colliderHit.Add(*this, [this](const engine::ControllerHit& hit) { OnControllerHit(hit); });
  m_HitSource = engine::Ref<engine::CharacterController>(ctrl);
}

bool PlayerMovement::IsGrounded() const { return m_Controller && m_Controller->isGrounded(); }
glm::vec3 PlayerMovement::Velocity() const { return m_Controller ? m_Controller->velocity() : glm::vec3(0.0f); }
float PlayerMovement::SlopeLimit() const { return m_Controller ? m_Controller->slopeLimit() : 0.0f; }

void PlayerMovement::OnCreate() {
  // Stand on whatever is below the spawn point, just clear of it; with
  // nothing below, the player stays where it was put.
  const glm::vec3 up = transform().up();
  engine::RaycastHit hit;
  if (engine::PhysicsWorld::Get().Raycast(transform().position() + up * kSpawnProbeLift, -up, kSpawnProbeLength, hit,
                                          engine::kAllLayers, engine::TriggerPolicy::Ignore))
    transform().SetPosition(hit.point + glm::vec3(0.0f, kSpawnClearance, 0.0f));
}

void PlayerMovement::OnStart() {
  m_Started = true;
  Subscribe();
  Staltor::Player* player = Player();
  if (!player) return;
  player->IsGrounded.AddChangeListener(*this, [this](bool g) { OnGroundingStateChanged(g); });
  player->Run.SetStartTryer([this] { return Try_Run(); });
  player->Run.AddStopListener(*this, [this] { StopRun(); });
  player->Jump.SetStartTryer([this] { return Try_Jump(); });
}

void PlayerMovement::OnDestroy() {
  if (m_HitSource) m_HitSource->colliderHit.Remove(*this);
  m_HitSource.reset();
}

void PlayerMovement::OnFrame() {
  engine::CharacterController* ctrl = m_Controller.get();
  Staltor::Player* player = Player();
  if (!ctrl || !player) return;
  const float dt = engine::Time::delta();

  // On the ground the capsule is pressed down by a fixed distance instead of
  // falling, so it follows slopes and steps down without bouncing off them;
  // only a jump's upward speed takes it off. In the air it simply moves by
  // the desired velocity, which carries the gravity.
  glm::vec3 displacement;
  if (ctrl->isGrounded()) {
    const glm::vec3 w = transform().TransformVector(m_DesiredVelocityLocal);
    displacement = glm::vec3(w.x * dt, player->Jump.Active() ? w.y * dt : -m_CoreMovement.AntiBumpFactor, w.z * dt);
  } else {
    displacement = transform().TransformVector(m_DesiredVelocityLocal * dt);
  }
  m_CollisionFlags = ctrl->Move(displacement);

  // Touching ground after a frame in the air is a landing: it ends the jump,
  // tells the view and the sounds how hard it was, and starts the jump lock.
  if (m_CollisionFlags.below() && !m_PreviouslyGrounded) {
    const bool jumped = player->Jump.Active();
    if (jumped) player->Jump.ForceStop();
    player->FallImpact.Send(std::abs(m_DesiredVelocityLocal.y));
    m_LastLandTime = GameTime();
    if (jumped) m_DesiredVelocityLocal = engine::ClampMagnitude(m_DesiredVelocityLocal, kJumpLandingMaxSpeed);
  }

  // A head that meets a ceiling while rising goes back down at once, with
  // part of its speed, instead of sticking to the ceiling until gravity wins.
  if (m_CollisionFlags.above() && !ctrl->isGrounded() && m_DesiredVelocityLocal.y > 0.0f)
    m_DesiredVelocityLocal.y = -m_CoreMovement.HeadBounceFactor * m_DesiredVelocityLocal.y;

  // The velocity for the next frame's move. While a jump is taking off the
  // capsule still reads as grounded; grounded movement would damp the
  // take-off speed away, so the velocity is left alone then.
  const glm::vec3 target = TargetVelocity(player->MoveInput.Get());
  if (ctrl->isGrounded()) {
    if (!player->Jump.Active()) UpdateGroundedMovement(dt, target);
  } else {
    UpdateAirborneMovement(dt, target);
  }

  // The rest of the player reads the capsule's state after this move; the
  // change listener on IsGrounded stops walking on take-off.
  player->IsGrounded.Set(ctrl->isGrounded());
  player->Velocity.Set(ctrl->velocity());
  m_PreviouslyGrounded = ctrl->isGrounded();
}

glm::vec3 PlayerMovement::TargetVelocity(glm::vec2 input) const {
  const float sqr = glm::dot(input, input);
  if (sqr > 1.0f) input /= std::sqrt(sqr);
  glm::vec3 direction(0.0f);
  float speed = 0.0f;
  if (sqr > 0.0f) {
    direction = glm::vec3(input.x, 0.0f, input.y);
    speed = input.y < 0.0f ? m_CoreMovement.BackSpeed
                           : (input.x != 0.0f ? m_CoreMovement.SideSpeed : m_CoreMovement.ForwardSpeed);
  } else {
    const float len = glm::length(m_DesiredVelocityLocal);
    direction = len > kMinDriftSpeed ? m_DesiredVelocityLocal / len : glm::vec3(0.0f);
  }
  if (isRun) {
    // Running is always forward, whatever the input; sideways input stays.
    direction = glm::vec3(input.x, 0.0f, 1.0f);
    speed = m_CoreMovement.ForwardSpeed * kRunSpeedFactor;
  }
  const Staltor::Player* player = Player();
  const float factor = player ? player->MovementSpeedFactor.Get() : 1.0f;
  return direction * speed * factor;
}

// The desired velocity closes a share of its gap to the target each frame,
// Acceleration per second while there is input and Damping without; the
// share is capped at the whole gap, so a long frame lands on the target
// instead of overshooting it.
void PlayerMovement::ApproachTarget(glm::vec3& velocity, const glm::vec3& target, float dt) const {
  const float perSecond = glm::dot(target, target) > 0.0f ? m_CoreMovement.Acceleration : m_CoreMovement.Damping;
  velocity += (target - velocity) * engine::Clamp01(perSecond * dt);
}

void PlayerMovement::UpdateGroundedMovement(float dt, const glm::vec3& target) {
  Staltor::Player& player = *Player();
  ApproachTarget(m_DesiredVelocityLocal, target, dt);

  // Walking follows the input (the target), not the eased velocity, so the
  // walk stops in the first frame without input while the player slows down.
  const float targetSqr = glm::dot(target, target);
  if (targetSqr > kWalkTargetSqrSpeed && !player.Walk.Active())
    player.Walk.ForceStart();
  else if (targetSqr < kWalkTargetSqrSpeed && player.Walk.Active())
    player.Walk.ForceStop();

  m_DistMovedSinceLastCycleEnded += glm::length(m_DesiredVelocityLocal) * dt;
  const float stepTarget = m_CurrentMovementState ? m_CurrentMovementState->StepLength : m_CoreMovement.StepLength;
  m_CurrentStepLength = engine::MoveTowards(m_CurrentStepLength, stepTarget, kStepLengthRate * dt);

  // A step length of 0 (the very first frame, or a setting of 0) has no
  // steps: the cycle stays at its start instead of dividing by zero or ending
  // a step every frame.
  if (m_CurrentStepLength <= 0.0f) {
    player.MoveCycle.Set(0.0f);
    return;
  }
  if (m_DistMovedSinceLastCycleEnded > m_CurrentStepLength) {
    m_DistMovedSinceLastCycleEnded -= m_CurrentStepLength;
    player.MoveCycleEnded.Send();
  }
  player.MoveCycle.Set(m_DistMovedSinceLastCycleEnded / m_CurrentStepLength);
}

void PlayerMovement::UpdateAirborneMovement(float dt, const glm::vec3& target) {
  // Walked off an edge: start falling from rest, not with the press-down.
  if (m_PreviouslyGrounded && !Player()->Jump.Active()) m_DesiredVelocityLocal.y = 0.0f;
  m_DesiredVelocityLocal += target * m_CoreMovement.Acceleration * m_CoreMovement.AirborneControl * dt;
  m_DesiredVelocityLocal.y -= m_Gravity * dt;
}

bool PlayerMovement::Try_Run() {
  Staltor::Player* player = Player();
  if (!player) return false;
  const glm::vec2 input = player->MoveInput.Get();
  if (!player->IsGrounded.Get() || input.y < 0.0f || player->Aim.Active()) return false;
  isRun = true;
  player->MoveInput.Set(glm::vec2(1.0f, input.y));
  if (GameHost* host = GameHost::Instance()) host->SetAnimCheck("Run", true);
  return true;
}

void PlayerMovement::StopRun() {
  if (GameHost* host = GameHost::Instance()) host->SetBoolAnimHands("Run", false);
  m_CurrentMovementState = nullptr;
  isRun = false;
}

bool PlayerMovement::Try_Jump() {
  if (!m_JumpState.Enabled || !IsGrounded()) return false;
  if (!(GameTime() > m_LastLandTime + m_JumpState.JumpTimer)) return false;
  // v^2 = 2 g h: the speed that rises JumpHeight under this gravity.
  m_DesiredVelocityLocal.y = std::sqrt(2.0f * m_Gravity * m_JumpState.JumpHeight);
  return true;
}

void PlayerMovement::OnGroundingStateChanged(bool isGrounded) {
  if (!isGrounded)
    if (Staltor::Player* player = Player()) player->Walk.ForceStop();
}

void PlayerMovement::SetPosition(const glm::vec3& pos) {
  m_DesiredVelocityLocal = glm::vec3(0.0f);
  engine::CharacterController* ctrl = m_Controller.get();
  if (ctrl) ctrl->SetEnabled(false);
  transform().SetPosition(pos);
  if (ctrl) ctrl->SetEnabled(true);
}

void PlayerMovement::OnControllerHit(const engine::ControllerHit& hit) {
  engine::RigidBody* body = hit.rigidBody();
  if (!body || !body->useGravity() || !m_Controller) return;
  // Statics and floating bodies are left to the capsule's own contact.
  const float push = glm::length(m_Controller->velocity()) * kPropPushPerSpeed;
  body->AddForceAtPosition((hit.moveDirection + glm::vec3(0.0f, 1.0f, 0.0f) * kPropPushLift) * push, hit.point,
                           engine::ForceMode::Force);
}

void PlayerMovement::SetHeight(float height) {
  if (!m_Controller) return;
  m_Controller->SetHeight(height);
  m_Controller->SetCenter(glm::vec3(0.0f, height * 0.5f, 0.0f));
}

// Swimming eases like walking, with no gravity, walk or steps.
void PlayerMovement::UpdateWaterMove(float dt, const glm::vec3& targetVelocity, glm::vec3& desiredVelocity) const {
  ApproachTarget(desiredVelocity, targetVelocity, dt);
}

}  // namespace Staltor
