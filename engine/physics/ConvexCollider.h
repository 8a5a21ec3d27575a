#pragma once
// A convex collider: the convex hull of a set of points in the object's frame.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class ConvexCollider final : public Collider {
 public:
  ConvexCollider() = default;
  explicit ConvexCollider(std::vector<glm::vec3> points);

  const std::vector<glm::vec3>& points() const { return points_; }
  // At least four finite points that are not all in one plane.
  void SetPoints(std::vector<glm::vec3> points);

  // Volume, centre and inertia of the points' bounding box: the hull's
  // stand-in for sharing a body's mass.
  static MassShape HullMass(const std::vector<glm::vec3>& points, const glm::vec3& scale);
  // Whether the points can make a hull (logs why not).
  static bool UsablePoints(const std::vector<glm::vec3>& points, const char* who);

 protected:
  ShapeSpec ShapeAt(const glm::vec3& scale) const override;
  MassShape MassOf(const glm::vec3& scale) const override;

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace engine
