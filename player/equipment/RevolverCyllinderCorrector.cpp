/*
 * Keeps two Euler turns from the rest pose: a target that shots and reloads change through delayed
 * routines, and a current turn that OnAfterFrame moves toward it and writes to the cylinder. Until
 * Initialize has run, a shot waits one frame instead of the set delay.
 */
#include "player/equipment/RevolverCyllinderCorrector.h"

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"

namespace Staltor::Equipment {

void RevolverCyllinderCorrector::Initialize(engine::Component* /*item*/) {
  m_RotationWait = m_CyllinderCorrector.RotationDelay;
}

void RevolverCyllinderCorrector::OnStart() {
  WeaponCorrector::OnStart();
  if (const engine::Transform* c = m_CyllinderCorrector.Cyllinder.get()) m_CyllinderRest = c->localRotation();
}

void RevolverCyllinderCorrector::OnAmmoChanged() { StartRoutine(C_RotateCyllinder()); }

void RevolverCyllinderCorrector::OnReload() { StartRoutine(C_ResetCyllinder()); }

engine::Routine RevolverCyllinderCorrector::C_RotateCyllinder() {
  if (m_RotationWait)
    co_await engine::Seconds(*m_RotationWait);
  else
    co_await engine::NextFrame{};
  // On from where it is headed, not from where it has got to: two shots
  // before it settles turn it two chambers.
  m_NewCyllinderRot += m_CyllinderCorrector.RotationAxis;
}

engine::Routine RevolverCyllinderCorrector::C_ResetCyllinder() {
  co_await engine::Seconds(m_CyllinderCorrector.ReloadResetCyllinderDelay);
  // Clearing both turns together makes the cylinder snap to rest: after three shots of 60 degrees
  // it goes from 180 to 0 without winding back.
  m_CyllinderRot = glm::vec3(0.0f);
  m_NewCyllinderRot = glm::vec3(0.0f);
}

void RevolverCyllinderCorrector::OnAfterFrame() {
  WeaponCorrector::OnAfterFrame();
  // The clamp keeps a long frame from carrying the turn past its target.
  const float t = engine::Clamp01(m_CyllinderCorrector.RotationSpeed * engine::Time::delta());
  m_CyllinderRot = engine::Lerp(m_CyllinderRot, m_NewCyllinderRot, t);
  if (engine::Transform* c = m_CyllinderCorrector.Cyllinder.get())
    c->SetLocalRotation(m_CyllinderRest * engine::QuatFromEuler(m_CyllinderRot));
}

}  // namespace Staltor::Equipment
