#pragma once
// The trigger volume ahead of the player that asks the road generator for
// the next tile. Whatever enters it carrying the tag "Player" (the walking
// player, or a car's body, which carries the same tag) lays one tile; the
// generator moves the volume on ahead each time.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Torvend {

class TriggerGenerator : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Torvend
