#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ConvexCollider.h"

namespace engine {

namespace {
bool Unit(const glm::vec3& s) { return std::abs(s.x - 1.0f) < 1e-6f && std::abs(s.y - 1.0f) < 1e-6f && std::abs(s.z - 1.0f) < 1e-6f; }
}  // namespace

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

btCollisionShape* MeshCollider::SharedShape(const glm::vec3& scale) const {
  builtWith_ = mesh_;  // the world may still hold the old shape until it rebuilds
  if (!mesh_ || convex_ || !Unit(scale)) return nullptr;
  return mesh_->shape();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
  if (!mesh_) return nullptr;
  if (convex_) return ConvexCollider::MakeHull(mesh_->vertices(), scale);
  return std::make_unique<btScaledBvhTriangleMeshShape>(mesh_->shape(), bt::V(scale));
}

Collider::MassShape MeshCollider::MassOf(const glm::vec3& scale) const {
  if (!mesh_) return {};
  return ConvexCollider::HullMass(mesh_->vertices(), scale);
}

}  // namespace engine
