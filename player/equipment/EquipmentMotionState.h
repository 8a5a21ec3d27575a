#pragma once
// One motion state of the carried equipment (idle, walking, aiming...): the
// springs' settings, an offset with an optional different offset on entry,
// the bob, the noise, and the kicks given when the state is entered and left
// (the position ones to the position spring, the others to the rotation
// spring).

#include "player/view/MotionModules.h"
#include "player/springs/SpringForce.h"
#include "player/springs/SpringSettings.h"

namespace Staltor::Equipment {

struct EquipmentMotionState {
  Staltor::SpringSettings SpringSettings = Staltor::SpringSettings::Default();
  EntryOffsetModule EntryOffset;
  OffsetModule Offset;
  BobModule Bob;
  NoiseModule Noise;
  SpringForce PosEnterForce;
  SpringForce PosExitForce;
  SpringForce EnterForce;
  SpringForce ExitForce;
};

}  // namespace Staltor::Equipment
