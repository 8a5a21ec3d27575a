#include "scenes/prefabs/WorldPrefabs.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/DoorHandle.h"
#include "game/world/HouseBuilding.h"
#include "game/world/TriggerGenerator.h"
#include "scenes/Layers.h"
#include "scenes/prefabs/LooseItems.h"
#include "scenes/prefabs/ModelInstance.h"

namespace scenes::prefabs {

glm::vec3 TilePosition(int k) {
  return {-content::kTileLength * static_cast<float>(k), content::kTileY, content::kTileZ};
}

glm::vec3 SegmentPosition(int k) {
  return {content::kSegmentOffset - content::kTileLength - content::kTileLength * static_cast<float>(k - 1),
          content::kTileY + content::kRoadLift, 0.0f};
}

engine::SceneObject& PlaceStatic(engine::Scene& s, std::string name, engine::SceneObject* parent,
                                 const content::StaticShape& shape, const glm::vec3& localPosition, float yawDegrees,
                                 const char* tag) {
  engine::SceneObject& o = ModelObject(s, std::move(name), parent, shape.model, localPosition);
  o.SetLayer(kDefaultLayer);
  o.transform().SetLocalRotation(content::Turn({0.0f, yawDegrees, 0.0f}));
  if (tag) o.SetTag(tag);
  for (const content::BoxShape& b : shape.colliders) o.AddComponent<engine::BoxCollider>(b.size, b.center);
  return o;
}

namespace {

float Hash(int a, int b) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 2246822519u + static_cast<std::uint32_t>(b) * 3266489917u;
  h = (h ^ (h >> 15)) * 668265263u;
  return static_cast<float>((h ^ (h >> 13)) & 0xffffffu) / static_cast<float>(0xffffff);
}

// House points: two each side of the road. A point's yaw tells the road
// generator which way to turn its house (below 170 degrees: one way).
struct PointSpot {
  float x;
  float side;  // -1 south of the road, +1 north
};
constexpr PointSpot kHousePoints[] = {{230.0f, 1.0f}, {420.0f, -1.0f}, {690.0f, 1.0f}, {860.0f, -1.0f}};
constexpr float kHousePointDistance = 30.0f;
constexpr float kHouseClearance = 16.0f;  // no tree this close to a house point

// Gives each renderer of a model (made by AttachModel, in piece order) the
// far model's piece of the same material as its stand-in from `distance`
// on; a piece the far model lacks draws nothing from there.
void SetFarModel(const std::vector<engine::MeshRenderer*>& renderers, const content::Model& model,
                 const content::Model& far, float distance) {
  for (std::size_t i = 0; i < renderers.size() && i < model.pieces.size(); ++i) {
    std::shared_ptr<engine::Mesh> stand = std::make_shared<engine::Mesh>();
    for (const content::Piece& p : far.pieces)
      if (p.material == model.pieces[i].material) stand = p.mesh;
    renderers[i]->SetFarMesh(std::move(stand), distance);
  }
}

// As SetFarModel, with the far model's plain pieces drawn in one go (see
// DrawMergedFromAfar) by the renderer whose piece has the material of the
// first of them; the others of them draw nothing from farther on by the
// merged box's reach, and their own pieces until then.
void MergeFarModel(const std::vector<engine::MeshRenderer*>& renderers, const content::Model& model,
                   const content::MergedPieces& merged, const content::Model& far, float distance) {
  if (merged.host < 0) return;
  const auto none = std::make_shared<engine::Mesh>();
  bool hosted = false;
  for (std::size_t i = 0; i < renderers.size() && i < model.pieces.size(); ++i)
    for (std::size_t k = 0; k < far.pieces.size() && k < merged.merged.size(); ++k) {
      if (!merged.merged[k] || far.pieces[k].material != model.pieces[i].material) continue;
      if (!hosted && k == static_cast<std::size_t>(merged.host)) {
        renderers[i]->SetFarMesh(merged.mesh, distance, {merged.material});
        hosted = true;
      } else {
        renderers[i]->SetFarMesh(none, distance + merged.reach);
      }
    }
}

// A ground chunk from kGroundFarDistance on: its far model's pieces (grass,
// dirt, rock) merged into one mesh (content::MergePieces: the same
// triangles, each piece's colour in its vertices) and drawn in one go by
// the chunk's first renderer, the others drawing nothing. Every piece
// chooses by the whole chunk's box, so that all of them switch together,
// once all of the chunk is that far, leaving no gap and drawing nothing
// twice. A chunk whose far model is of one kind of ground keeps it piece
// by piece.
void DrawChunkFromAfar(const std::vector<engine::MeshRenderer*>& renderers, const content::GroundChunk& chunk) {
  const content::MergedPieces far = content::MergePieces(chunk.far, 0.0f);
  if (far.host < 0 || renderers.empty()) {
    SetFarModel(renderers, chunk.model, chunk.far, content::kGroundFarDistance);
    return;
  }
  const auto none = std::make_shared<engine::Mesh>();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    renderers[i]->mesh()->SetBounds(chunk.model.bounds);
    if (i == 0)
      renderers[i]->SetFarMesh(far.mesh, content::kGroundFarDistance, {far.material});
    else
      renderers[i]->SetFarMesh(none, content::kGroundFarDistance);
  }
}

