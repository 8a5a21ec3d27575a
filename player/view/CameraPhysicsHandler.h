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
//
// The preset's numbers are written in sizes a designer can read (amplitudes
// of about 1, offsets in centimetres and degrees); the scales below turn them
// into spring forces per physics step, which are tiny because a spring adds
// its velocity to its position every step.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "player/entity/PlayerComponent.h"
#include "player/entity/ShakeManager.h"
#include "player/view/DelayedCameraForce.h"
#include "player/view/QueuedCameraForce.h"
#include "player/springs/Spring.h"
#include "player/view/CameraMotionState.h"
#include "player/view/CameraPhysicsPreset.h"
#include "player/view/CameraShake.h"
#include "player/view/SpringControlInfo.h"

namespace Staltor {

class CameraPhysicsHandler : public PlayerComponent {
 public:
  // --- fixed tuning -----------------------------------------------------------------
  // Lerp speed of the main, force and shake springs' outputs, per second (the
  // recoil springs take the rig's own SpringLerpSpeed).
  static constexpr float kSpringLerpSpeed = Spring::kDefaultLerpSpeed;
  // Squared speed, m²/s², above which walking counts as moving (about
  // 0.45 m/s): below it the walk state and the footstep kick stay off, so
  // shuffling on the spot does not shake the view.
  static constexpr float kMovingSqrSpeed = 0.2f;
  // The state offset is pushed into the main springs every physics step, so
  // it holds the view displaced for as long as the state lasts; these scale
  // the preset's numbers down to a push per step.
  static constexpr float kOffsetPositionScale = 0.0001f;
  static constexpr float kOffsetRotationScale = 0.02f;
  // The same for the walking bob's amplitudes.
  static constexpr float kBobPositionScale = 0.0001f;
  static constexpr float kBobRotationScale = 0.001f;
  // A forced state's bob clock advances speed x this radians per second: at
  // the default speed 4, a step every 0.4 s, a walking pace.
  static constexpr float kDefaultVisualizationSpeed = 4.0f;
  static constexpr float kVisualizationPhaseRate = 2.0f;
  // The look sway, from the look input (degrees this frame).
  static constexpr float kLookPositionSwayScale = 0.125f;
  static constexpr float kLookRotationSwayScale = 1.25f;
  // m/s: slower vertical speeds are walking over bumps and steps, not
  // falling, and give no fall sway.
  static constexpr float kFallSwayMinSpeed = 1.5f;
  static constexpr float kFallSwayScale = 0.2f;
  // On the ground the fall sway is also scaled by this times the step's
  // length (0.3 at 50 Hz), so what is left of a fall is mostly damped away.
  static constexpr float kGroundedFallSwayFactor = 15.0f;
  // The sideways and fall speeds enter the strafe sway as metres per 60 Hz
  // frame (m/s over 60).
  static constexpr float kSwaySpeedDivisor = 60.0f;
  static constexpr float kStrafePositionSwayScale = 0.08f;
  static constexpr float kStrafeRotationSwayScale = 8.0f;
  // Noise: the push per step is a Perlin sample (-0.5..0.5) times the
  // amplitude over these. Position noise is a hundred times finer than
  // rotation noise: a millimetre of shake shows about as much as a tenth of a
  // degree.
  static constexpr float kNoisePositionDivisor = 1000.0f;
  static constexpr float kNoiseRotationDivisor = 10.0f;
  // The footstep kick, scaled from the preset's numbers to one push on the
  // main springs.
  static constexpr float kStepPositionScale = 0.0001f;
  static constexpr float kStepRotationScale = 0.01f;
  // The jump and crouch kick, scaled the same way and spread over the
  // force's own distribution.
  static constexpr float kJumpPositionDivisor = 100.0f;
  static constexpr float kJumpRotationDivisor = 10.0f;
  // A hit pushes the view's position along a random direction with this
  // share of the preset's hit force (the rotation takes it whole): a knock,
  // not a jump of the camera.
  static constexpr float kHitPositionKick = 0.125f;
  // Shakes and queued kicks at once that fit without allocating: far more
  // than play ever has (an explosion or two, a few state forces).
  static constexpr std::size_t kShakeRoom = 8;
  static constexpr std::size_t kQueuedForceRoom = 32;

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
  void SetStateToVisualize(const CameraMotionState* state, float speed = kDefaultVisualizationSpeed);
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
  float m_VisualizationSpeed = kDefaultVisualizationSpeed;
  bool m_FirstStepTriggered = false;
  std::vector<Equipment::QueuedCameraForce> m_QueuedCamForces;
  bool m_Subscribed = false;
};

}  // namespace Staltor
