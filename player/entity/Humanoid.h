#pragma once
// A record with a body: a speed factor, the use attempt and the four
// activities walking, running, jumping and aiming.

#include <cstdint>

#include "player/entity/Activity.h"
#include "player/entity/Attempt.h"
#include "player/entity/Entity.h"

namespace Staltor {

class Humanoid : public Entity {
 public:
  Value<float> MovementSpeedFactor{1.0f};
  Attempt<bool, std::int32_t> UseItem;
  Activity Walk;
  Activity Run;
  Activity Jump;
  Activity Aim;
};

}  // namespace Staltor
