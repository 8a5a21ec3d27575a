#pragma once
// The walking player's record: the step cycle and its message, the move and
// look input, and the player's view.

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "player/entity/Humanoid.h"

namespace Staltor {

class PlayerCamera;

class Player : public Humanoid {
 public:
  // 0..1 over one step.
  Value<float> MoveCycle{0.0f};
  // Sent each time a step ends.
  Message<> MoveCycleEnded;
  Value<glm::vec2> MoveInput;
  Value<glm::vec2> LookInput;

  PlayerCamera* Camera() const { return m_PlayerCamera.get(); }
  // Set when the scene is built. The reference is made where the view is
  // known, so the record needs nothing of it but its name.
  void SetCamera(engine::Ref<PlayerCamera> camera) { m_PlayerCamera = std::move(camera); }

 private:
  engine::Ref<PlayerCamera> m_PlayerCamera;
};

}  // namespace Staltor
