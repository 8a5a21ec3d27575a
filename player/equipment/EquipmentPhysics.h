#pragma once
// The equipment motion's tuning as a component of an equipment item, for
// items that carry their own: the same settings as the tuning asset, and the
// handler they are for. When the scene editor changes them, the handler
// takes the current state's spring settings again and its base offset.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "player/entity/Player.h"
#include "player/entity/PlayerComponent.h"
#include "player/equipment/EquipmentMotionState.h"
#include "player/equipment/EquipmentPhysicsHandler.h"
#include "player/view/MotionModules.h"

namespace Staltor::Equipment {

class EquipmentPhysics : public PlayerComponent {
 public:
  struct General {
    engine::Ref<engine::Transform> Pivot;
    glm::vec3 BasePosOffset{0.0f};
    glm::vec3 BaseRotOffset{0.0f};
  };

  General GeneralSettings;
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
  engine::Ref<EquipmentPhysicsHandler> m_EPhysicsHandler;

  // For items that set themselves up when made or chosen; nothing here.
  virtual void Initialize(engine::Component* /*item*/) {}
  virtual void OnSelected() {}
  // What the editor runs after a change of the settings.
  void OnValidate();
};

}  // namespace Staltor::Equipment
