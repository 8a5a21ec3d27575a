/*
 * Moves the driver's target along the route ahead of the car, once a frame. OnStart copies the
 * settings from the car and calls Reset; OnFrame then picks the smooth or the point-to-point
 * style, and both end in Progress. The distance covered is kept in progressDistance, which grows
 * only when the car has passed the progress point, so the target waits for a slow or stopped car.
 * While a pursuit has a mesh to follow, route progress stands still.
 */
#include "extras/ai/CarAIWaipointTracker.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "extras/ai/AnyCarAI.h"
#include "extras/ai/CarAIInputs.h"

namespace {

// A rotation whose forward axis is direction, up as near world up as it
// goes; none for a zero direction.
bool FacingRotation(const glm::vec3& direction, glm::quat& out) {
  const float length = glm::length(direction);
  // Written as a negation so that a NaN length is refused too.
  if (!(length > 0.0f)) return false;
  const glm::vec3 forward = direction / length;
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  // Close to vertical, the cross product with world up would shrink to nothing and could not be
  // normalized.
  if (std::abs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, -1.0f);
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  const glm::vec3 trueUp = glm::cross(forward, right);
  // Up cross forward gives right, so the three columns form a proper rotation, which quat_cast
  // needs.
  out = glm::quat_cast(glm::mat3(right, trueUp, forward));
  return true;
}

}  // namespace

void CarAIWaipointTracker::OnStart() {
  ACAI = GetComponent<AnyCarAI>();
  if (const AnyCarAI* car = ACAI.get()) {
    // These are copied once, so later changes to them on the car do not reach a running tracker.
    circuit = car->AIcircuit;
    lookAheadForTargetOffset = car->lookAheadForTarget;
    lookAheadForTargetFactor = car->lookAheadForTargetFactor;
    lookAheadForSpeedOffset = car->lookAheadForSpeedOffset;
    lookAheadForSpeedFactor = car->lookAheadForSpeedFactor;
    pointToPointThreshold = car->pointThreshold;
    progressStyle = static_cast<std::int32_t>(car->progressStyle);
    if (!target) target = car->carAItarget;
  }
  Reset();
}

void CarAIWaipointTracker::Reset() {
  progressDistance = 0.0f;
  progressNum = 0;
  // Only the point-to-point style needs its target placed here; the smooth style sets it anew
  // every frame.
  if (progressStyle != static_cast<std::int32_t>(ProgressStyle::PointToPoint)) return;
  const WaypointsPath* route = circuit.get();
  engine::Transform* t = target.get();
  if (!route || !t || route->nodes.empty() || !route->nodes[0]) return;
  t->SetPositionAndRotation(route->nodes[0]->position(), route->nodes[0]->rotation());
}

void CarAIWaipointTracker::OnFrame() {
  AnyCarAI* car = ACAI.get();
  if (!car) return;
  if (car->persuitAiOn && car->persuitTarget) {
    if (engine::MeshCollider* prey = car->persuitTarget->GetComponentInChildren<engine::MeshCollider>())
      target = &prey->transform();
    return;
  }
  if (CarAIInputs* driver = car->carAIInputs.get()) driver->persuitAiOn = false;
  if (!circuit || !target) return;

  const glm::vec3 position = transform().position();
  if (progressStyle == static_cast<std::int32_t>(ProgressStyle::PointToPoint))
    FollowPointToPoint(position);
  else
    FollowSmoothly(engine::Time::delta(), position);
  // Stored after following, since FollowSmoothly measures speed from the previous frame's
  // position.
  lastPosition = position;
}

void CarAIWaipointTracker::FollowSmoothly(float dt, const glm::vec3& position) {
  WaypointsPath& route = *circuit;
  engine::Transform& t = *target;
  // The speed closes a share dt of the gap: at 0.02 s, going from 10 towards 20 gives 10.2. A zero
  // dt would divide by zero.
  if (dt > 0.0f) speed = engine::Lerp(speed, glm::distance(lastPosition, position) / dt, engine::Clamp01(dt));
  // At 20 m/s, 5 + 0.1 * 20 puts the target 7 m ahead, while its rotation comes from a point 10 +
  // 0.2 * 20 = 14 m ahead.
  targetPoint = route.GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed);
  speedPoint = route.GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed);
  t.SetPosition(targetPoint.position);
  glm::quat facing;
  if (FacingRotation(speedPoint.direction, facing)) t.SetRotation(facing);
  Progress(position, 0.5f);
}

void CarAIWaipointTracker::FollowPointToPoint(const glm::vec3& position) {
  WaypointsPath& route = *circuit;
  engine::Transform& t = *target;
  if (glm::distance(t.position(), position) < pointToPointThreshold && !route.nodes.empty()) {
    // Wraps to the first node after the last, so the route is driven in laps; the check for an
    // empty list keeps the modulo from dividing by zero.
    progressNum = (progressNum + 1) % static_cast<std::int32_t>(route.nodes.size());
    if (const engine::Transform* node = route.nodes[static_cast<std::size_t>(progressNum)].get())
      t.SetPositionAndRotation(node->position(), node->rotation());
  }
  Progress(position, 1.0f);
}

void CarAIWaipointTracker::Progress(const glm::vec3& position, float share) {
  progressPoint = circuit->GetRoutePoint(progressDistance);
  const glm::vec3 delta = progressPoint.position - position;
  // A negative dot product means the progress point lies behind the car along the route. With the
  // point 4 m behind, a share of 0.5 adds 2 m and a share of 1 adds 4.
  if (glm::dot(delta, progressPoint.direction) < 0.0f) progressDistance += glm::length(delta) * share;
}
