#pragma once
// Finds the road material under its wheel every physics step and hands the
// wheel that material's grip, rolling resistance and bumps.
//
// The wheel's own values at the detector's creation are its defaults; from
// then on the detector owns the wheel's grip, rolling-resistance coefficient
// and ground offset, and puts the defaults back whenever the wheel is in the
// air or no material is found.

#include <span>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "vehicle/physics/RoadMaterial.h"

namespace Pandrel::Vexa::Physics {

class RoadMaterialList;
class Wheel;

class RoadMaterialDetector : public engine::Component {
 public:
  Physics::Wheel* Wheel() const { return _wheel.get(); }
  // The material under the wheel this physics step, or none (also once the
  // list that holds it is gone).
  const RoadMaterial* Material() const { return _materialList ? _material : nullptr; }

  // The two halves of the physics step.
  void DetectMaterial();
  void UpdateWheelVariables();

  // The list's material for the tag of the collider under the wheel; none
  // when the scene has no list.
  const RoadMaterial* GetMaterialByTag() const;
  // The list's default material, or none.
  const RoadMaterial* GetDef() const;
  // The material of the dominant terrain texture under the wheel. The
  // platform has no terrain texture weights yet, so this finds none; the cell
  // lookup itself is DominantTerrainLayer.
  const RoadMaterial* GetMaterialByTerrainTexture() const;

  // The layer with the greatest weight in the cell of a weight map (W x H
  // cells, `layers` weights per cell, row-major by z then x) under a contact
  // point, for a terrain at `terrainPosition` of `terrainSize`; the first
  // among equal weights. -1 outside the map or with no layers.
  static int DominantTerrainLayer(const glm::vec3& contact, const glm::vec3& terrainPosition,
                                  const glm::vec3& terrainSize, int width, int height, int layers,
                                  std::span<const float> weights);

  float DefaultMu() const { return _defaultMu; }
  float DefaultRollingResistanceCoef() const { return _defaultRollingResistanceCoef; }
  float DefaultGroundOffset() const { return _defaultGroundOffset; }

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  engine::Ref<Physics::Wheel> _wheel;
  engine::Ref<RoadMaterialList> _materialList;
  const RoadMaterial* _material = nullptr;
  float _defaultMu = 0.0f;
  float _defaultRollingResistanceCoef = 0.0f;
  float _defaultGroundOffset = 0.0f;
};

}  // namespace Pandrel::Vexa::Physics
