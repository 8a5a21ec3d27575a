#pragma once
// The procedural motion of the first-person view: a state offset, head bob
// from the step cycle, sway from looking, strafing and falling, noise, kicks
// on footsteps, jumps, crouching and landing, camera shakes and delayed
// rotation kicks.
//
// It moves only its own transform, through eight springs: two main springs
// that override the local pose, then force, recoil and shake springs that add
// on top (the main ones must be written first each frame). Forces are worked
// out in the physics step; the springs are written after every frame.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "player/entity/PlayerComponent.h"
#include "player/entity/ShakeManager.h"
#include "player/equipment/DelayedCameraForce.h"
#include "player/equipment/QueuedCameraForce.h"
#include "player/view/CameraMotionState.h"
#include "player/view/CameraPhysicsPreset.h"
#include "player/view/CameraShake.h"
#include "player/view/Spring.h"
#include "player/view/SpringControlInfo.h"

namespace Staltor {

class CameraPhysicsHandler : public PlayerComponent {
 public:
  // Factor of the aiming bob.
  float AimHeadbobMod = 0.0f;
  bool PhysicsEnabled() const { return m_PhysicsEnabled; }

  // Scene set-up. The preset also gives the shake springs their settings, so
  // it belongs on the component before the scene goes live; set later, it
  // re-tunes them.
  void SetSpringController(const SpringControlInfo& info) { m_SpringController = info; }
  void SetPreset(std::shared_ptr<const CameraPhysicsPreset> preset);
  const CameraPhysicsPreset* Preset() const { return m_CameraPhysicsPreset.get(); }

  void PlayDelayedCameraForces(const std::vector<Equipment::DelayedCameraForce>& delayedCamForces);
  void PlayDelayedCameraForce(const Equipment::DelayedCameraForce& delayedCamForces);
  void ClearQueuedCamForces() { m_QueuedCamForces.clear(); }
  const std::vector<Equipment::QueuedCameraForce>& QueuedCamForces() const { return m_QueuedCamForces; }

  void DoShake(const CameraShakeSettings& shake, float scale);
  void AddExplosionShake(float scale);
  std::size_t ShakeCount() const { return m_Shakes.size(); }

  // Forces a state with its own bob clock; none returns to the automatic
  // choice. The state must outlive its use here.
  void SetStateToVisualize(const CameraMotionState* state, float speed = 4.0f);
  void AdjustRecoilSprings(const SpringSettings& springSettings);
  void AddPositionForce(const glm::vec3& positionForce, std::int32_t distribution = 1);
  void AddRotationForce(const glm::vec3& rotationForce, std::int32_t distribution = 1);

  // The crouch kick; the game calls it on every crouch toggle.
  void OnSit();

  // Listeners of the player record and of the shake message.
  void OnFallImpact(float impactVelocity);
  void On_Jump();
  void On_StepTaken();
  void OnShakeEvent(const ShakeEventData& shake);

  // For inspection.
  const CameraMotionState* CurrentState() const { return m_CurrentState; }
  std::int32_t LastFootDown() const { return m_LastFootDown; }
  const Spring& PositionSpring() const { return *m_PositionSpring; }
  const Spring& RotationSpring() const { return *m_RotationSpring; }
  const Spring& PositionForceSpring() const { return *m_PositionSpring_Force; }
  const Spring& RotationForceSpring() const { return *m_RotationSpring_Force; }
  const Spring& PositionShakeSpring() const { return *m_PositionShakeSpring; }
  const Spring& RotationShakeSpring() const { return *m_RotationShakeSpring; }

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnAfterFrame() override;
  void OnDestroy() override;

 private:
  void UpdateState();
  void ApplyOffset();
  void UpdateMovingBob(float dt);
  void UpdateStaticBob(float dt);
  void ApplyBob(float phase, const Equipment::BobModule& bob, float factor);
  void UpdateSway(float dt);
  void UpdateNoise();
  void ApplyStepForce();
  void OnPlayerRespawn();
  void OnPlayerHealthChanged();

  bool m_PhysicsEnabled = false;
  SpringControlInfo m_SpringController;
  std::shared_ptr<const CameraPhysicsPreset> m_CameraPhysicsPreset;
  std::optional<Spring> m_PositionSpring, m_RotationSpring;
  std::optional<Spring> m_PositionSpring_Force, m_RotationSpring_Force;
  std::optional<Spring> m_PositionSpring_Recoil, m_RotationSpring_Recoil;
  std::optional<Spring> m_PositionShakeSpring, m_RotationShakeSpring;
  const CameraMotionState* m_CurrentState = nullptr;
  glm::vec3 m_StatePosition{0.0f};
  glm::vec3 m_StateRotation{0.0f};
  std::int32_t m_LastFootDown = 0;
  float m_CurrentMovingBobParam = 0.0f;
  float m_CurrentStaticBobParam = 0.0f;
  std::vector<CameraShake> m_Shakes;
  const CameraMotionState* m_StateToVisualize = nullptr;
  float m_VisualizationSpeed = 4.0f;
  bool m_FirstStepTriggered = false;
  std::vector<Equipment::QueuedCameraForce> m_QueuedCamForces;
  bool m_Subscribed = false;
};

}  // namespace Staltor
