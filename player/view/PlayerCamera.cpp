/*
 * Turns look input into yaw and pitch once a frame. OnAfterFrame eases the sensitivity, LookAround
 * smooths and scales the input into m_LookAngles, and both roots are then set outright from those
 * angles. A rotation written to a root elsewhere is therefore overwritten on the next frame;
 * change the angles instead.
 */
#include "player/view/PlayerCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/store/SavedState.h"
#include "player/entity/Player.h"

namespace Staltor {

void PlayerCamera::OnCreate() {
  SensitivityFactor = 1.0f;
  transform().SetLocalScale(glm::vec3(m_EquipmentWorldScale));
}

void PlayerCamera::OnStart() {
  if (!m_LookRoot) {
    engine::LogError("Assign the view root in the inspector!");
    SetEnabled(false);
  }
  if (!m_Loaded) {
    // Local angles read back in 0..360; a view tilted 10 degrees up reads 350
    // and would be clamped to looking straight down. Pitch lives in -180..180.
    float pitch = transform().localEulerAngles().x;
    if (pitch > 180.0f) pitch -= 360.0f;
    m_LookAngles.x = pitch;
    m_LookAngles.y = m_PlayerRoot ? m_PlayerRoot->localEulerAngles().y : 0.0f;
  }
}

void PlayerCamera::OnAfterFrame() {
  const Staltor::Player* player = Player();
  if (!player) return;
  const float dt = engine::Time::delta();
  const glm::vec2 before = m_LookAngles;
  const float target = player->IsGrounded.Get() ? m_Sensitivity : m_AirborneSensitivity;
  // Closes a share of the gap, 8 * dt: from 5 towards 1.5 at 60 frames a second, the first step is
  // 0.133 of 3.5, giving about 4.53. The clamp stops a frame longer than 0.125 s from
  // overshooting.
  m_CurrentSensitivity +=
      (target * m_SensitivityMod - m_CurrentSensitivity) * engine::Clamp01(dt * kSensitivityEaseRate);
  const glm::vec2 look = player->LookInput.Get();
  LookAround(look.y, look.x, dt);
  // Taken after the pitch limit, so pushing against the limit counts as no pitch movement.
  LastMovement = m_LookAngles - before;
}

void PlayerCamera::LookAround(float v, float h, float dt) {
  if (!m_Raw) {
    const glm::vec2 smoothed = SmoothInput(v, h, dt);
    v = smoothed.x;
    h = smoothed.y;
  }
  // Upward input raises the view, which is a smaller pitch, unless inverted.
  if (m_Invert)
    m_LookAngles.x += v * m_CurrentSensitivity;
  else
    m_LookAngles.x -= v * m_CurrentSensitivity;
  m_LookAngles.y += h * m_CurrentSensitivity;
  m_LookAngles.x = ClampAngle(m_LookAngles.x, m_DefaultLookLimits.x, m_DefaultLookLimits.y);

  if (m_PlayerRoot) m_PlayerRoot->SetLocalRotation(glm::angleAxis(glm::radians(m_LookAngles.y), glm::vec3(0, 1, 0)));
  if (m_LookRoot) {
    m_LookRoot->SetLocalRotation(glm::angleAxis(glm::radians(m_LookAngles.x), glm::vec3(1, 0, 0)));
    if (Staltor::Player* player = Player()) player->LookDirection.Set(m_LookRoot->forward());
  }
}

glm::vec2 PlayerCamera::SmoothInput(float v, float h, float dt) {
  // The falloff below divides by dt, so a frame of no length returns the last result.
  if (dt == 0.0f) return m_CurrentMouseLook;
  m_SmoothMove = glm::vec2(v, h);
  m_SmoothSteps = std::clamp<std::int32_t>(m_SmoothSteps, 1, kMaxSmoothSteps);
  m_SmoothWeight = engine::Clamp01(m_SmoothWeight);

  // Drop the oldest until at most m_SmoothSteps remain, then add the newest.
  const int drop = std::max(0, m_SmoothCount - m_SmoothSteps);
  // With 10 steps, 11 held samples become 10 and the new one makes 11 again. The step clamp above
  // keeps the count within the buffer's 21 places.
  if (drop > 0) {
    std::copy(m_SmoothBuffer.begin() + drop, m_SmoothBuffer.begin() + m_SmoothCount, m_SmoothBuffer.begin());
    m_SmoothCount -= drop;
  }
  m_SmoothBuffer[static_cast<std::size_t>(m_SmoothCount++)] = m_SmoothMove;

  // Newest first, weight 1, each older one weighs less; the oldest sample
  // held only waits to be dropped.
  glm::vec2 sum(0.0f);
  float weights = 0.0f;
  float weight = 1.0f;
  // A weight of 0.4 stays 0.4 at 60 frames a second and becomes 0.2 at 30, where each sample
  // covers twice the time.
  const float falloff = m_SmoothWeight / (dt * kSmoothingReferenceRate);
  for (int i = m_SmoothCount - 1; i > 0; --i) {
    sum += m_SmoothBuffer[static_cast<std::size_t>(i)] * weight;
    weights += weight;
    weight *= falloff;
  }
  // The very first sample is not averaged, which leaves both sums zero; the floor of 1 avoids
  // dividing by zero.
  m_CurrentMouseLook = sum / std::max(weights, 1.0f);
  return m_CurrentMouseLook;
}

float PlayerCamera::ClampAngle(float angle, float min, float max) {
  if (angle > 360.0f)
    angle -= 360.0f;
  else if (angle < -360.0f)
    angle += 360.0f;
  return engine::Clamp(angle, min, max);
}

void PlayerCamera::SetSensitivity(float sens) {
  m_SensitivityMod = sens;
  engine::SavedState::Get().SetFloat(kSensitivityKey,
                                     engine::Clamp(sens, kMinStoredSensitivity, kMaxStoredSensitivity));
}

void PlayerCamera::MoveCamera(float verticalMove, float horizontalMove) {
  // Pitch is not limited here; the next LookAround clamps it and turns the roots.
  m_LookAngles.x += verticalMove;
  m_LookAngles.y += horizontalMove;
}

}  // namespace Staltor