// The renderers AttachModel gave an object, in piece order: its own and
// then its children's, before anything else is put under it.
std::vector<engine::MeshRenderer*> ModelRenderers(engine::SceneObject& o) {
  std::vector<engine::MeshRenderer*> out;
  if (auto* r = o.GetComponent<engine::MeshRenderer>()) out.push_back(r);
  for (int i = 0; i < o.transform().childCount(); ++i)
    if (auto* r = o.transform().GetChild(i)->sceneObject().GetComponent<engine::MeshRenderer>()) out.push_back(r);
  return out;
}

bool NearHousePoint(float x, float z) {
  for (const PointSpot& p : kHousePoints)
    if (std::hypot(x - p.x, z - (content::kRoadLocalZ + p.side * kHousePointDistance)) < kHouseClearance) return true;
  return false;
}

}  // namespace

TileRig BuildTile(engine::Scene& s, std::string name, content::TileKind kind, const content::GroundShape& ground,
                  const content::Palette& palette, const glm::vec3& position) {
  TileRig rig;
  engine::SceneObject& tile = s.CreateObject(std::move(name));
  tile.transform().SetPosition(position);
  rig.tile = &tile;
  // The road generator reads the house points from the tile's first child.
  engine::SceneObject& points = s.CreateObject("HousePoints", &tile.transform());
  rig.housePoints = &points;
  if (kind != content::TileKind::Start) {
    for (const PointSpot& p : kHousePoints) {
      engine::SceneObject& pt = s.CreateObject("HousePoint", &points.transform());
      const float z = content::kRoadLocalZ + p.side * kHousePointDistance;
      pt.transform().SetLocalPosition({p.x, content::TileHeight(kind, p.x, z), z});
      pt.transform().SetLocalEulerAngles({0.0f, p.side > 0.0f ? 0.0f : 180.0f, 0.0f});
      rig.points.push_back(&pt.transform());
    }
  }

  engine::SceneObject& groundObj = ModelObject(s, "Ground", &tile, ground.model, glm::vec3(0.0f));
  groundObj.SetTag(kind == content::TileKind::Fields ? kDirtTag : kGrassTag);
  groundObj.AddComponent<engine::MeshCollider>(ground.collision);
  for (const content::GroundChunk& chunk : ground.chunks) {
    std::vector<engine::MeshRenderer*> renderers;
    ModelObject(s, "GroundChunk", &groundObj, chunk.model, glm::vec3(0.0f), &renderers);
    DrawChunkFromAfar(renderers, chunk);
  }

  // Trees and rocks away from the road and the house points, denser on the
  // hills; the same on every build.
  const int seed = static_cast<int>(kind) * 7919;
  const content::StaticShape tree = content::BuildTree(palette, 7.0f);
  const content::StaticShape pine = content::BuildPine(palette, 9.0f);
  const content::StaticShape rock = content::BuildRock(palette, 1.6f);
  const content::MergedPieces treeMerged = content::MergePieces(tree.model);
  const content::MergedPieces pineMerged = content::MergePieces(pine.model);
  const content::MergedPieces rockMerged = content::MergePieces(rock.model);
  const int count = kind == content::TileKind::Hills ? 70 : (kind == content::TileKind::Fields ? 25 : 45);
  for (int i = 0; i < count; ++i) {
    const float x = 20.0f + 960.0f * Hash(seed + i, 1);
    const float across = (content::kFlatCorridor + 8.0f) + 150.0f * Hash(seed + i, 2);
    const float z = content::kRoadLocalZ + (Hash(seed + i, 3) > 0.5f ? across : -across);
    if (NearHousePoint(x, z)) continue;
    const float pick = Hash(seed + i, 4);
    const content::StaticShape& shape =
        pick < 0.15f ? rock : ((kind == content::TileKind::Hills ? pick < 0.75f : pick < 0.35f) ? pine : tree);
    engine::SceneObject& o = PlaceStatic(s, &shape == &rock ? "Rock" : "Tree", &tile, shape,
                                         {x, content::TileHeight(kind, x, z) - 0.1f, z}, 360.0f * Hash(seed + i, 5),
                                         kWoodTag);
    const float scale = 0.75f + 0.5f * Hash(seed + i, 6);
    o.transform().SetLocalScale(glm::vec3(scale));
    DrawMergedFromAfar(ModelRenderers(o), &shape == &rock ? rockMerged : (&shape == &pine ? pineMerged : treeMerged));
  }
  return rig;
}

