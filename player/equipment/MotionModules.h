#pragma once
// The tuning records shared by the view motion and the equipment motion: an
// offset per state, the walking bob, look/strafe/fall sway, noise, and kicks
// on jumping, footsteps and landing. Plain data set in scenes and assets; a
// new record starts with the values below.

#include <glm/glm.hpp>

#include "player/view/SpringForce.h"

namespace Staltor::Equipment {

struct OffsetModule {
  bool Enabled = true;
  glm::vec3 PositionOffset{0.0f};
  glm::vec3 RotationOffset{0.0f};
};

struct EntryOffsetModule {
  bool Enabled = false;
  float EntryOffsetDuration = 1.0f;  // seconds
  float LerpToOffsetSpeed = 4.0f;
  OffsetModule Offset;
};

struct BobModule {
  bool Enabled = true;
  float BobSpeed = 1.0f;
  glm::vec3 PositionAmplitude{0.35f, 0.5f, 0.0f};
  glm::vec3 RotationAmplitude{0.35f, 0.5f, 0.0f};
};

struct NoiseModule {
  bool Enabled = true;
  float MaxJitter = 0.0f;
  float NoiseSpeed = 1.0f;
  glm::vec3 PosNoiseAmplitude{0.0f};
  glm::vec3 RotNoiseAmplitude{0.0f};
};

// Always on: no Enabled flag.
struct SwayModule {
  float LookInputMultiplier = 1.0f;
  float MaxLookInput = 5.0f;
  float AimMultiplier = 0.2f;
  glm::vec3 LookPositionSway{0.0f};
  glm::vec3 LookRotationSway{0.0f};
  glm::vec3 StrafePositionSway{0.0f};
  glm::vec3 StrafeRotationSway{0.0f};
  glm::vec3 FallSway{0.0f};
};

struct JumpModule {
  bool Enabled = true;
  SpringForce PositionForce;
  SpringForce RotationForce;
};

struct StepForceModule {
  bool Enabled = true;
  SpringForce PositionForce;
  SpringForce RotationForce;
};

struct FallImpactModule {
  bool Enabled = true;
  SpringForce PositionForce;
  SpringForce RotationForce;
};

}  // namespace Staltor::Equipment
