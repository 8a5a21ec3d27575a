/*
 * Checks triangle data at creation and turns it into a shared, read-only mesh. Make takes both
 * arrays by value, rejects bad input with a logged error, and moves the accepted arrays into the
 * private constructor, which builds the tree over them.
 */
#include "engine/physics/CollisionMesh.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace engine {

std::shared_ptr<const CollisionMesh> CollisionMesh::Make(std::vector<glm::vec3> vertices,
                                                         std::vector<std::uint32_t> indices) {
  if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) {
    LogError("collision mesh: needs vertices and a whole number of triangles (" + std::to_string(indices.size()) +
             " indices)");
    return nullptr;
  }
  // The cap of 1,073,741,823 triangles keeps triangleCount() within an int.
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
  // Uses plain new because std::make_shared cannot reach the private constructor.
  return std::shared_ptr<const CollisionMesh>(new CollisionMesh(std::move(vertices), std::move(indices)));
}

CollisionMesh::CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  // Runs once both arrays sit in their members, so the builder sees the mesh's own storage and not
  // the emptied parameters.
  internal::ShapeBuilder::BuildTree(*this);
}

CollisionMesh::~CollisionMesh() = default;

}  // namespace engine
