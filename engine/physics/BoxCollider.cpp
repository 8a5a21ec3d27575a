/*
 * Keeps a box's size and centre valid and derives from them, at a given scale, the collision shape
 * and the mass properties. The setters call ShapeChanged only after storing an accepted value; a
 * rejected one leaves everything as it was.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) {
  // Objects are not attached yet: check without naming one.
  if (bt::Finite(size) && size.x > 0 && size.y > 0 && size.z > 0)
    size_ = size;
  else
    LogError("box collider: every side must be above zero; using 1 m");
  if (bt::Finite(center)) center_ = center;
}

void BoxCollider::SetSize(const glm::vec3& size) {
  if (!bt::Finite(size) || !(size.x > 0 && size.y > 0 && size.z > 0)) {
    LogError("box collider on '" + sceneObject().name() + "': every side must be above zero; kept the old size");
    return;
  }
  size_ = size;
  ShapeChanged();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  if (!bt::Finite(center)) {
    LogError("box collider on '" + sceneObject().name() + "': the centre must be finite; kept the old one");
    return;
  }
  center_ = center;
  ShapeChanged();
}

Collider::ShapeSpec BoxCollider::ShapeAt(const glm::vec3& scale) const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Box;
  // Half extents run from the centre to each face, so a side of 2 at scale 3 gives 3.
  s.halfExtents = 0.5f * size_ * scale;
  return s;
}

Collider::MassShape BoxCollider::MassOf(const glm::vec3& scale) const {
  const glm::vec3 d = size_ * scale;
  MassShape m;
  m.volume = d.x * d.y * d.z;
  m.centroid = center_ * scale;
  // Inertia of a solid box about its own centroid, per unit of mass: sides 1, 2, 3 give x = (4 +
  // 9) / 12, about 1.08.
  m.unitInertia = glm::vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) / 12.0f;
  return m;
}

}  // namespace engine
