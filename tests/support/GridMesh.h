#pragma once
// Flat test ground: a square grid of triangles in the plane y = 0 of its
// object, `size` metres across in cells of about `cell` metres. Ground is a
// mesh rather than a big box: Bullet's ray test against a convex shape
// kilometres wide lands centimetres off, against triangles it is exact. The
// cells stay small because a box sliding on triangles tens of metres long
// sinks into them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/CollisionMesh.h"

namespace testsupport {

inline std::shared_ptr<const engine::CollisionMesh> GridMesh(float size, float cell = 10.0f) {
  const int n = std::max(1, static_cast<int>(std::ceil(size / cell)));
  const float step = size / static_cast<float>(n);
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      vertices.emplace_back(-0.5f * size + step * static_cast<float>(x), 0.0f, -0.5f * size + step * static_cast<float>(z));
  const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
      indices.insert(indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    }
  return engine::CollisionMesh::Make(std::move(vertices), std::move(indices));
}

}  // namespace testsupport
