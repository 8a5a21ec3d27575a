#pragma once
// Moves a computer-driven car's target along its route ahead of the car.
//
// Every frame, along a smooth route, the target is put a look-ahead
// distance ahead of the car's progress (further the faster the car goes)
// and turned to face the route further on still, where the driver reads the
// coming corner; the progress moves on once the car has passed it. Point to
// point, the target jumps to the next node whenever the car comes within
// pointToPointThreshold of it. While the car pursues an object, the target
// is that object's mesh collider instead.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "extras/ai/WaypointsPath.h"

class AnyCarAI;

class CarAIWaipointTracker : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<WaypointsPath> circuit;
  engine::Ref<AnyCarAI> ACAI;
  float lookAheadForTargetOffset = 5.0f;
  float lookAheadForTargetFactor = 0.1f;
  float lookAheadForSpeedOffset = 10.0f;
  float lookAheadForSpeedFactor = 0.2f;
  // ProgressStyle, as a number.
  std::int32_t progressStyle = 0;
  float pointToPointThreshold = 4.0f;
  float progressDistance = 0.0f;  // m along the route
  std::int32_t progressNum = 0;
  glm::vec3 lastPosition{0.0f};
  float speed = 0.0f;  // m/s, smoothed

  WaypointsPath::RoutePoint targetPoint;
  WaypointsPath::RoutePoint speedPoint;
  WaypointsPath::RoutePoint progressPoint;

  // Back to the start of the route.
  void Reset();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void FollowSmoothly(float dt, const glm::vec3& position);
  void FollowPointToPoint(const glm::vec3& position);
  // Moves the progress on once the car has passed its point.
  void Progress(const glm::vec3& position, float share);
};
