#pragma once
// The endless road's pieces and the world's buildings as scene objects:
// terrain tiles (their first child holds the house points), road segments,
// the start tile with its own road and the garage, the two house templates,
// the road's trigger volume and the barrier behind the player.
//
// Surfaces carry the tags the wheels' road materials and the footsteps go by:
// "Road", "Grass", "Dirt", "Concrete", "Wood".

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scenes/content/WorldModels.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace Torvend {
class DoorHandle;
class HouseBuilding;
}  // namespace Torvend

namespace scenes::prefabs {

inline constexpr const char* kRoadTag = "Road";
inline constexpr const char* kGrassTag = "Grass";
inline constexpr const char* kDirtTag = "Dirt";
inline constexpr const char* kConcreteTag = "Concrete";
inline constexpr const char* kWoodTag = "Wood";

// World position of tile k of the road (k = 0 is the start tile) and of the
// road segment laid with it.
glm::vec3 TilePosition(int k);
glm::vec3 SegmentPosition(int k);

// A static thing: renderers and its box colliders, tagged.
engine::SceneObject& PlaceStatic(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                                 const content::StaticShape& shape, const glm::vec3& localPosition, float yawDegrees,
                                 const char* tag);

struct TileRig {
  engine::SceneObject* tile = nullptr;
  engine::SceneObject* housePoints = nullptr;  // the tile's first child
  std::vector<engine::Transform*> points;
};
// A terrain tile with its trees and rocks and, when it is not the start
// tile, four house points beside the road.
TileRig BuildTile(engine::Scene& scene, std::string name, content::TileKind kind, const content::GroundShape& ground,
                  const content::Palette& palette, const glm::vec3& position);

engine::SceneObject& BuildRoadSegment(engine::Scene& scene, std::string name, const content::GroundShape& road,
                                      const glm::vec3& position);

struct GarageRig {
  engine::SceneObject* garage = nullptr;
  glm::vec4 muscleArea{0.0f}, suvArea{0.0f};  // world x-z rectangles for the loose parts
  float floorY = 0.0f;                        // world height of the floor
};
GarageRig BuildGarage(engine::Scene& scene, engine::SceneObject& parent, const content::Palette& palette,
                      const glm::vec3& localPosition);

// A door on a pivot (the object that turns), with its leaf and anchor.
struct DoorRig {
  engine::SceneObject* pivot = nullptr;
  engine::SceneObject* leaf = nullptr;
  engine::Transform* anchor = nullptr;
  Torvend::DoorHandle* handle = nullptr;
  bool fridge = false;
};

struct HouseRig {
  engine::SceneObject* house = nullptr;
  DoorRig frontDoor, fridgeDoor;
  std::vector<engine::SceneObject*> foods;
  std::vector<engine::SceneObject*> cans;
  std::vector<engine::Transform*> canPoints;
  std::vector<float> canPercent;
  Torvend::HouseBuilding* building = nullptr;
};
HouseRig BuildHouse(engine::Scene& scene, std::string name, content::HouseKind kind, const content::Palette& palette,
                    engine::SceneObject* parent);

// The trigger volume that asks for the next tile, across the corridor.
engine::SceneObject& BuildRoadTrigger(engine::Scene& scene, const glm::vec3& position);
// The barrier that keeps the player from driving back.
engine::SceneObject& BuildRearBarrier(engine::Scene& scene, const content::Palette& palette, const glm::vec3& position);

}  // namespace scenes::prefabs
