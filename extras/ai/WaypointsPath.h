#pragma once
// A closed route through waypoints, for the computer-driven cars.
//
// The nodes are scene objects in driving order; the route runs from the last
// back to the first. When the route is created with two or more nodes it
// takes their positions and the running distance along the straight legs;
// moving a node afterwards changes nothing. A place on the route is asked
// for by its distance from the first node, which wraps at the route's
// length, and lies on a Catmull-Rom curve through the nodes (smoothRoute) or
// on the straight legs.
//
// A route of coincident nodes has no length: every distance gives the first
// node's position, with no direction, so nothing moves along it.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class WaypointsPath : public engine::Component {
 public:
  struct RoutePoint {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};  // unit, or zero where the route does not move on
  };

  // How far ahead the direction of a route point is taken, m.
  static constexpr float kDirectionLookAhead = 0.1f;

  std::vector<engine::Ref<engine::Transform>> nodes;
  int numPoints = 0;
  // One more entry than nodes: the last repeats the first.
  std::vector<glm::vec3> points;
  // Running distance at each point, m; the last is the route's length.
  std::vector<float> distances;
  bool smoothRoute = true;
  // Steps per leg of the route's drawing in the editor.
  float editorVisualisationSubsteps = 100.0f;

  // The route's length, m (0 before the route is made).
  float Length();
  RoutePoint GetRoutePoint(float dist);
  glm::vec3 GetRoutePosition(float dist);

  // Takes the nodes' positions and the distances; creation does it.
  void CachePositionsAndDistances();

  // Scratch of the position lookup.
  int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
  float i = 0.0f;
  glm::vec3 P0{0.0f}, P1{0.0f}, P2{0.0f}, P3{0.0f};

 protected:
  void OnCreate() override;

 private:
  static glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                              float t);

  float _length = 0.0f;
  bool _lengthTaken = false;
};
