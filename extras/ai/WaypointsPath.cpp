/*
 * Turns the nodes into two parallel tables, positions and running distances, and answers lookups
 * by distance from them. GetRoutePoint calls GetRoutePosition twice to get a direction; each call
 * finds the leg that holds the distance and blends along it. Lookups write their indices and blend
 * share into members, so even a query changes the object.
 */
#include "extras/ai/WaypointsPath.h"

#include <cmath>

#include "engine/core/Maths.h"

void WaypointsPath::OnCreate() {
  if (nodes.size() > 1) CachePositionsAndDistances();
}

void WaypointsPath::CachePositionsAndDistances() {
  const int count = static_cast<int>(nodes.size());
  points.assign(static_cast<std::size_t>(count) + 1, glm::vec3(0.0f));
  distances.assign(static_cast<std::size_t>(count) + 1, 0.0f);
  float accumulated = 0.0f;
  // The extra pass at n == count wraps to node 0 and closes the loop: four nodes on a 10 m square
  // give distances 0, 10, 20, 30, 40.
  for (int n = 0; n <= count; ++n) {
    const engine::Transform* node = nodes[static_cast<std::size_t>(n % count)].get();
    const engine::Transform* next = nodes[static_cast<std::size_t>((n + 1) % count)].get();
    if (!node || !next) continue;
    points[static_cast<std::size_t>(n)] = node->position();
    distances[static_cast<std::size_t>(n)] = accumulated;
    accumulated += glm::distance(node->position(), next->position());
  }
  numPoints = count;
  // The kept length belongs to the old table, so the next Length call must read it again.
  _lengthTaken = false;
}

float WaypointsPath::Length() {
  if (!_lengthTaken) {
    _length = distances.empty() ? 0.0f : distances.back();
    _lengthTaken = true;
  }
  return _length;
}

WaypointsPath::RoutePoint WaypointsPath::GetRoutePoint(float dist) {
  const glm::vec3 p1 = GetRoutePosition(dist);
  const glm::vec3 p2 = GetRoutePosition(dist + kDirectionLookAhead);
  const glm::vec3 delta = p2 - p1;
  const float length = glm::length(delta);
  return {p1, length > 0.00001f ? delta / length : glm::vec3(0.0f)};
}

glm::vec3 WaypointsPath::GetRoutePosition(float dist) {
  if (numPoints < 1 || points.empty()) return glm::vec3(0.0f);
  const float length = Length();
  // No length (coincident nodes): there is no distance to wrap into, and no
  // place but the first.
  if (!(length > 0.0f)) return points[0];

  dist = engine::Repeat(dist, length);
  // Finds the first entry not below dist, the end of its leg. On that square, 25 gives point 3,
  // p1n 2 and i 0.5; 0 gives point 0, p1n 3 and i = (0 - 30) / (0 - 30) = 1, which is node 0.
  int point = 0;
  while (point < numPoints && distances[static_cast<std::size_t>(point)] < dist) ++point;

  p1n = (point - 1 + numPoints) % numPoints;
  p2n = point;
  const float from = distances[static_cast<std::size_t>(p1n)];
  const float to = distances[static_cast<std::size_t>(p2n)];
  i = from == to ? 0.0f : engine::Clamp01((dist - from) / (to - from));

  if (smoothRoute) {
    p0n = (point - 2 + numPoints) % numPoints;
    p3n = (point + 1) % numPoints;
    // Wrapped only after the leg's end distance was read: on the closing leg that end is the last
    // entry, the full length, not the 0 of the first.
    p2n = point % numPoints;
    P0 = points[static_cast<std::size_t>(p0n)];
    P1 = points[static_cast<std::size_t>(p1n)];
    P2 = points[static_cast<std::size_t>(p2n)];
    P3 = points[static_cast<std::size_t>(p3n)];
    return CatmullRom(P0, P1, P2, P3, i);
  }
  return engine::Lerp(points[static_cast<std::size_t>(p1n)], points[static_cast<std::size_t>(p2n)], i);
}

glm::vec3 WaypointsPath::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                    float t) {
  // Gives p1 at t = 0 and p2 at t = 1, so neighbouring legs meet at the nodes; p0 and p3 only
  // shape the bend.
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}
