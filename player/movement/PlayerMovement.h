#pragma once
// Moves the walking player with the character capsule.
//
// The record's move input becomes a target velocity in the player's own
// frame (the view turns the player's root to where it looks). On the ground
// the desired velocity eases toward the target, the capsule is pressed down
// so it follows slopes and steps, and the walked distance drives the step
// cycle. In the air there is a little control and gravity. Running is a fixed
// forward speed while the run activity is on; jumping sets the upward speed
// for the wanted height. The capsule pushes loose props it walks into.
//
// Speeds are m/s, the step cycle is in metres walked; the downward press on
// the ground is metres per frame, so the capsule never leaves a slope it
// walks down.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "player/entity/PlayerComponent.h"

namespace engine {
class Transform;
}

namespace Staltor {

class PlayerMovement : public PlayerComponent {
 public:
  // --- fixed tuning -----------------------------------------------------------------
  // At creation the player is stood on whatever is below its spawn point: a
  // ray from 1 m above the point, 3 m long, so a marker placed up to 2 m above
  // the ground, or sunk up to 1 m into it, still finds the ground.
  static constexpr float kSpawnProbeLift = 1.0f;
  static constexpr float kSpawnProbeLength = 3.0f;
  // Placed 8 cm above the hit, so the capsule's first move starts clear of
  // the ground instead of inside it.
  static constexpr float kSpawnClearance = 0.08f;
  // m/s², about twice the real value: jumps rise and land quickly, the way a
  // first-person game is expected to feel, and a 1 m jump takes 0.6 s.
  static constexpr float kDefaultGravity = 20.0f;
  // Running is this times ForwardSpeed: 4.5 m/s at the default 2.5.
  static constexpr float kRunSpeedFactor = 1.8f;
  // Squared target speed, m²/s², at which walking starts and stops (about
  // 0.22 m/s): below it the player stands rather than creeps, so the bob and
  // the footsteps stop with the input. Exactly at it nothing changes.
  static constexpr float kWalkTargetSqrSpeed = 0.05f;
  // m/s. Without input the target is the remaining drift's direction at no
  // speed; a drift slower than this has no direction worth normalising (it
  // would divide by almost nothing).
  static constexpr float kMinDriftSpeed = 0.00001f;
  // m/s. Landing from a jump cuts the desired speed to this, so jumping is no
  // faster way across the ground than walking. A fall from an edge keeps its
  // speed.
  static constexpr float kJumpLandingMaxSpeed = 1.0f;
  // Metres of step length per second of grounded movement: a new step length
  // (a movement state coming or going) eases in instead of jumping the bob's
  // phase. It also makes the first steps after spawning short.
  static constexpr float kStepLengthRate = 1.0f;
  // A loose prop the capsule walks into gets 30 N per m/s of the capsule's
  // speed along the walk, plus 0.35 of that upward, so it slides or tips away
  // instead of being pressed into the floor by its own friction.
  static constexpr float kPropPushPerSpeed = 30.0f;
  static constexpr float kPropPushLift = 0.35f;

  // --- settings records, set in the scene; a new record starts as below ---------------
  struct CoreMovementModule {
    float Acceleration = 5.0f;      // per second, share of the gap to the target closed with input; 0..20
    float Damping = 8.0f;           // the same without input: stopping is quicker than starting; 0..20
    float AirborneControl = 0.15f;  // share of Acceleration in the air; 0..1
    float StepLength = 1.2f;        // metres walked per step of the step cycle; 0..3
    float ForwardSpeed = 2.5f;      // m/s; 0..10
    float BackSpeed = 2.5f;         // m/s; 0..10
    float SideSpeed = 2.5f;         // m/s; 0..10
    engine::Curve SlopeSpeedMult = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);  // not used yet
    // Metres pressed down per grounded frame, not per second: far more than
    // any slope or step asks within a frame, so the capsule follows the
    // ground down instead of leaving it; the move stops at the ground.
    float AntiBumpFactor = 1.0f;
    float HeadBounceFactor = 0.65f;  // share of the upward speed kept, reversed, at a ceiling; 0..1
  };
  struct JumpStateModule {
    bool Enabled = true;
    float JumpHeight = 1.0f;  // metres; 0..3
    float JumpTimer = 0.3f;   // seconds after a landing before the next jump, against bunny-hopping; 0..1.5
  };
  struct MovementStateModule {
    bool Enabled = true;
    float SpeedMultiplier = 4.5f;  // 1..10, not used
    float StepLength = 1.9f;       // metres per step while the state is in force; 0..3
  };
  struct LowerHeightStateModule : MovementStateModule {
    float ControllerHeight = 1.0f;    // metres; 0..2
    float TransitionDuration = 0.3f;  // seconds; 0..1
  };
  struct SlidingStateModule {
    bool Enabled = false;
    float SlideTreeshold = 32.0f;  // degrees of slope; 20..90
    float SlideSpeed = 15.0f;      // m/s; 0..50
  };

