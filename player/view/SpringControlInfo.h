#pragma once
// Per-rig tuning of the procedural motion, set in the scene.

namespace Staltor {

struct SpringControlInfo {
  float SpringLerpSpeed = 25.0f;       // per second the recoil springs' output follows
  float PositionBobOffset = 0.0f;      // radians added to the position bob phase
  float RotationBobOffset = 0.5f;      // radians added to the rotation bob phase
  float SpringForceMultiplier = 1.0f;  // on the accumulated offset, bob and noise
};

}  // namespace Staltor
