/*
 * Turns a radius, whole height, axis and centre into the collision shape and mass figures of a
 * capsule. Setters that reject a value log an error and keep the old one; an accepted value ends
 * in ShapeChanged, which marks the collider dirty if it is in a world. ShapeAt and MassOf both
 * take their sizes from Scaled, so shape and mass agree at any scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

// A rejected argument leaves the member's default in place; a centre that is not finite is dropped
// without a message.
CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, const glm::vec3& center) : axis_(axis) {
  if (radius > 0.0f && std::isfinite(radius))
    radius_ = radius;
  else
    LogError("capsule collider: the radius must be above zero; using 0.5 m");
  if (height >= 0.0f && std::isfinite(height))
    height_ = height;
  else
    LogError("capsule collider: the height must be 0 or more; using 2 m");
  if (bt::Finite(center)) center_ = center;
}

void CapsuleCollider::SetRadius(float radius) {
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    LogError("capsule collider on '" + sceneObject().name() + "': the radius must be above zero; kept the old one");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!(height >= 0.0f) || !std::isfinite(height)) {
    LogError("capsule collider on '" + sceneObject().name() + "': the height must be 0 or more; kept the old one");
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetAxis(Axis axis) {
  axis_ = axis;
  ShapeChanged();
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  if (!bt::Finite(center)) {
    LogError("capsule collider on '" + sceneObject().name() + "': the centre must be finite; kept the old one");
    return;
  }
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::Scaled(const glm::vec3& scale, float& radius, float& straight) const {
  const int a = static_cast<int>(axis_);
  const float along = scale[a];
  // The other two axes, wrapping round: Y (1) gives 2 and 0. The larger scale wins, which keeps
  // the cross-section round.
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  radius = radius_ * across;
  // The defaults at scale 1 leave 2 - 2 * 0.5 = 1 m straight; tripled across, 2 - 3 clamps to 0, a
  // ball.
  straight = std::max(height_ * along - 2.0f * radius, 0.0f);
}

Collider::ShapeSpec CapsuleCollider::ShapeAt(const glm::vec3& scale) const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Capsule;
  Scaled(scale, s.radius, s.straight);
  s.axis = static_cast<int>(axis_);
  return s;
}

Collider::MassShape CapsuleCollider::MassOf(const glm::vec3& scale) const {
  float r, L;
  Scaled(scale, r, L);
  const float pi = 3.14159265f;
  const float vc = pi * r * r * L, vs = 4.0f / 3.0f * pi * r * r * r;
  const float v = vc + vs;
  // Zero volume counts as all ball, which avoids dividing by zero.
  const float fc = v > 0.0f ? vc / v : 0.0f, fs = v > 0.0f ? vs / v : 1.0f;
  // A cylinder plus two half-balls moved out to its ends, per kilogram.
  const float axial = fc * (0.5f * r * r) + fs * (0.4f * r * r);
  // The last two terms shift the half-balls out by L / 2; with L = 0 both inertias become a ball's
  // 0.4 r * r.
  const float across = fc * (L * L / 12.0f + 0.25f * r * r) + fs * (0.4f * r * r + 0.25f * L * L + 0.375f * r * L);
  MassShape m;
  m.volume = v;
  m.centroid = center_ * scale;
  m.unitInertia = glm::vec3(across);
  m.unitInertia[static_cast<int>(axis_)] = axial;
  return m;
}

}  // namespace engine
