#pragma once
// The "Game" scene, built in stages so that a background load can report its
// progress (one stage a frame):
//
//   1. the hub and the content: the game controller comes first, so that it
//      is created before anything that reports to it on creation (the
//      camera changer); materials, sounds, sprites, both cars' models, the
//      word table and the sound manager;
//   2. the world: the sky clock, road materials, the start tile with its own
//      road and the garage, three more tiles and three road segments of two
//      kinds (switched off: the road generator lays them), the road's trigger
//      and the barrier behind;
//   3. the cars: both cars parked on the garage apron, their loose parts and
//      cans laid out in the garage, the sign at the locked second car;
//   4. the house templates the road generator's pools copy, switched off;
//   5. the player at the garage, the vehicle cameras and the canvases;
//   6. the game's side: the display, the road generator and its pools, the
//      loose items' registry, the look-at rays, the crouch, the vitals, and
//      every reference of the game controller.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "scenes/content/WorldModels.h"

namespace scenes::game {

inline constexpr const char* kSceneName = "Game";

// Names of the scene's main objects, for code that finds them.
inline constexpr const char* kGameControllerName = "GameController";
inline constexpr const char* kMuscleCarName = "MuscleCar";
inline constexpr const char* kSuvCarName = "SUVCar";
inline constexpr const char* kPlayerName = "Player";
inline constexpr const char* kStartTileName = "Tile0";
inline constexpr const char* kGarageName = "Garage";
inline constexpr const char* kMuscleItemsName = "MuscleItems";
inline constexpr const char* kSuvItemsName = "SuvItems";
inline constexpr const char* kCarBlockName = "CarBlock";
inline constexpr const char* kCarCameraName = "CarCamera";
inline constexpr const char* kVehicleCameraName = "VehicleCamera";
inline constexpr const char* kSkyName = "Sky";
inline constexpr const char* kRoadTriggerName = "TriggerGenerator";
inline constexpr const char* kRearBarrierName = "RearBarrier";

// Where things stand at the start (world coordinates, the road on z = 0 and
// the start tile's ground at y = 14.7).
struct StartLayout {
  glm::vec3 garage{600.0f, 14.7f, 17.0f};       // the garage's open front, on the ground
  glm::vec3 muscleCar{601.0f, 14.74f, 9.0f};    // on the apron, facing down the road (-x)
  glm::vec3 suvCar{601.0f, 14.74f, 14.0f};
  float carYaw = -90.0f;
  glm::vec3 playerFeet{612.0f, 14.76f, 4.5f};  // on the road's edge, looking at both cars and down the road
  float playerYaw = -75.0f;
  float skyHour = 10.0f;
};
inline constexpr StartLayout kStartLayout{};

// Number of terrain tiles besides the start tile, and of road segments.
inline constexpr int kTileCount = 3;
inline constexpr int kRoadSegmentCount = 3;
// Road0 to Road2: two straight, one with bends.
inline constexpr content::RoadKind kRoadSegmentKinds[kRoadSegmentCount] = {
    content::RoadKind::Straight, content::RoadKind::Bends, content::RoadKind::Straight};

// The stages, in order.
std::vector<engine::SceneStage> GameSceneStages();

}  // namespace scenes::game
