/*
 * Presents a shared mesh to the world either as triangles or as the hull of its vertices,
 * depending on the convex flag. Replacing the mesh or flipping the flag announces a shape change.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/ConvexCollider.h"

namespace engine {

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex)
    : mesh_(std::move(mesh)), convex_(convex) {}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}

Collider::ShapeSpec MeshCollider::ShapeAt(const glm::vec3& scale) const {
  ShapeSpec s;
  // With no mesh the kind stays None, which means no shape.
  if (!mesh_) return s;
  s.scale = scale;
  if (convex_) {
    s.kind = ShapeSpec::Kind::Hull;
    s.points = &mesh_->vertices();
  } else {
    s.kind = ShapeSpec::Kind::Mesh;
    s.mesh = mesh_;  // the world keeps it while its shape reads the triangles
  }
  return s;
}

Collider::MassShape MeshCollider::MassOf(const glm::vec3& scale) const {
  if (!mesh_) return {};
  // Both modes use the vertices' bounding box, since loose triangles enclose no definite volume.
  return ConvexCollider::HullMass(mesh_->vertices(), scale);
}

}  // namespace engine
