/*
 * Keeps a set of points and describes the hull the world should build from them. New points pass
 * through UsablePoints first, and a refused set changes nothing. Mass figures come from the
 * bounding box of the scaled points, not from the hull itself.
 */
#include "engine/physics/ConvexCollider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

bool ConvexCollider::UsablePoints(const std::vector<glm::vec3>& points, const char* who) {
  if (points.size() < 4) {
    LogError(std::string(who) + ": a hull needs at least four points");
    return false;
  }
  glm::vec3 mn(points[0]), mx(points[0]);
  for (const glm::vec3& p : points) {
    if (!bt::Finite(p)) {
      LogError(std::string(who) + ": a hull point is not finite");
      return false;
    }
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  const glm::vec3 e = mx - mn;
  if (!(e.x > 1e-6f && e.y > 1e-6f && e.z > 1e-6f)) {
    LogError(std::string(who) + ": the hull points lie in one plane");
    return false;
  }
  return true;
}

ConvexCollider::ConvexCollider(std::vector<glm::vec3> points) {
  // After a refusal points_ stays empty, and MassOf then reports zero volume.
  if (UsablePoints(points, "convex collider")) points_ = std::move(points);
}

void ConvexCollider::SetPoints(std::vector<glm::vec3> points) {
  // Returning before the assignment keeps the old points and avoids announcing a change that did
  // not happen.
  if (!UsablePoints(points, ("convex collider on '" + sceneObject().name() + "'").c_str())) return;
  points_ = std::move(points);
  ShapeChanged();
}

Collider::MassShape ConvexCollider::HullMass(const std::vector<glm::vec3>& points, const glm::vec3& scale) {
  MassShape m;
  if (points.empty()) return m;
  glm::vec3 mn(points[0] * scale), mx(mn);
  for (const glm::vec3& p : points) {
    mn = glm::min(mn, p * scale);
    mx = glm::max(mx, p * scale);
  }
  const glm::vec3 d = mx - mn;
  m.volume = d.x * d.y * d.z;
  m.centroid = 0.5f * (mn + mx);
  // Moments of a solid box per kilogram. For a 2 x 4 x 6 box the volume is 48 and the x moment is
  // (16 + 36) / 12, about 4.33.
  m.unitInertia = glm::vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) / 12.0f;
  return m;
}

Collider::ShapeSpec ConvexCollider::ShapeAt(const glm::vec3& scale) const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Hull;
  // Borrowed, not copied: the points must stay unchanged until the shape has been built.
  s.points = &points_;
  s.scale = scale;
  return s;
}

Collider::MassShape ConvexCollider::MassOf(const glm::vec3& scale) const { return HullMass(points_, scale); }

}  // namespace engine
