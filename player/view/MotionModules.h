#pragma once
// The tuning records shared by the view motion and the equipment motion: an
// offset per state, the walking bob, look/strafe/fall sway, noise, and kicks
// on jumping, footsteps and landing. Plain data set in scenes and assets; a
// new record starts with the values below.

#include <glm/glm.hpp>

#include "player/springs/SpringForce.h"

namespace Staltor::Equipment {

struct OffsetModule {
  bool Enabled = true;
  glm::vec3 PositionOffset{0.0f};
  glm::vec3 RotationOffset{0.0f};
};

struct EntryOffsetModule {
  bool Enabled = false;
  float EntryOffsetDuration = 1.0f;  // seconds the entry offset holds
  float LerpToOffsetSpeed = 4.0f;    // per second, back to the state's own offset
  OffsetModule Offset;
};

// The walking bob: a sway to the side once a stride (x) and a dip once a
// step (y); a little more dip than sway, and no push forward (z).
struct BobModule {
  bool Enabled = true;
  float BobSpeed = 1.0f;  // radians per second of a bob that runs on its own clock (aiming)
  glm::vec3 PositionAmplitude{0.35f, 0.5f, 0.0f};
  glm::vec3 RotationAmplitude{0.35f, 0.5f, 0.0f};
};

struct NoiseModule {
  bool Enabled = true;
  float MaxJitter = 0.0f;   // largest random offset of the noise's sample point
  float NoiseSpeed = 1.0f;  // noise-space units per second of game time
  glm::vec3 PosNoiseAmplitude{0.0f};
  glm::vec3 RotNoiseAmplitude{0.0f};
};

// Always on: no Enabled flag.
struct SwayModule {
  float LookInputMultiplier = 1.0f;
  float MaxLookInput = 5.0f;   // the scaled look input is cut to this length, so a flick does not throw the view
  float AimMultiplier = 0.2f;  // share of the sway left while aiming, for a steady sight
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