engine::SceneObject& BuildRoadSegment(engine::Scene& s, std::string name, const content::GroundShape& road,
                                      const glm::vec3& position) {
  engine::SceneObject& seg = ModelObject(s, std::move(name), nullptr, road.model, position);
  seg.SetTag(kRoadTag);
  seg.AddComponent<engine::MeshCollider>(road.collision);
  // Drawn by its chunks, each on a child of its own (the tag and the one
  // collider stay here, for the wheels and the rays).
  for (const content::GroundChunk& chunk : road.chunks) {
    std::vector<engine::MeshRenderer*> renderers;
    ModelObject(s, "RoadChunk", &seg, chunk.model, glm::vec3(0.0f), &renderers);
    SetFarModel(renderers, chunk.model, chunk.far, content::kGroundFarDistance);
  }
  return seg;
}

GarageRig BuildGarage(engine::Scene& s, engine::SceneObject& parent, const content::Palette& palette,
                      const glm::vec3& localPosition) {
  const content::GarageShape shape = content::BuildGarage(palette);
  GarageRig rig;
  rig.garage = &PlaceStatic(s, "Garage", &parent, shape.shed, localPosition, 0.0f, kConcreteTag);
  DrawMergedFromAfar(ModelRenderers(*rig.garage), content::MergePieces(shape.shed.model));
  const glm::vec3 origin = rig.garage->transform().position();
  rig.muscleArea = shape.muscleArea + glm::vec4(origin.x, origin.z, origin.x, origin.z);
  rig.suvArea = shape.suvArea + glm::vec4(origin.x, origin.z, origin.x, origin.z);
  rig.floorY = origin.y + shape.floorY;
  const content::StaticShape shelf = content::BuildShelf(palette);
  const content::MergedPieces shelfMerged = content::MergePieces(shelf.model);
  for (float x : {-6.0f, 6.0f})
    DrawMergedFromAfar(ModelRenderers(PlaceStatic(s, "Shelf", rig.garage, shelf, {x, 0.1f, 9.4f}, 0.0f, kConcreteTag)),
                       shelfMerged);
  return rig;
}

namespace {

DoorRig Door(engine::Scene& s, engine::SceneObject& house, const content::DoorPlacement& d, bool fridge) {
  DoorRig rig;
  rig.fridge = fridge;
  engine::SceneObject* parent = &house;
  if (fridge) {
    // A fridge door turns about its pivot's local z axis: the pivot sits in
    // a frame whose z axis points up, and the leaf turns back upright in it.
    engine::SceneObject& frame = s.CreateObject("FridgeHinge", &house.transform());
    frame.transform().SetLocalPosition(d.hinge);
    frame.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    parent = &frame;
  }
  engine::SceneObject& pivot = s.CreateObject(fridge ? "FridgeDoor" : "Door", &parent->transform());
  if (!fridge) pivot.transform().SetLocalPosition(d.hinge);
  pivot.transform().SetLocalEulerAngles({0.0f, d.yawDegrees, 0.0f});
  engine::SceneObject& leaf = ModelObject(s, "Leaf", &pivot, d.leaf, glm::vec3(0.0f));
  if (fridge) leaf.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  leaf.SetLayer(kDoorLayer);
  leaf.SetTag(kWoodTag);
  leaf.AddComponent<engine::BoxCollider>(d.leafSize, glm::vec3(0.5f * d.leafSize.x, 0.5f * d.leafSize.y, 0.0f));
  engine::SceneObject& anchor = s.CreateObject("Anchor", &leaf.transform());
  anchor.transform().SetLocalPosition(d.anchor);
  // The look-at ray finds the leaf; the pivot is what turns.
  auto& handle = leaf.AddComponent<Torvend::DoorHandle>();
  handle.doorParent = &pivot.transform();
  handle.offsetObj = &anchor.transform();
  handle.isRefrig = fridge;
  rig.handle = &handle;
  rig.pivot = &pivot;
  rig.leaf = &leaf;
  rig.anchor = &anchor.transform();
  return rig;
}

}  // namespace

