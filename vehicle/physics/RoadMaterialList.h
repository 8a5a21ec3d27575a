#pragma once
// The scene's table of road materials and of what maps to them: collider
// tags and terrain texture layers. The lookups are built once, when the list
// is created, so the physics step only ever does a hash lookup.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "vehicle/common/IntIntPair.h"
#include "vehicle/common/StringIntPair.h"
#include "vehicle/physics/RoadMaterial.h"

namespace Pandrel::Vexa::Physics {

class RoadMaterialList : public engine::Component {
 public:
  // Entry 1 (the second) is the default material.
  static constexpr int kDefaultMaterialIndex = 1;

  RoadMaterialList() = default;
  RoadMaterialList(std::vector<RoadMaterial> materials, std::vector<Pandrel::Common::StringIntPair> tagPairs,
                   std::vector<Pandrel::Common::IntIntPair> terrainLayerPairs = {});

  // Scene set-up; seen only if set before the list is created.
  void SetMaterials(std::vector<RoadMaterial> materials) { _materials = std::move(materials); }
  void SetTagMaterialIndexPairs(std::vector<Pandrel::Common::StringIntPair> p) { _tagMaterialIndexPairs = std::move(p); }
  void SetTerrainLayerMaterialIndexPairs(std::vector<Pandrel::Common::IntIntPair> p) {
    _terrainLayerMaterialIndexPairs = std::move(p);
  }
  const std::vector<RoadMaterial>& Materials() const { return _materials; }

  // Exact, case-sensitive tag match, or none.
  const RoadMaterial* GetMaterialByTag(const std::string& tag) const;
  const RoadMaterial* GetMaterialByTerrainLayer(int terrainLayer) const;
  // The default material, or none when the list has fewer than two entries.
  const RoadMaterial* ReturnDef() const;

 protected:
  void OnCreate() override;

 private:
  std::vector<RoadMaterial> _materials;
  std::vector<Pandrel::Common::StringIntPair> _tagMaterialIndexPairs;
  std::vector<Pandrel::Common::IntIntPair> _terrainLayerMaterialIndexPairs;
  // Indices into _materials rather than pointers, so that materials replaced
  // after creation can never leave a lookup dangling.
  std::unordered_map<std::string, int> _tagToMaterial;
  std::unordered_map<int, int> _terrainLayerToMaterial;

  const RoadMaterial* At(int index) const;
};

}  // namespace Pandrel::Vexa::Physics
