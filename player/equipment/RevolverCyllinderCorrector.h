#pragma once
// A revolver's corrector: besides the cartridges and moving parts, it turns
// the cylinder on by one chamber a while after each shot, and back to its
// start a while after a reload begins.
//
// The cylinder's turn from its rest pose eases toward the turn it should
// have (RotationSpeed x frame time of the way each frame) and is set as its
// pose, so the cylinder comes to rest a chamber on and stays there.

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "player/equipment/WeaponCorrector.h"

namespace Staltor::Equipment {

struct CyllinderCorrector {
  engine::Ref<engine::Transform> Cyllinder;
  glm::vec3 RotationAxis{0.0f};  // one chamber's turn, Euler degrees
  float RotationDelay = 0.5f;    // seconds from the shot
  float RotationSpeed = 1.0f;    // per second
  float ReloadResetCyllinderDelay = 0.0f;  // seconds from the reload
};

class RevolverCyllinderCorrector : public WeaponCorrector {
 public:
  CyllinderCorrector m_CyllinderCorrector;

  using WeaponCorrector::OnAmmoChanged;
  using WeaponCorrector::OnReload;
  // Takes the rotation delay (an equipment item sets the revolver up).
  void Initialize(engine::Component* item);

  const glm::vec3& CyllinderRot() const { return m_CyllinderRot; }
  const glm::vec3& NewCyllinderRot() const { return m_NewCyllinderRot; }

  // After each shot.
  void OnAmmoChanged();
  // As a reload begins.
  void OnReload();

 protected:
  void OnStart() override;
  void OnAfterFrame() override;

 private:
  engine::Routine C_RotateCyllinder();
  engine::Routine C_ResetCyllinder();

  glm::vec3 m_CyllinderRot{0.0f};
  glm::vec3 m_NewCyllinderRot{0.0f};
  std::optional<float> m_RotationWait;  // seconds; none until Initialize
  glm::quat m_CyllinderRest{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Staltor::Equipment
