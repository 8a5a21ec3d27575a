#include "engine/physics/internal/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletPool.h"

namespace engine::internal {

namespace {

// Bullet's collision margin for hulls; the hull is shrunk by it so that the
// margin gives the size back.
constexpr float kHullMargin = 0.02f;
// Bullet keeps a box's margin inside the box; a thin box needs a thinner one.
constexpr float kBoxMargin = 0.04f;

bool Unit(const glm::vec3& s) {
  return std::abs(s.x - 1.0f) < 1e-6f && std::abs(s.y - 1.0f) < 1e-6f && std::abs(s.z - 1.0f) < 1e-6f;
}

std::unique_ptr<btCollisionShape> Box(const glm::vec3& half) {
  if (!(half.x > 0 && half.y > 0 && half.z > 0)) return nullptr;
  auto box = std::make_unique<btBoxShape>(bt::V(half));
  box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float straight, int axis) {
  if (!(radius > 0.0f)) return nullptr;
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 1: return std::make_unique<btCapsuleShape>(radius, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default: return nullptr;
  }
}

// The hull of the points at `scale`, shrunk by the margin so that its surface
// (margin included) lies where the points are; none when the points enclose
// nothing.
std::unique_ptr<btCollisionShape> Hull(const std::vector<glm::vec3>& points, const glm::vec3& scale) {
  if (points.size() < 4) return nullptr;
  std::vector<glm::vec3> scaled(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) scaled[i] = points[i] * scale;
  btConvexHullComputer hull;
  const btScalar shrunk = hull.compute(&scaled[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(scaled.size()),
                                       kHullMargin, 0.25f);
  if (shrunk < 0 || hull.vertices.size() < 4) return nullptr;
  auto shape = std::make_unique<btConvexHullShape>();
  for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
  shape->recalcLocalAabb();
  shape->setMargin(std::max(shrunk, btScalar(0.001)));
  return shape;
}

}  // namespace

void ShapeBuilder::Build(const Collider::ShapeSpec& spec, Collider& owner, BulletCollider& into) {
  using Kind = Collider::ShapeSpec::Kind;
  into.ownShape.reset();
  into.shape = nullptr;
  switch (spec.kind) {
    case Kind::None: break;
    case Kind::Box: into.ownShape = Box(spec.halfExtents); break;
    case Kind::Sphere:
      if (spec.radius > 0.0f) into.ownShape = std::make_unique<btSphereShape>(spec.radius);
      break;
    case Kind::Capsule: into.ownShape = Capsule(spec.radius, spec.straight, spec.axis); break;
    case Kind::Hull:
      if (spec.points) into.ownShape = Hull(*spec.points, spec.scale);
      break;
    case Kind::Mesh:
      if (!spec.mesh) break;
      // At scale one every collider on the mesh shares its tree.
      if (Unit(spec.scale))
        into.shape = spec.mesh->bullet_->tree.get();
      else
        into.ownShape = std::make_unique<btScaledBvhTriangleMeshShape>(spec.mesh->bullet_->tree.get(), bt::V(spec.scale));
      break;
  }
  if (into.ownShape) {
    into.shape = into.ownShape.get();
    into.shape->setUserPointer(&owner);
  }
  into.mesh = spec.kind == Kind::Mesh ? spec.mesh : nullptr;  // the old mesh may go now
}

void ShapeBuilder::BuildTree(CollisionMesh& mesh) {
  static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are read as packed floats");
  BulletPool::Install();
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh.indices_.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices_.data());
  part.m_triangleIndexStride = static_cast<int>(3 * sizeof(std::uint32_t));
  part.m_numVertices = static_cast<int>(mesh.vertices_.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices_.data());
  part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  mesh.bullet_ = std::make_unique<BulletMesh>();
  mesh.bullet_->array = std::make_unique<btTriangleIndexVertexArray>();
  mesh.bullet_->array->addIndexedMesh(part, PHY_INTEGER);
  mesh.bullet_->tree = std::make_unique<btBvhTriangleMeshShape>(mesh.bullet_->array.get(), true);
}

}  // namespace engine::internal
