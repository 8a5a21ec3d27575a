#pragma once
// A rotation kick for the view that waits a while before it acts (state
// enter and exit forces, weapon handling).

#include "player/springs/SpringForce.h"

namespace Staltor::Equipment {

struct DelayedCameraForce {
  float Delay = 0.0f;  // seconds
  SpringForce Force;
};

}  // namespace Staltor::Equipment
