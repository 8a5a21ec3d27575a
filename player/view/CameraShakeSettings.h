#pragma once
// How one kind of camera shake moves: amplitudes, a decay over its life,
// duration and speed.

#include <glm/glm.hpp>

#include "engine/core/Curve.h"

namespace Staltor {

struct CameraShakeSettings {
  glm::vec3 PositionAmplitude{0.0f};
  glm::vec3 RotationAmplitude{0.0f};
  // Over 0..1 of the shake's life; eases from 1 down to 0.
  engine::Curve Decay{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  float Duration = 2.0f;  // seconds, 0..10
  float Speed = 1.0f;
};

}  // namespace Staltor
