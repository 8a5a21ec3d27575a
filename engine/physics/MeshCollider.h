#pragma once
// A triangle-mesh collider over a shared CollisionMesh.
//
// A triangle mesh has no inside, so it cannot be part of a moving body's
// shape: on a body it stands on its own and follows its transform, and a
// dynamic body warns about it. Made convex (SetConvex), it is the hull of the
// mesh's vertices and behaves like a ConvexCollider.

#include <memory>

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex = false);

  const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

 protected:
  ShapeSpec ShapeAt(const glm::vec3& scale) const override;
  MassShape MassOf(const glm::vec3& scale) const override;
  bool IsConvex() const override { return convex_; }

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
};

}  // namespace engine
