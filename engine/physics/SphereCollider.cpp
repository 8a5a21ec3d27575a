/*
 * Checks a sphere's radius and centre as they come in and turns them, under the object's scale,
 * into a collision shape and mass figures. A setter that accepts a value stores it before calling
 * ShapeChanged; one that refuses it logs and changes nothing. Shape and mass scale the radius the
 * same way, so they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

SphereCollider::SphereCollider(float radius, const glm::vec3& center) {
  if (radius > 0.0f && std::isfinite(radius))
    radius_ = radius;
  else
    LogError("sphere collider: the radius must be above zero; using 0.5 m");
  if (bt::Finite(center)) center_ = center;
}

void SphereCollider::SetRadius(float radius) {
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    LogError("sphere collider on '" + sceneObject().name() + "': the radius must be above zero; kept the old one");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  if (!bt::Finite(center)) {
    LogError("sphere collider on '" + sceneObject().name() + "': the centre must be finite; kept the old one");
    return;
  }
  center_ = center;
  ShapeChanged();
}

Collider::ShapeSpec SphereCollider::ShapeAt(const glm::vec3& scale) const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Sphere;
  // Radius 0.5 under scale (1, 3, 2) gives 1.5.
  s.radius = radius_ * std::max({scale.x, scale.y, scale.z});
  return s;
}

Collider::MassShape SphereCollider::MassOf(const glm::vec3& scale) const {
  const float r = radius_ * std::max({scale.x, scale.y, scale.z});
  MassShape m;
  m.volume = 4.0f / 3.0f * 3.14159265f * r * r * r;
  m.centroid = center_ * scale;
  // A solid ball has 2/5 r² per kilogram about every axis: r = 0.5 gives 0.1.
  m.unitInertia = glm::vec3(0.4f * r * r);
  return m;
}

}  // namespace engine