HouseRig BuildHouse(engine::Scene& s, std::string name, content::HouseKind kind, const content::Palette& palette,
                    engine::SceneObject* parent) {
  const content::HouseShape shape = content::BuildHouse(kind, palette);
  HouseRig rig;
  engine::SceneObject& house = PlaceStatic(s, std::move(name), parent, shape.building, glm::vec3(0.0f), 0.0f, kWoodTag);
  rig.house = &house;
  const std::vector<engine::MeshRenderer*> walls = ModelRenderers(house);
  SetFarModel(walls, shape.building.model, shape.far, content::kHouseFarDistance);
  MergeFarModel(walls, shape.building.model, content::MergePieces(shape.far), shape.far, content::kHouseFarDistance);
  engine::SceneObject& fridge = PlaceStatic(s, "Fridge", &house, shape.fridgeBody, shape.fridgePosition, 0.0f, kConcreteTag);
  SetFarModel(ModelRenderers(fridge), shape.fridgeBody.model, {}, content::kHouseFarDistance);
  rig.frontDoor = Door(s, house, shape.frontDoor, false);
  rig.fridgeDoor = Door(s, house, shape.fridgeDoor, true);
  DrawMergedFromAfar(ModelRenderers(*rig.frontDoor.leaf), content::MergePieces(shape.frontDoor.leaf));
  SetFarModel(ModelRenderers(*rig.fridgeDoor.leaf), shape.fridgeDoor.leaf, {}, content::kHouseFarDistance);

  engine::SceneObject& foods = s.CreateObject("Food", &house.transform());
  const content::FoodKind kinds[] = {content::FoodKind::Tin, content::FoodKind::Bread, content::FoodKind::Apple,
                                     content::FoodKind::Water};
  for (std::size_t i = 0; i < shape.foodPoints.size(); ++i)
    rig.foods.push_back(&BuildFood(s, foods, kinds[i % 4], palette, shape.foodPoints[i]));

  // The cans that may lie in the house, each with its chance, and the
  // places they may lie; laid out by the road generator, off until then.
  engine::SceneObject& canPoints = s.CreateObject("CanPoints", &house.transform());
  for (const glm::vec3& p : shape.canPoints) {
    engine::SceneObject& pt = s.CreateObject("CanPoint", &canPoints.transform());
    pt.transform().SetLocalPosition(p);
    rig.canPoints.push_back(&pt.transform());
  }
  engine::SceneObject& cans = s.CreateObject("Cans", &house.transform());
  const content::CanKind canKinds[] = {content::CanKind::Petrol, content::CanKind::Oil, content::CanKind::Coolant};
  const float chances[] = {0.5f, 0.35f, 0.35f};
  for (int i = 0; i < 3; ++i) {
    LooseItemRig can = BuildCan(s, &cans, canKinds[i], Torvend::TypeCar::Muscle, palette, shape.canPoints[static_cast<std::size_t>(i)], 0.0f);
    can.object->SetActive(false);
    rig.cans.push_back(can.object);
    rig.canPercent.push_back(chances[i]);
  }
  auto& building = house.AddComponent<Torvend::HouseBuilding>();
  for (engine::SceneObject* f : rig.foods) building.initFood.emplace_back(f);
  building.initDoor = {rig.frontDoor.handle, rig.fridgeDoor.handle};
  for (engine::SceneObject* c : rig.cans) building.canister.emplace_back(c);
  for (engine::Transform* p : rig.canPoints) building.pointsCan.emplace_back(&p->sceneObject());
  building.canPercent = rig.canPercent;
  rig.building = &building;
  return rig;
}

engine::SceneObject& BuildRoadTrigger(engine::Scene& s, const glm::vec3& position) {
  engine::SceneObject& t = s.CreateObject("TriggerGenerator");
  t.SetLayer(kTriggerLayer);
  t.transform().SetPosition(position);
  auto& box = t.AddComponent<engine::BoxCollider>(glm::vec3(4.0f, 60.0f, 2.0f * content::kTileHalfWidth));
  box.SetTrigger(true);
  t.AddComponent<Torvend::TriggerGenerator>();
  return t;
}

engine::SceneObject& BuildRearBarrier(engine::Scene& s, const content::Palette& palette, const glm::vec3& position) {
  const content::StaticShape shape = content::BuildBarrier(palette, 2.0f * content::kTileHalfWidth);
  return PlaceStatic(s, "RearBarrier", nullptr, shape, position, 0.0f, kConcreteTag);
}

}  // namespace scenes::prefabs
