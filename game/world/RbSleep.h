#pragma once
// A physics prop that stays put until the player bumps it, tumbles, and is
// back in its place 10 s later, fixed (kinematic) until the next bump.
// Touches by anything tagged "Player" count (the walking player and the car
// the player drives); bumps while it is loose do not restart the 10 s.
//
// Scene-set: rb (the body; the one on the same object when not set).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"

class RbSleep : public engine::Component {
 public:
  static constexpr float kReturnSeconds = 10.0f;
  static constexpr const char* kPlayerTag = "Player";

  engine::Ref<engine::RigidBody> rb;
  glm::vec3 startPos{0.0f};
  glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool isActive = false;  // waiting for the player's touch

  void Deactivate();

 protected:
  void OnStart() override;
  void OnContactEnter(const engine::Contact& contact) override;
};
