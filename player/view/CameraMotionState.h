#pragma once
// One motion state of the view (idle, walking, running): its spring settings,
// offset, bob, noise, footstep kick and the delayed forces played when it is
// entered and left.

#include <vector>

#include "player/view/DelayedCameraForce.h"
#include "player/view/MotionModules.h"
#include "player/springs/SpringSettings.h"

namespace Staltor {

struct CameraMotionState {
  Staltor::SpringSettings SpringSettings = Staltor::SpringSettings::Default();
  Equipment::OffsetModule Offset;
  Equipment::BobModule Bob;
  Equipment::NoiseModule Noise;
  Equipment::StepForceModule StepForce;
  // Empty: nothing is queued.
  std::vector<Equipment::DelayedCameraForce> EnterForces;
  std::vector<Equipment::DelayedCameraForce> ExitForces;
};

// The aiming state keeps only a bob and a noise.
struct SimpleCameraMotionState {
  Equipment::BobModule Bob;
  Equipment::NoiseModule Noise;
};

}  // namespace Staltor
