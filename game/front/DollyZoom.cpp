/*
 * Moves the camera's object and adjusts the field of view to hold the framing. Init records the
 * view height at the starting distance; OnFrame then moves and has ComputeFOV turn that height
 * back into an angle. Calling Init again restarts the timer from the present framing.
 */
#include "game/front/DollyZoom.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Torvend {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

float DollyZoom::Distance() const {
  const engine::Transform* to = target.get();
  if (!to) return 0.0f;
  return glm::distance(transform().position(), to->position());
}

float DollyZoom::ComputeHeight(float dist) const {
  const engine::Camera* c = cam.get();
  if (!c) return 0.0f;
  // A field of view of 60 degrees at 10 m gives 2 * 10 * tan(30), about 11.55 m.
  return 2.0f * dist * std::tan(c->fieldOfView() * 0.5f * kDegToRad);
}

float DollyZoom::ComputeFOV(float height, float dist) const {
  if (!(dist > kMinDistance)) {
    const engine::Camera* c = cam.get();
    return c ? c->fieldOfView() : 0.0f;
  }
  // Inverse of ComputeHeight: a height of 11.55 m seen from 5 m needs about 98.2 degrees.
  return 2.0f * std::atan(height * 0.5f / dist) * kRadToDeg;
}

void DollyZoom::Init() {
  timerDuration = 0.0f;
  const float d = Distance();
  isInit = d > kMinDistance;
  initHeight = isInit ? ComputeHeight(d) : 0.0f;
}

void DollyZoom::OnFrame() {
  if (!isInit) return;
  const float dt = engine::Time::delta();
  timerDuration += dt;
  if (timerDuration > zoomDuration) {
    timerDuration = 0.0f;
    isInit = false;
  }
  // The camera's own object moves, the camera on it (or below it) with it.
  engine::Transform& t = transform();
  t.SetPosition(t.position() + t.forward() * (dollySpeed * dt));
  // Measured after the move, so the angle matches the camera's new place.
  const float d = Distance();
  if (engine::Camera* c = cam.get(); c && d > kMinDistance) c->SetFieldOfView(ComputeFOV(initHeight, d));
}

}  // namespace Torvend
