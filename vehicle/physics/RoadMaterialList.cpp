#include "vehicle/physics/RoadMaterialList.h"

namespace Pandrel::Vexa::Physics {

RoadMaterialList::RoadMaterialList(std::vector<RoadMaterial> materials,
                                   std::vector<Pandrel::Common::StringIntPair> tagPairs,
                                   std::vector<Pandrel::Common::IntIntPair> terrainLayerPairs)
    : _materials(std::move(materials)),
      _tagMaterialIndexPairs(std::move(tagPairs)),
      _terrainLayerMaterialIndexPairs(std::move(terrainLayerPairs)) {}

void RoadMaterialList::OnCreate() {
  const int count = static_cast<int>(_materials.size());
  _tagToMaterial.clear();
  for (const auto& pair : _tagMaterialIndexPairs) {
    // A later pair with the same tag replaces the earlier; an index outside
    // the list is a scene mistake and is skipped.
    if (pair.Int() >= 0 && pair.Int() < count) _tagToMaterial[pair.String()] = pair.Int();
  }
  _terrainLayerToMaterial.clear();
  for (const auto& pair : _terrainLayerMaterialIndexPairs) {
    if (pair.Int2() >= 0 && pair.Int2() < count)
      _terrainLayerToMaterial[pair.Int1()] = pair.Int2();
  }
}

const RoadMaterial* RoadMaterialList::GetMaterialByTag(const std::string& tag) const {
  auto it = _tagToMaterial.find(tag);
  return it == _tagToMaterial.end() ? nullptr : At(it->second);
}

const RoadMaterial* RoadMaterialList::GetMaterialByTerrainLayer(int terrainLayer) const {
  auto it = _terrainLayerToMaterial.find(terrainLayer);
  return it == _terrainLayerToMaterial.end() ? nullptr : At(it->second);
}

const RoadMaterial* RoadMaterialList::ReturnDef() const {
  // With fewer than two materials there is no default: the wheels then run
  // on their own values rather than read past the end of the list.
  return At(kDefaultMaterialIndex);
}

const RoadMaterial* RoadMaterialList::At(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _materials.size()) return nullptr;
  return &_materials[static_cast<std::size_t>(index)];
}

}  // namespace Pandrel::Vexa::Physics
