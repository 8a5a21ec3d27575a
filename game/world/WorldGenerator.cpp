/*
 * Keeps a road going by reusing a fixed set of scene objects. Init resets the counters, collects
 * the houses and lays the first tile; after that each SetNextTerrain call lays one tile with its
 * segment and houses and starts the delayed removals. The lists activeTerrains and activeRoads
 * record what is laid, oldest first, and one object may stand in a list twice. countTer gives the
 * positions and curTer picks the tile, so the two advance separately.
 */
#include "game/world/WorldGenerator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Instance.h"
#include "engine/core/Random.h"
#include "game/hooks/ControllerHook.h"
#include "game/world/HouseBuilding.h"
#include "game/world/ObjectController.h"

namespace Torvend {

using Slot = engine::InstanceSlot<WorldGenerator>;

namespace {

// Removes the oldest entry of a list of laid objects and switches its object
// off, unless the object has since been laid again further up the list.
void RemoveOldest(std::vector<engine::Ref<engine::SceneObject>>& list) {
  if (list.empty()) return;
  // A copy of the reference, because the erase below shifts the list and front() would then be
  // another entry.
  const engine::Ref<engine::SceneObject> oldest = list.front();
  list.erase(list.begin());
  engine::SceneObject* o = oldest.get();
  if (!o) return;
  // With three terrain entries the tiles go 1, 2, 1, so the third lay leaves the list as 1, 2, 1.
  // Removing the front leaves 2, 1, and tile 1 must stay on because it is now the newest.
  const bool stillLaid = std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
  if (!stillLaid) o->SetActive(false);
}

void MoveX(const engine::Ref<engine::SceneObject>& object, float x) {
  if (engine::SceneObject* o = object.get()) {
    glm::vec3 p = o->transform().position();
    p.x = x;
    o->transform().SetPosition(p);
  }
}

}  // namespace

// --- the one generator ----------------------------------------------------------------

WorldGenerator& WorldGenerator::Instance() { return Slot::GetOrCreate(kHolderName); }
WorldGenerator* WorldGenerator::Registered() { return Slot::Get(); }

void WorldGenerator::OnCreate() { Slot::RegisterOrDestroySelf(*this); }

std::optional<std::string> WorldGenerator::ValidationError() const {
  const std::string where = "WorldGenerator on '" + name() + "'";
  if (terrain.size() < 3)
    return where + ": " + std::to_string(terrain.size()) +
           " terrain tiles; it needs the start tile and at least two more to reuse";
  for (std::size_t i = 0; i < terrain.size(); ++i) {
    const engine::SceneObject* t = terrain[i].get();
    if (!t) return where + ": terrain element " + std::to_string(i) + " is missing";
    // The start tile is exempt from the house point check because SetNextTerrain never picks index
    // 0.
    if (i == 0) continue;
    if (t->transform().childCount() == 0 || t->transform().GetChild(0)->childCount() == 0)
      return where + ": terrain tile '" + t->name() + "' has no house points (the children of its first child)";
  }
  if (roadSegments.empty()) return where + ": no road segments";
  for (std::size_t i = 0; i < roadSegments.size(); ++i)
    if (!roadSegments[i]) return where + ": road segment " + std::to_string(i) + " is missing";
  if (!goNext) return where + ": no trigger volume (goNext)";
  if (!goBack) return where + ": no rear object (goBack)";
  // Written as a negated comparison so that a NaN width is refused as well.
  if (!(terrainWidth > 0.0f)) return where + ": terrainWidth must be above 0";
  return std::nullopt;
}

void WorldGenerator::Validate() const {
  if (std::optional<std::string> error = ValidationError()) throw std::invalid_argument(*error);
}

// --- laying the road ------------------------------------------------------------------

void WorldGenerator::Init() {
  // Index 0 is the start tile, so the rotation begins at 1.
  curTer = 1;
  countTer = 1;
  houses.clear();
  for (const int pool : {ObjectController::kHousePoolA, ObjectController::kHousePoolB})
    if (engine::SceneObject* house = ControllerHook::House(pool))
      if (HouseBuilding* building = house->GetComponent<HouseBuilding>()) houses.emplace_back(building);
  SetNextTerrain();
}

void WorldGenerator::SetNextTerrain() {
  // The number is held in k for the whole call, while countTer itself moves on only at the end,
  // since SpawnRoadSegment still reads it for this tile. The early returns below leave countTer as
  // it was, so the next call tries the same position again.
  const int k = countTer;
  const float w = terrainWidth;
  SetOffHouses();
  // Refused at build; at run time a road with no tile to reuse lays nothing.
  if (terrain.size() < 2) return;
  if (curTer < 1 || static_cast<std::size_t>(curTer) >= terrain.size()) curTer = 1;
  engine::SceneObject* tile = terrain[static_cast<std::size_t>(curTer)].get();
  if (!tile) return;

  activeTerrains.emplace_back(tile);
  tile->SetActive(true);
  points_.clear();
  if (tile->transform().childCount() > 0)
    for (engine::Transform* point : tile->transform().GetChild(0)->children()) {
      // InitHouses switches off the points it uses, so a tile coming round again needs them all
      // switched on first.
      point->sceneObject().SetActive(true);
      points_.push_back(point);
    }
  SpawnRoadSegment();
  MoveX(goNext, kTriggerLead - w * static_cast<float>(k));
  // The tile has to move before InitHouses runs, because houses are placed from the world
  // positions of its points. For the first tile at the default pitch of 1000 the tile goes to x =
  // -1000 and the trigger to -800.
  tile->transform().SetPosition({-w * static_cast<float>(k), kTileY, kTileZ});
  InitHouses(points_);

  curTer += 1;
  // With four terrain entries the index runs 1, 2, 3 and back to 1.
  if (static_cast<std::size_t>(curTer) > terrain.size() - 1) curTer = 1;

  if (k >= 2) {
    // At a pitch of 1000 this gives x = -500 for the second tile and -1500 for the third.
    MoveX(goBack, 0.5f * w - w * static_cast<float>(k - 1));
    // isFirstTer is set by the routine and not cleared in this code, so the start tile's removal
    // is not begun again.
    if (!isFirstTer)
      if (engine::SceneObject* start = terrain[0].get(); start && start->activeSelf()) StartRoutine(DestroyFirstCor());
    if (k >= 3 && !isStartCor) StartRoutine(DestroyOldCor());
  }
  countTer = k + 1;
}

void WorldGenerator::SpawnRoadSegment() {
  const int n = static_cast<int>(roadSegments.size());
  // Refused at build; at run time a road with no segments lays none.
  if (n == 0) return;
  int index = 0;
  if (n >= 2) {
    engine::Random& random = engine::Random::Global();
    index = random.Range(0, n);
    // lastRoadIndex starts at -1, so the first draw cannot count as a repeat. The cap bounds the
    // loop: with two segments, 21 equal draws in a row have a chance of about one in two million.
    // A lone segment skips the loop, as it could only repeat.
    for (int redraw = 0; redraw < kRoadRedraws && index == lastRoadIndex; ++redraw) index = random.Range(0, n);
  }
  lastRoadIndex = index;
  engine::SceneObject* segment = roadSegments[static_cast<std::size_t>(index)].get();
  if (!segment) return;
  glm::vec3 p = segment->transform().position();
  // countTer is still the number of the tile being laid: at a pitch of 1000 the first segment goes
  // to 117.3 and the second to -882.7.
  p.x = kSegmentOffset - terrainWidth * static_cast<float>(countTer - 1);
  segment->transform().SetPosition(p);
  segment->SetActive(true);
  // The same segment may be added while an older entry for it remains, which is the case
  // RemoveOldest checks for.
  activeRoads.emplace_back(segment);
}

// Takes one entry from each list, so a tile and the segment laid with it leave together.
void WorldGenerator::DestroyOldestSegment() {
  RemoveOldest(activeRoads);
  RemoveOldest(activeTerrains);
}

// --- houses ---------------------------------------------------------------------------

void WorldGenerator::InitHouses(const std::vector<engine::Transform*>& points) {
  // Refused at build; at run time a tile without points, or a road without
  // houses, gets none.
  if (points.empty() || houses.empty()) return;
  engine::Random& random = engine::Random::Global();
  // The upper bound is exclusive, so this is 1 or 2.
  const int tries = random.Range(1, 3);
  for (int i = 0; i < tries; ++i) {
    engine::Transform* point = points[static_cast<std::size_t>(random.Range(0, static_cast<int>(points.size())))];
    HouseBuilding* house = houses[static_cast<std::size_t>(random.Range(0, static_cast<int>(houses.size())))].get();
    // Ends the tries instead of drawing again, so a tile can end up with fewer houses than tries,
    // though the first try may also fail.
    if (!house || house->isInit || !point || !point->sceneObject().activeSelf()) break;
    house->sceneObject().SetActive(true);
    house->SetInit();
    const float pointYaw = point->eulerAngles().y;
    const int yaw = pointYaw < kHouseTurnYaw ? random.Range(kHouseYawALo, kHouseYawAEnd)
                                             : random.Range(kHouseYawBLo, kHouseYawBEnd);
    // offsetStart is added along the world axes; neither the point's yaw nor the house's turns it.
    house->transform().SetPositionAndRotation(point->position() + house->offsetStart,
                                              engine::QuatFromEuler({0.0f, static_cast<float>(yaw), 0.0f}));
    // Marks the point as used for a second try on this tile; SetNextTerrain switches it on again
    // when the tile is next laid.
    point->sceneObject().SetActive(false);
  }
}

void WorldGenerator::SetOffHouses() {
  for (const engine::Ref<HouseBuilding>& house : houses)
    if (HouseBuilding* h = house.get()) h->SetOff();
}

// --- timed removals -------------------------------------------------------------------

engine::Routine WorldGenerator::DestroyFirstCor() {
  // Set before the wait, so a tile laid during the delay does not start a second removal.
  isFirstTer = true;
  co_await engine::Seconds(kRemovalDelay);
  if (!terrain.empty())
    if (engine::SceneObject* start = terrain[0].get()) start->SetActive(false);
  if (engine::SceneObject* car = carAiGO.get()) car->SetActive(false);
}

engine::Routine WorldGenerator::DestroyOldCor() {
  // Stays true across the wait and is cleared only after the removal, which keeps SetNextTerrain
  // from starting an overlapping one.
  isStartCor = true;
  co_await engine::Seconds(kRemovalDelay);
  DestroyOldestSegment();
  isStartCor = false;
}

}  // namespace Torvend
