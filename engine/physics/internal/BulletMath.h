/*
 * Converts vectors, rotations and poses between glm and Bullet, and tests values for NaN and
 * infinity. The argument's type picks the direction, so V and Q serve both ways.
 */
#pragma once
// Conversions between glm and Bullet, and finiteness checks, for the physics
// service's own sources.

#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::bt {

inline btVector3 V(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes w last and glm's takes it first, as in the overload below; a mixed-up
// order would still compile but give another rotation.
inline btQuaternion Q(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat Q(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform T(const glm::vec3& p, const glm::quat& q) { return btTransform(Q(q), V(p)); }

inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

inline glm::vec3 Abs(const glm::vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

}  // namespace engine::bt
