#pragma once
// A convex shape that is only ever swept through the world by queries
// (PhysicsWorld::ConvexSweep), never placed in it.

#include <memory>
#include <span>

#include <glm/glm.hpp>

class btConvexShape;

namespace engine {

class QueryShape {
 public:
  // Each returns an empty shape, with a logged error, for sizes that are not
  // positive and finite.
  static QueryShape Sphere(float radius);
  static QueryShape Box(const glm::vec3& halfExtents);
  static QueryShape Capsule(float radius, float height);  // along y, ends included
  // A wheel: the side of a cylinder about the local x axis, `sides` corners on
  // each rim at (±width/2, r·sin θ, -r·cos θ). No margin, so it touches where
  // its corners are.
  static QueryShape Cylinder(float radius, float width, int sides = 16);
  // The hull of at least four points, with no margin.
  static QueryShape ConvexHull(std::span<const glm::vec3> points);

  QueryShape();
  QueryShape(QueryShape&&) noexcept;
  QueryShape& operator=(QueryShape&&) noexcept;
  ~QueryShape();

  bool valid() const { return shape_ != nullptr; }
  const btConvexShape* shape() const { return shape_.get(); }

 private:
  explicit QueryShape(std::unique_ptr<btConvexShape> shape);
  std::unique_ptr<btConvexShape> shape_;
};

}  // namespace engine
