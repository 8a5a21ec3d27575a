#include "engine/physics/QueryShape.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPool.h"

namespace engine {

namespace {
// Bullet's GJK wants some margin; a millimetre keeps it happy and the hits true.
constexpr float kQueryMargin = 0.001f;

bool Positive(float v) { return v > 0.0f && std::isfinite(v); }
}  // namespace

QueryShape::QueryShape() = default;
QueryShape::QueryShape(std::unique_ptr<btConvexShape> shape) : shape_(std::move(shape)) {}
QueryShape::QueryShape(QueryShape&&) noexcept = default;
QueryShape& QueryShape::operator=(QueryShape&&) noexcept = default;
QueryShape::~QueryShape() = default;

QueryShape QueryShape::Sphere(float radius) {
  BulletPool::Install();
  if (!Positive(radius)) {
    LogError("query shape: a sphere needs a radius above zero");
    return {};
  }
  return QueryShape(std::make_unique<btSphereShape>(radius));
}

QueryShape QueryShape::Box(const glm::vec3& half) {
  BulletPool::Install();
  if (!Positive(half.x) || !Positive(half.y) || !Positive(half.z)) {
    LogError("query shape: a box needs every half extent above zero");
    return {};
  }
  auto box = std::make_unique<btBoxShape>(bt::V(half));
  box->setMargin(kQueryMargin);
  return QueryShape(std::move(box));
}

QueryShape QueryShape::Capsule(float radius, float height) {
  BulletPool::Install();
  if (!Positive(radius) || !(height >= 0.0f) || !std::isfinite(height)) {
    LogError("query shape: a capsule needs a radius above zero and a height of 0 or more");
    return {};
  }
  return QueryShape(std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f)));
}

QueryShape QueryShape::Cylinder(float radius, float width, int sides) {
  BulletPool::Install();
  if (!Positive(radius) || !Positive(width) || sides < 3) {
    LogError("query shape: a cylinder needs a radius and width above zero and at least three sides");
    return {};
  }
  auto hull = std::make_unique<btConvexHullShape>();
  for (int i = 0; i < sides; ++i) {
    const float a = 6.28318531f * static_cast<float>(i) / static_cast<float>(sides);
    const float y = radius * std::sin(a), z = -radius * std::cos(a);
    hull->addPoint(btVector3(-0.5f * width, y, z), false);
    hull->addPoint(btVector3(0.5f * width, y, z), false);
  }
  hull->recalcLocalAabb();
  hull->setMargin(kQueryMargin);
  return QueryShape(std::move(hull));
}

QueryShape QueryShape::ConvexHull(std::span<const glm::vec3> points) {
  BulletPool::Install();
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
    hull->addPoint(bt::V(p), false);
  }
  hull->recalcLocalAabb();
  hull->setMargin(kQueryMargin);
  return QueryShape(std::move(hull));
}

}  // namespace engine
