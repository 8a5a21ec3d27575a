#include "vehicle/physics/RoadMaterialDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "vehicle/physics/RoadMaterialList.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Physics {

void RoadMaterialDetector::OnCreate() {
  _wheel = GetComponent<Physics::Wheel>();
  _materialList = sceneObject().scene().FindObjectOfType<RoadMaterialList>();
  if (Physics::Wheel* w = _wheel.get()) {
    _defaultMu = w->FrictionModel().Mu();
    _defaultRollingResistanceCoef = w->RollingResistanceCoef();
    _defaultGroundOffset = w->GroundOffset();
  }
}

void RoadMaterialDetector::OnPhysicsStep() {
  DetectMaterial();
  UpdateWheelVariables();
}

void RoadMaterialDetector::DetectMaterial() {
  _material = nullptr;
  const Physics::Wheel* w = _wheel.get();
  if (!w || !w->Grounded()) return;
  _material = GetMaterialByTag();
  // An untagged (or unmapped) surface counts as the default road.
  if (!_material) _material = GetDef();
}

void RoadMaterialDetector::UpdateWheelVariables() {
  Physics::Wheel* w = _wheel.get();
  if (!w) return;
  if (w->Grounded() && _material) {
    w->FrictionModel().SetMu(std::max(_defaultMu * _material->MuCoef(), 0.0f));
    // The surface's coefficient replaces the tyre's own; it does not scale it.
    w->SetRollingResistanceCoef(std::max(_material->RollingResistanceCoef(), 0.0f));
    // Bumps: smooth noise over the ground's x and z, centred on 0, so the
    // wheel rides over a surface that rises and falls by half the amplitude.
    const glm::vec3& c = w->ContactPosition();
    const float period = _material->BumpPeriod();
    w->SetGroundOffset((engine::PerlinNoise(c.x * period, c.z * period) - 0.5f) * _material->BumpAmplitude());
  } else {
    w->FrictionModel().SetMu(std::max(_defaultMu, 0.0f));
    w->SetRollingResistanceCoef(std::max(_defaultRollingResistanceCoef, 0.0f));
    w->SetGroundOffset(_defaultGroundOffset);
  }
}

const RoadMaterial* RoadMaterialDetector::GetMaterialByTag() const {
  const RoadMaterialList* list = _materialList.get();
  const Physics::Wheel* w = _wheel.get();
  if (!list || !w) return nullptr;
  return list->GetMaterialByTag(w->HitInfo().tag());
}

const RoadMaterial* RoadMaterialDetector::GetDef() const {
  const RoadMaterialList* list = _materialList.get();
  return list ? list->ReturnDef() : nullptr;
}

const RoadMaterial* RoadMaterialDetector::GetMaterialByTerrainTexture() const {
  // No terrain facility in the platform: a collider never carries texture
  // weights, so there is no terrain under any wheel.
  return nullptr;
}

int RoadMaterialDetector::DominantTerrainLayer(const glm::vec3& contact, const glm::vec3& terrainPosition,
                                               const glm::vec3& terrainSize, int width, int height, int layers,
                                               std::span<const float> weights) {
  if (layers <= 0 || width <= 0 || height <= 0 || terrainSize.x == 0.0f || terrainSize.z == 0.0f) return -1;
  const float fx = std::floor((contact.x - terrainPosition.x) / terrainSize.x * static_cast<float>(width));
  const float fz = std::floor((contact.z - terrainPosition.z) / terrainSize.z * static_cast<float>(height));
  if (!(fx >= 0.0f && fx < static_cast<float>(width) && fz >= 0.0f && fz < static_cast<float>(height))) return -1;
  const auto cell = (static_cast<std::size_t>(fz) * static_cast<std::size_t>(width) + static_cast<std::size_t>(fx)) *
                    static_cast<std::size_t>(layers);
  if (cell + static_cast<std::size_t>(layers) > weights.size()) return -1;
  int best = 0;
  for (int layer = 1; layer < layers; ++layer) {
    // Strictly greater: among equal weights the lower layer wins.
    if (weights[cell + static_cast<std::size_t>(layer)] > weights[cell + static_cast<std::size_t>(best)]) best = layer;
  }
  return best;
}

}  // namespace Pandrel::Vexa::Physics
