#pragma once
// The swept cylinder a wheel can find the ground with. A ray sees the ground
// only straight below the axle and drops into every crack; a sphere is round
// across the tread too; the cylinder has the tyre's true width and profile,
// so kerbs and ridges lift the wheel the moment its edge touches them.
//
// The caster lives on a child object of the wheel ("CylinderCast"), one
// radius up the suspension axis, and turns with steer, toe and camber. The
// cylinder is a query-only convex shape: it is swept through the world by the
// cast and never placed in it, so nothing collides with it or reports
// touching it.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/QueryShape.h"
#include "engine/physics/RaycastHit.h"

namespace Pandrel::Vexa::Physics {

class CylinderCaster : public engine::Component {
 public:
  static constexpr float kDefaultRadius = 0.3f;
  static constexpr float kDefaultWidth = 0.2f;
  static constexpr int kDefaultResolution = 16;
  static constexpr float kMinRadius = 0.01f;
  static constexpr float kMinWidth = 0.01f;
  static constexpr int kMinResolution = 8;

  CylinderCaster() = default;
  // A copy builds its own shape from the copied sizes.
  CylinderCaster(const CylinderCaster& o);

  float Radius() const { return _radius; }
  void SetRadius(float metres);
  float Width() const { return _width; }
  void SetWidth(float metres);
  int Resolution() const { return _resolution; }
  void SetResolution(int sides);

  // Sweeps the cylinder from where it stands along direction up to distance;
  // the nearest hit on a layer in layerMask goes to hitInfo. False when
  // nothing was hit (hitInfo's distance is then the largest float).
  bool Cast(const glm::vec3& direction, engine::RaycastHit& hitInfo, float distance, std::int32_t layerMask,
            engine::TriggerPolicy triggers);

  // Replaces the cast shape with one built from a new GenerateMesh().
  void UpdateMesh();
  // The side of the cylinder about the local x axis (the axle): 2N vertices
  // on the two rims, 6N indices, no end caps (the hull closes the shape).
  std::shared_ptr<const engine::CollisionMesh> GenerateMesh() const;

  const std::shared_ptr<const engine::CollisionMesh>& Mesh() const { return _mesh; }
  // How many times the shape was built (a cast never rebuilds it).
  int MeshBuildCount() const { return _meshBuildCount; }

 private:
  float _radius = kDefaultRadius;
  float _width = kDefaultWidth;
  int _resolution = kDefaultResolution;
  std::shared_ptr<const engine::CollisionMesh> _mesh;
  engine::QueryShape _shape;
  int _meshBuildCount = 0;
};

}  // namespace Pandrel::Vexa::Physics
