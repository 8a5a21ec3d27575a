/*
 * Builds the convex shapes that queries sweep, checking sizes before any Bullet shape is made from
 * them. Each factory hands its shape to Wrap, and the resulting QueryShape is its sole owner; a
 * failed check logs an error and returns an empty QueryShape, which valid() reports as false.
 */
#include "engine/physics/QueryShape.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletObjects.h"
#include "engine/physics/internal/BulletPool.h"

namespace engine {

namespace {
// Bullet's GJK wants some margin; a millimetre keeps it happy and the hits true.
constexpr float kQueryMargin = 0.001f;

// False for NaN as well as for zero, negative and infinite values.
bool Positive(float v) { return v > 0.0f && std::isfinite(v); }

std::unique_ptr<internal::BulletQueryShape> Wrap(std::unique_ptr<btConvexShape> shape) {
  auto bullet = std::make_unique<internal::BulletQueryShape>();
  bullet->shape = std::move(shape);
  return bullet;
}

}  // namespace

// These are defined here because the header only declares BulletQueryShape, and unique_ptr needs
// the full type to destroy it. A moved-from shape is left empty.
QueryShape::QueryShape() = default;
QueryShape::QueryShape(std::unique_ptr<internal::BulletQueryShape> bullet) : bullet_(std::move(bullet)) {}
QueryShape::QueryShape(QueryShape&&) noexcept = default;
QueryShape& QueryShape::operator=(QueryShape&&) noexcept = default;
QueryShape::~QueryShape() = default;

QueryShape QueryShape::Sphere(float radius) {
  internal::BulletPool::Install();
  if (!Positive(radius)) {
    LogError("query shape: a sphere needs a radius above zero");
    return {};
  }
  return QueryShape(Wrap(std::make_unique<btSphereShape>(radius)));
}

QueryShape QueryShape::Box(const glm::vec3& half) {
  internal::BulletPool::Install();
  if (!Positive(half.x) || !Positive(half.y) || !Positive(half.z)) {
    LogError("query shape: a box needs every half extent above zero");
    return {};
  }
  auto box = std::make_unique<btBoxShape>(bt::V(half));
  // Bullet's box takes the margin out of its inner size, so the outer half extents stay as asked.
  box->setMargin(kQueryMargin);
  return QueryShape(Wrap(std::move(box)));
}

QueryShape QueryShape::Capsule(float radius, float height) {
  internal::BulletPool::Install();
  if (!Positive(radius) || !(height >= 0.0f) || !std::isfinite(height)) {
    LogError("query shape: a capsule needs a radius above zero and a height of 0 or more");
    return {};
  }
  // Bullet wants the length between the two cap centres, not the full height. Radius 0.5 and
  // height 2 give 1; height 0.6 would give -0.4, so it becomes 0 and the capsule is a sphere of
  // radius 0.5.
  return QueryShape(Wrap(std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f))));
}

QueryShape QueryShape::ConvexHull(std::span<const glm::vec3> points) {
  internal::BulletPool::Install();
  if (points.size() < 4) {
    LogError("query shape: a hull needs at least four points");
    return {};
  }
  auto hull = std::make_unique<btConvexHullShape>();
  for (const glm::vec3& p : points) {
    if (!bt::Finite(p)) {
      LogError("query shape: a hull point is not finite");
      return {};
    }
    // Passing false puts off the bounds, which are worked out once after the loop instead of for
    // every point.
    hull->addPoint(bt::V(p), false);
  }
  hull->recalcLocalAabb();
  hull->setMargin(kQueryMargin);
  return QueryShape(Wrap(std::move(hull)));
}

}  // namespace engine
