#pragma once
// A camera that trails one of several places and looks at a target: each
// physics step it moves a share sSpeed x step time (at most all) of the way
// to the chosen place plus dist, then turns to the target. The place in use
// is camerasPlaces[dx], chosen afresh each step.
//
// It needs a camera on its object, at least one place with dx inside the
// list, and a look target; the scene gives them.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class FollowPlayerAI : public engine::Component {
 public:
  // Near enough to look past the car's own roof pillars.
  static constexpr float kNearClip = 0.2f;

  engine::Ref<engine::Transform> cameraTarget;
  float sSpeed = 10.0f;  // per second
  glm::vec3 dist{0.0f};  // world axes
  engine::Ref<engine::Transform> lookTarget;
  std::vector<engine::Ref<engine::Transform>> camerasPlaces;
  int dx = 0;

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
};
