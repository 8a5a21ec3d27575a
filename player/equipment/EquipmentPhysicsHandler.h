#pragma once
// The procedural motion of the carried equipment: it moves a pivot that the
// hands and what they hold hang under, through four springs, as the view
// motion moves the view. Two main springs override the pivot's local pose
// with an offset per state (and a different one just after entering a
// state), the walking bob, look, strafe and fall sway and noise; kicks come
// on footsteps, jumps and state changes. Two recoil springs add forces from
// outside (a weapon's kick) on top.
//
// Forces are worked out every physics step and the springs written every
// frame, the main ones first. Without its tuning asset it does nothing at
// all: no forces, no steps, no writes, and footsteps and jumps are ignored.
//
// The main springs take their stiffness and damping from each state as it
// is entered; the recoil springs only from AdjustRecoilSprings, and until
// then a recoil force drifts without coming back.

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "player/entity/Player.h"
#include "player/entity/PlayerComponent.h"
#include "player/equipment/EquipmentPhysicsInfo.h"
#include "player/springs/Spring.h"
#include "player/springs/SpringSettings.h"
#include "player/view/SpringControlInfo.h"

namespace Staltor::Equipment {

class EquipmentPhysicsHandler : public PlayerComponent {
 public:
  // --- fixed tuning -----------------------------------------------------------------
  // The recoil springs' outputs follow at 25 per second (the main ones take
  // the rig's own SpringLerpSpeed).
  static constexpr float kRecoilLerpSpeed = Spring::kDefaultLerpSpeed;
  // Squared speed, m²/s², above which walking counts as moving: below it the
  // walk state and the footstep kick stay off.
  static constexpr float kMovingSqrSpeed = 0.2f;
  // Aiming while slower than this (squared, m²/s²) holds the bob still, so
  // a sight held on the spot stays on target.
  static constexpr float kAimStillSqrSpeed = 0.1f;
  // Kicks into and out of aiming are cut to this share: raising the sight
  // should settle it, not throw it.
  static constexpr float kAimKickFactor = 0.15f;
  // The state offset is pushed into the main springs every physics step;
  // these scale the asset's numbers to a push per step.
  static constexpr float kOffsetPositionScale = 0.0001f;
  static constexpr float kOffsetRotationScale = 0.02f;
  // The bob's position swings ten times smaller than the view's (the
  // equipment is close to the eye, and a small swing already shows).
  static constexpr float kBobPositionScale = 0.00001f;
  static constexpr float kBobRotationScale = 0.001f;
  // A forced state's bob clock runs at speed x this radians per second.
  static constexpr float kDefaultVisualizationSpeed = 4.0f;
  static constexpr float kVisualizationPhaseRate = 2.0f;
  static constexpr float kLookPositionSwayScale = 0.125f;
  static constexpr float kLookRotationSwayScale = 1.25f;
  // Velocity enters the strafe sway as metres per 60 Hz frame.
  static constexpr float kSwaySpeedDivisor = 60.0f;
  static constexpr float kStrafePositionSwayScale = 0.08f;
  static constexpr float kStrafeRotationSwayScale = 8.0f;
  // m/s: slower vertical speeds are steps and bumps, not a fall.
  static constexpr float kFallSwayMinSpeed = 1.5f;
  static constexpr float kFallSwayScale = 0.2f;
  // On the ground the fall sway is also scaled by this times the step's
  // length (0.6 at 50 Hz): a landing still dips the equipment.
  static constexpr float kGroundedFallSwayFactor = 30.0f;
  static constexpr float kNoisePositionDivisor = 1000.0f;
  static constexpr float kNoiseRotationDivisor = 10.0f;
  static constexpr float kStepPositionScale = 0.0001f;
  static constexpr float kStepRotationScale = 0.01f;
  static constexpr float kJumpPositionDivisor = 100.0f;
  static constexpr float kJumpRotationDivisor = 10.0f;

  // --- scene set-up -------------------------------------------------------------------
  void SetSpringController(const SpringControlInfo& info) { m_SpringController = info; }
  void SetPhysics(std::shared_ptr<const EquipmentPhysicsInfo> physics) { m_Physics = std::move(physics); }
  const EquipmentPhysicsInfo* Physics() const { return m_Physics.get(); }
  // The transform the springs drive; before start.
  void SetPivot(engine::Transform* pivot) { m_Pivot = pivot; }
  engine::Transform* Pivot() const { return m_Pivot.get(); }
  // The root pose SetOffset works from; nothing in the game sets it.
  void SetOriginalRoot(const glm::vec3& position, const glm::quat& rotation) {
    m_OriginalRootPosition = position;
    m_OriginalRootRotation = rotation;
  }

  // --- requests ------------------------------------------------------------------------
  void AdjustRecoilSprings(const SpringSettings& springSettings);
  // A force on a recoil spring, spread over `distribution` physics steps when
  // above 1, else at once.
  void ApplyPositionRecoil(const glm::vec3& force, std::int32_t distribution = 1);
  void ApplyRotationRecoil(const glm::vec3& force, std::int32_t distribution = 1);
  // Forces a state with its own bob clock; none returns to the automatic
  // choice. The state must outlive its use here.
  void SetStateToVisualize(const EquipmentMotionState* state, float speed);
  // The main springs take the current state's settings.
  void ReadjustSprings();
  // This object's own pose: the original root pose plus the base offset.
  void SetOffset();

  // Listeners of the player record.
  void On_StepTaken();
  void On_Jump();

  // --- for inspection -----------------------------------------------------------------
  const EquipmentMotionState* CurrentState() const { return m_CurrentState; }
  std::int32_t LastFootDown() const { return m_LastFootDown; }
  float LerpedOffset() const { return m_LerpedOffset; }
  const Spring* PositionSpring() const { return m_PositionSpring ? &*m_PositionSpring : nullptr; }
  const Spring* RotationSpring() const { return m_RotationSpring ? &*m_RotationSpring : nullptr; }
  const Spring* PositionRecoilSpring() const { return m_PosRecoilSpring ? &*m_PosRecoilSpring : nullptr; }
  const Spring* RotationRecoilSpring() const { return m_RotRecoilSpring ? &*m_RotRecoilSpring : nullptr; }

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void UpdateState();
  void ApplyOffset(float dt);
  void UpdateBob(float dt);
  void ApplyBob(float phase, const BobModule& bob);
  void UpdateSway(float dt);
  void UpdateNoise();
  void ApplyStepForce();

  SpringControlInfo m_SpringController;
  std::shared_ptr<const EquipmentPhysicsInfo> m_Physics;
  engine::Ref<engine::Transform> m_Pivot;
  glm::vec3 m_OriginalRootPosition{0.0f};
  glm::quat m_OriginalRootRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::optional<Spring> m_PositionSpring, m_RotationSpring;
  std::optional<Spring> m_PosRecoilSpring, m_RotRecoilSpring;
  const EquipmentMotionState* m_CurrentState = nullptr;
  glm::vec3 m_StatePosition{0.0f};
  glm::vec3 m_StateRotation{0.0f};
  float m_ChangeToDefaultOffestTime = 0.0f;
  float m_LerpedOffset = 0.0f;
  std::int32_t m_LastFootDown = 0;
  float m_CurrentBobParam = 0.0f;
  const EquipmentMotionState* m_StateToVisualize = nullptr;
  float m_VisualizationSpeed = kDefaultVisualizationSpeed;
  bool m_FirstStepTriggered = false;
};

}  // namespace Staltor::Equipment