  glm::vec3 SurfaceNormal{0.0f};  // nothing sets or reads it yet
  engine::Ref<engine::Transform> camTr;
  bool isRun = false;

  // Scene set-up.
  void SetController(engine::CharacterController* controller);
  engine::CharacterController* Controller() const { return m_Controller.get(); }
  CoreMovementModule& CoreMovement() { return m_CoreMovement; }
  JumpStateModule& JumpState() { return m_JumpState; }
  SlidingStateModule& SlidingState() { return m_SlidingState; }
  void SetGravity(float gravity) { m_Gravity = gravity; }
  float Gravity() const { return m_Gravity; }

  // The capsule's own state.
  bool IsGrounded() const;
  glm::vec3 Velocity() const;
  float SlopeLimit() const;

  // Approver of the run activity: only on the ground, not backwards, not
  // while aiming.
  bool Try_Run();
  // Approver of the jump activity: sets the upward speed for JumpHeight.
  bool Try_Jump();
  // Stop listener of the run activity.
  void StopRun();
  void OnGroundingStateChanged(bool isGrounded);
  // Puts the player at pos with no speed.
  void SetPosition(const glm::vec3& pos);
  void Init() {}

  // For inspection.
  const glm::vec3& DesiredVelocityLocal() const { return m_DesiredVelocityLocal; }
  engine::CollisionFlags CollisionFlags() const { return m_CollisionFlags; }
  float CurrentStepLength() const { return m_CurrentStepLength; }
  float DistMovedSinceLastCycleEnded() const { return m_DistMovedSinceLastCycleEnded; }
  float LastLandTime() const { return m_LastLandTime; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  glm::vec3 TargetVelocity(glm::vec2 input) const;
  void UpdateGroundedMovement(float dt, const glm::vec3& target);
  void UpdateAirborneMovement(float dt, const glm::vec3& target);
  void OnControllerHit(const engine::ControllerHit& hit);
  void SetHeight(float height);
  void UpdateWaterMove(float dt, const glm::vec3& targetVelocity, glm::vec3& desiredVelocity) const;
  // Moves velocity toward target by the grounded rate over dt.
  void ApproachTarget(glm::vec3& velocity, const glm::vec3& target, float dt) const;
  void Subscribe();

  engine::Ref<engine::CharacterController> m_Controller;
  float m_Gravity = kDefaultGravity;
  CoreMovementModule m_CoreMovement;
  JumpStateModule m_JumpState;
  SlidingStateModule m_SlidingState;
  const MovementStateModule* m_CurrentMovementState = nullptr;
  glm::vec3 m_DesiredVelocityLocal{0.0f};
  engine::CollisionFlags m_CollisionFlags;
  bool m_PreviouslyGrounded = false;
  float m_LastLandTime = 0.0f;
  float m_DistMovedSinceLastCycleEnded = 0.0f;
  float m_CurrentStepLength = 0.0f;
  engine::Ref<engine::CharacterController> m_HitSource;  // whose hits we listen to
  bool m_Started = false;
};

}  // namespace Staltor
