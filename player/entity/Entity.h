#pragma once
// The root of a first-person record: grounded flag, velocity, look direction
// and the landing message, written by movement and the view and read by
// everything that moves or sounds with the player.
//
// A record is one per character and is never copied: the listeners that other
// components register on it belong to that one character.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "player/entity/Message.h"
#include "player/entity/Value.h"

namespace Staltor {

class Entity : public engine::Component {
 public:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  Value<bool> IsGrounded{true};
  Value<glm::vec3> Velocity;
  Value<glm::vec3> LookDirection;
  // Sent on landing with the vertical speed, as a positive number.
  Message<float> FallImpact;

 protected:
  // Tells every component of this character (inactive ones too) that the
  // record has started.
  void OnStart() override;
};

}  // namespace Staltor
