/*
 * Builds a convex cylinder from a radius, width and side count, and sweeps it through the physics
 * world. The setters only clamp and store sizes; Cast uses the shape from the last UpdateMesh, so
 * a size change takes effect only after that call. While no valid shape exists, Cast reports a
 * miss.
 */
#include "vehicle/physics/CylinderCaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace Pandrel::Vexa::Physics {

// The copy builds a mesh only if the source had one, and does so from the current sizes, so a size
// set since the source's last build already shows in the copy.
CylinderCaster::CylinderCaster(const CylinderCaster& o)
    : engine::Component(o), _radius(o._radius), _width(o._width), _resolution(o._resolution) {
  if (o._mesh) UpdateMesh();
}

void CylinderCaster::SetRadius(float metres) { _radius = std::max(metres, kMinRadius); }
void CylinderCaster::SetWidth(float metres) { _width = std::max(metres, kMinWidth); }
void CylinderCaster::SetResolution(int sides) { _resolution = std::max(sides, kMinResolution); }

bool CylinderCaster::Cast(const glm::vec3& direction, engine::RaycastHit& hitInfo, float distance,
                          std::int32_t layerMask, engine::TriggerPolicy triggers) {
  const engine::Transform& t = transform();
  // The world's sweep keeps the nearest hit on the mask (the first reported
  // among equals), which is all the wheel asks of it.
  if (_shape.valid() &&
      engine::PhysicsWorld::Get().ConvexSweep(_shape, t.position(), t.rotation(), direction, distance, hitInfo,
                                              static_cast<std::uint32_t>(layerMask), triggers))
    return true;
  // Overwrites whatever the caller passed in; the huge distance makes a miss lose any nearest-hit
  // comparison.
  hitInfo = engine::RaycastHit{};
  hitInfo.distance = std::numeric_limits<float>::max();
  return false;
}

void CylinderCaster::UpdateMesh() {
  _mesh = GenerateMesh();
  if (_mesh) _shape = engine::QueryShape::ConvexHull(_mesh->vertices());
  ++_meshBuildCount;
}

std::shared_ptr<const engine::CollisionMesh> CylinderCaster::GenerateMesh() const {
  const float r = _radius;
  const float w = _width;
  const int n = _resolution;
  std::vector<glm::vec3> vertices;
  vertices.reserve(static_cast<std::size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    const float theta = static_cast<float>(i) * 2.0f * engine::kPi / static_cast<float>(n);
    // Angle 0 is the bottom of the tyre, the point that meets the road.
    vertices.emplace_back(-w * 0.5f, r * std::sin(theta), -r * std::cos(theta));
    // Vertex 2i sits on the -x rim and 2i + 1 on the +x rim; the index loop relies on this
    // pairing.
    vertices.emplace_back(+w * 0.5f, r * std::sin(theta), -r * std::cos(theta));
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(static_cast<std::size_t>(6 * n));
  const std::uint32_t m = static_cast<std::uint32_t>(2 * n);
  for (int i = 0; i < n; ++i) {
    const std::uint32_t b = static_cast<std::uint32_t>(2 * i);
    // Two triangles per side. The modulo joins the last side to the first: with n = 8, b = 14
    // gives (14, 15, 0) and (15, 1, 0).
    indices.insert(indices.end(), {b, b + 1, (b + 2) % m, b + 1, (b + 3) % m, (b + 2) % m});
  }
  return engine::CollisionMesh::Make(std::move(vertices), std::move(indices));
}

}  // namespace Pandrel::Vexa::Physics
