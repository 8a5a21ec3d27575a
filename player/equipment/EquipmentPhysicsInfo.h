#pragma once
// The tuning of the carried equipment's motion, a data asset: a base offset,
// the sway, the jump kick, the footstep kicks and six motion states. The
// modules are those the view motion uses, with the same starting values.
//
// The equipment motion reads the base offset, the sway, the jump, the
// walking footstep kick and the idle, walk and aim states; the crouch state
// only to leave out the exit kick into aiming, the prone state only for the
// footstep rule. The fall impact, the crouching and running footstep kicks
// and the run state are carried for the scenes and read by nothing.

#include <glm/glm.hpp>

#include "player/equipment/EquipmentMotionState.h"
#include "player/view/MotionModules.h"

namespace Staltor::Equipment {

struct EquipmentGeneralSettings {
  glm::vec3 BasePosOffset{0.0f};  // m
  glm::vec3 BaseRotOffset{0.0f};  // degrees
};

struct EquipmentPhysicsInfo {
  EquipmentGeneralSettings GeneralSettings;
  SwayModule Sway;
  JumpModule Jump;
  FallImpactModule FallImpact;
  StepForceModule WalkStepForce;
  StepForceModule CrouchStepForce;
  StepForceModule RunStepForce;
  EquipmentMotionState IdleState;
  EquipmentMotionState WalkState;
  EquipmentMotionState RunState;
  EquipmentMotionState AimState;
  EquipmentMotionState CrouchState;
  EquipmentMotionState ProneState;
};

}  // namespace Staltor::Equipment
