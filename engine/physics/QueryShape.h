#pragma once
// A convex shape that is only ever swept through the world by queries
// (PhysicsWorld::ConvexSweep), never placed in it.
//
// The shapes are general on purpose: a game that sweeps something of its own
// (a wheel, a blade) builds it as a hull of its corners.

#include <memory>
#include <span>

#include <glm/glm.hpp>

namespace engine {

namespace internal {
struct BulletQueryShape;
class QueryRunner;
}  // namespace internal

class QueryShape {
 public:
  // Each returns an empty shape, with a logged error, for sizes that are not
  // positive and finite.
  static QueryShape Sphere(float radius);
  static QueryShape Box(const glm::vec3& halfExtents);
  static QueryShape Capsule(float radius, float height);  // along y, ends included
  // The hull of at least four points, with no margin, so it touches where
  // its corners are.
  static QueryShape ConvexHull(std::span<const glm::vec3> points);

  QueryShape();
  QueryShape(QueryShape&&) noexcept;
  QueryShape& operator=(QueryShape&&) noexcept;
  ~QueryShape();

  bool valid() const { return bullet_ != nullptr; }

 private:
  friend class internal::QueryRunner;
  explicit QueryShape(std::unique_ptr<internal::BulletQueryShape> bullet);
  std::unique_ptr<internal::BulletQueryShape> bullet_;
};

}  // namespace engine
