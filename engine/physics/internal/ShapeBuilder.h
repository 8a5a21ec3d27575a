#pragma once
// Bullet shapes from what the colliders describe (Collider::ShapeSpec), and
// the trees of collision meshes. Bullet's margins are settled here, once.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletObjects.h"

namespace engine::internal {

struct ShapeBuilder {
  // Gives `into` the shape that `spec` describes, dropping the one it had;
  // no shape when that description makes none. A shape of its own points back at
  // `owner`, so compound children can be told apart.
  static void Build(const Collider::ShapeSpec& spec, Collider& owner, BulletCollider& into);
  // The bounding-volume tree over a mesh's triangles, built once per mesh.
  static void BuildTree(CollisionMesh& mesh);
};

}  // namespace engine::internal
