#pragma once
// Triangle data for mesh colliders, with the bounding-volume tree that rays
// and contacts walk. Built once and shared: every collider (and every copy of
// a pooled object) that uses the same terrain or house mesh points at one.
//
// Winding: the front of a triangle (a, b, c) is the side that (b - a) x (c - a)
// points to, which in our left-handed axes is the side from which the corners
// run clockwise. Rays hit both sides unless the world asks for front faces only.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

namespace internal {
struct BulletMesh;
struct ShapeBuilder;
}  // namespace internal

class CollisionMesh {
 public:
  // None, with a logged error, for an empty mesh, an index count that is not a
  // multiple of three, an index out of range or a vertex that is not finite.
  static std::shared_ptr<const CollisionMesh> Make(std::vector<glm::vec3> vertices,
                                                   std::vector<std::uint32_t> indices);
  ~CollisionMesh();
  CollisionMesh(const CollisionMesh&) = delete;
  CollisionMesh& operator=(const CollisionMesh&) = delete;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

 private:
  friend struct internal::ShapeBuilder;
  CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  std::unique_ptr<internal::BulletMesh> bullet_;  // the tree over the triangles above
};

}  // namespace engine
