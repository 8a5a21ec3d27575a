#pragma once
// The view motion's data asset: sway, jump and landing kicks, the hit
// reaction, camera shakes and the motion states.

#include <glm/glm.hpp>

#include "player/view/MotionModules.h"
#include "player/springs/SimpleSpringForce.h"
#include "player/springs/SpringForce.h"
#include "player/springs/SpringSettings.h"
#include "player/view/CameraMotionState.h"
#include "player/view/CameraShakeSettings.h"

namespace Staltor {

struct CameraPhysicsPreset {
  struct FallImpactModule {
    // x: the smallest landing speed that kicks; y: the landing speed of the full kick.
    glm::vec2 FallImpactRange{0.0f};
    SpringForce PosForce;
    SpringForce RotForce;
  };
  struct ShakesModule {
    SpringSettings ShakeSpringSettings = SpringSettings::Default();
    CameraShakeSettings ExplosionShake;
  };

  Equipment::SwayModule Sway;
  Equipment::JumpModule Jump;
  FallImpactModule FallImpact;
  SimpleSpringForce GetHitForce;
  ShakesModule CameraShakes;
  SimpleCameraMotionState AimState;
  CameraMotionState IdleState;
  CameraMotionState WalkState;
  CameraMotionState RunState;  // never chosen
};

}  // namespace Staltor
