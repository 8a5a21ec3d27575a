#include "engine/physics/CollisionMesh.h"

#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPool.h"

namespace engine {

std::shared_ptr<const CollisionMesh> CollisionMesh::Make(std::vector<glm::vec3> vertices,
                                                         std::vector<std::uint32_t> indices) {
  if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) {
    LogError("collision mesh: needs vertices and a whole number of triangles (" + std::to_string(indices.size()) +
             " indices)");
    return nullptr;
  }
  if (indices.size() / 3 > 0x3FFFFFFFu) {
    LogError("collision mesh: too many triangles");
    return nullptr;
  }
  for (const glm::vec3& v : vertices)
    if (!bt::Finite(v)) {
      LogError("collision mesh: a vertex is not finite");
      return nullptr;
    }
  for (std::uint32_t i : indices)
    if (i >= vertices.size()) {
      LogError("collision mesh: index " + std::to_string(i) + " is past the " + std::to_string(vertices.size()) +
               " vertices");
      return nullptr;
    }
  return std::shared_ptr<const CollisionMesh>(new CollisionMesh(std::move(vertices), std::move(indices)));
}

CollisionMesh::CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are read as packed floats");
  BulletPool::Install();
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(indices_.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
  part.m_triangleIndexStride = static_cast<int>(3 * sizeof(std::uint32_t));
  part.m_numVertices = static_cast<int>(vertices_.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
  part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  array_ = std::make_unique<btTriangleIndexVertexArray>();
  array_->addIndexedMesh(part, PHY_INTEGER);
  shape_ = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true);
}

CollisionMesh::~CollisionMesh() = default;

}  // namespace engine
