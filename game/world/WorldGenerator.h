#pragma once
// The endless road: terrain tiles 1000 m long, each with a road segment,
// laid one after another toward -x as the player drives, with up to two
// houses beside each new tile. Nothing is made while playing: the tiles,
// segments and houses are scene objects switched on, moved ahead and
// switched off behind.
//
// With W the tile pitch (terrainWidth) and k the number of the tile being
// laid (1 at start), SetNextTerrain puts
//   the tile            at (-W k, 14.7, -435),
//   its road segment    at x = 117.3 - W (k - 1)   (y and z its own),
//   the trigger volume  at x = 200 - W k           (200 m short of the tile,
//                                                   so reaching it asks for
//                                                   the next one),
//   the rear object     at x = W/2 - W (k - 1)     (from the second tile on),
// and the houses at some of the tile's house points (the children of its
// first child). Tiles are taken from terrain[1..] in turn, wrapping to 1:
// terrain[0] is the start tile, laid once by the scene and switched off,
// with the computer-driven car at the start, 0.1 s after the second tile.
// From the third tile on every new tile starts the removal of the oldest
// segment and tile 0.1 s later, so two stay laid: the one the player is on
// and the one ahead. A tile asked for while that removal is pending (a
// second trigger entry within 0.1 s) is laid without starting another.
//
// Road segments are drawn at random, never the one laid just before when
// there are two or more (up to 20 redraws; the last is taken as it comes).
// An object still in use further up a list (a segment laid again) is not
// switched off when its old entry is removed.
//
// Houses: one or two tries a tile; each draws a point and one of the two
// houses, and stops the tries when that house is already laid out or that
// point is used. A house goes to its point plus its offset, turned about the
// vertical alone: a point whose yaw reads below 170 degrees turns it to a
// whole-degree yaw in -110..-61, any other to one in 61..110.
//
// Scene-set: terrain (at least three: the start tile and two to reuse),
// roadSegments (at least one), goNext (the trigger volume), goBack (the
// rear object), carAiGO, terrainWidth; every reused tile needs at least one
// house point. Validate() refuses a scene that breaks these; at run time
// the same gaps lay no tile, no segment or no house instead of reading past
// the lists.
//
// One generator per scene: Instance() makes one on an object named
// "WorldGenerator" when none exists; a second one destroys its own object.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Torvend {

class HouseBuilding;

class WorldGenerator : public engine::Component {
 public:
  // Tile pitch along x, m.
  static constexpr float kDefaultTerrainWidth = 1000.0f;
  // Where every tile stands across and above the road: its ground's origin,
  // so that the road lies on world z = 0 at the height of the start tile.
  static constexpr float kTileY = 14.7f;
  static constexpr float kTileZ = -435.0f;
  // A segment's origin stands this far along x from the near end of its
  // tile's span (the segment's road begins 117.3 m behind its origin).
  static constexpr float kSegmentOffset = 117.3f;
  // The trigger stands this far short of the newest tile's position, m.
  static constexpr float kTriggerLead = 200.0f;
  // Removals of the start tile and of the oldest tile wait this long, s.
  static constexpr float kRemovalDelay = 0.1f;
  // Redraws of a road segment that repeats the last one.
  static constexpr int kRoadRedraws = 20;
  // The houses' yaw turns one way for points whose yaw reads below this, deg.
  static constexpr float kHouseTurnYaw = 170.0f;
  // Whole-degree house yaws: lo up to but not including end.
  static constexpr int kHouseYawALo = -110, kHouseYawAEnd = -60;
  static constexpr int kHouseYawBLo = 61, kHouseYawBEnd = 111;
  static constexpr const char* kHolderName = "WorldGenerator";

  WorldGenerator() = default;
  WorldGenerator(const WorldGenerator&) = delete;
  WorldGenerator& operator=(const WorldGenerator&) = delete;

  std::vector<engine::Ref<engine::SceneObject>> terrain;
  std::vector<engine::Ref<HouseBuilding>> houses;
  float terrainWidth = kDefaultTerrainWidth;
  engine::Ref<engine::SceneObject> goNext;
  engine::Ref<engine::SceneObject> goBack;
  engine::Ref<engine::SceneObject> carAiGO;
  std::vector<engine::Ref<engine::SceneObject>> roadSegments;
  std::vector<engine::Ref<engine::SceneObject>> activeRoads;  // oldest first
  int lastRoadIndex = -1;
  std::vector<engine::Ref<engine::SceneObject>> activeTerrains;  // oldest first; never the start tile
  int curTer = 0;    // index in terrain of the next tile
  int countTer = 0;  // number of the next tile to lay, from 1
  bool isStartCor = false;  // a removal of the oldest segment is pending
  bool isFirstTer = false;  // the removal of the start tile has begun

  // The generator; made on a new object when there is none.
  static WorldGenerator& Instance();
  // The generator, or none; never makes one.
  static WorldGenerator* Registered();

  // The first problem with the scene's road (naming the list or tile); none
  // when usable. Validate() throws std::invalid_argument with that text.
  std::optional<std::string> ValidationError() const;
  void Validate() const;

  // Once, at game start, after the pools exist: takes the two houses and
  // lays the first tile.
  void Init();
  void SetNextTerrain();
  void SpawnRoadSegment();
  void GenerateNextSegment() { SpawnRoadSegment(); }
  void LoadTerrain() {}
  void DestroyOldestSegment();
  void InitHouses(const std::vector<engine::Transform*>& points);
  void SetOffHouses();

  engine::Routine DestroyFirstCor();
  engine::Routine DestroyOldCor();

 protected:
  void OnCreate() override;

 private:
  // The house points of the tile being laid, kept between tiles so that
  // laying one does not allocate once the list has grown.
  std::vector<engine::Transform*> points_;
};

}  // namespace Torvend
