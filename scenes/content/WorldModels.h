#pragma once
// The world's shapes: terrain tiles, road segments, the garage, the two
// houses with their doors and fridge, food, fluid cans, trees, rocks, the
// barrier behind the player and the sign at the locked car.
//
// Ground is a tessellated mesh for drawing and a matching triangle mesh for
// the physics, in cells of 10 m or less: rays against one huge box land
// centimetres off, against triangles they are exact.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Palette.h"

namespace engine {
class CollisionMesh;
}

namespace scenes::content {

// A solid box of a static shape's collision, in the shape's frame.
struct BoxShape {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

// A static thing: what is drawn and the boxes it collides with.
struct StaticShape {
  Model model;
  std::vector<BoxShape> colliders;
};

// A piece of a tile's ground, drawn on its own so that what is behind the
// camera is left out and what is far away is drawn coarse: `far` has the
// pieces of `model` (not always all of them: a missing one draws nothing
// from afar), one point in kGroundFarStep inside and every point of the full
// grid along the chunk's edges, so chunks side by side meet without a crack
// whichever of the two each draws.
struct GroundChunk {
  Model model;
  Model far;
};

// Ground: drawn and collided with alike. Tiles and road segments are drawn
// by their chunks; their model is empty but for its bounds (all the chunks').
struct GroundShape {
  Model model;
  std::vector<GroundChunk> chunks;
  std::shared_ptr<const engine::CollisionMesh> collision;
};

// --- the endless road's geometry ------------------------------------------------------------

// A tile covers local x 0..kTileLength and local z kTileNearZ..kTileFarZ; the
// road runs along x at local z kRoadLocalZ. Tile k of the road stands at
// world x = -1000 k, y kTileY, z kTileZ, so the road lies on world z = 0.
inline constexpr float kTileLength = 1000.0f;
inline constexpr float kTileY = 14.7f;
inline constexpr float kTileZ = -435.0f;
inline constexpr float kRoadLocalZ = 435.0f;
inline constexpr float kTileHalfWidth = 260.0f;  // along z either side of the road
inline constexpr float kTileCell = 10.0f;
// Flat ground either side of the road's centre line, wide enough for every
// road segment's bends and for the houses beside it.
inline constexpr float kFlatCorridor = 45.0f;
// A tile's ground chunks: 200 x 130 m, 5 along the tile and 4 across it.
inline constexpr int kGroundChunkCellsX = 20;
inline constexpr int kGroundChunkCellsZ = 13;
// Far chunks keep one grid point in 2 each way inside (20 m cells), and are
// drawn once all of a chunk is this far from the camera: by then the day's
// thinnest fog leaves less than a tenth of the ground's own colour, so the
// coarser hills are not seen to change.
inline constexpr int kGroundFarStep = 2;
inline constexpr float kGroundFarDistance = 380.0f;  // m

// A road segment object stands this far along x from its tile's position (the
// road generator puts segment k at 117.3 - 1000 (k - 1), the tile at -1000 k),
// so its road runs over local x -kSegmentOffset .. -kSegmentOffset + 1000.
inline constexpr float kSegmentOffset = 1117.3f;
inline constexpr float kRoadHalfWidth = 4.0f;
inline constexpr float kShoulderWidth = 2.0f;
// The road's top stands this far above the flat ground under it.
inline constexpr float kRoadLift = 0.03f;
inline constexpr float kRoadCellLength = 5.0f;
// A road segment's chunks: 200 m of road each, so that the one behind the
// camera and those of the segment ahead cost nothing where they are out of
// view. From kGroundFarDistance on a chunk draws one cell in kRoadFarStep
// along (20 m cells: the bends' chords stray under 0.2 m from the curve, a
// third of a pixel there) and keeps the 2 m cells across, so the asphalt's
// edge stays a cell edge and the chunk's ends hold every point of the full
// grid.
inline constexpr int kRoadChunkCells = 40;
inline constexpr int kRoadFarStep = 4;

enum class TileKind { Start, Meadow, Hills, Fields };
enum class RoadKind { Straight, Bends };

// Ground height (local y) of a tile at local (x, z); 0 along the corridor.
float TileHeight(TileKind kind, float x, float z);
GroundShape BuildTile(TileKind kind, const Palette& palette);
// Centre line of a road segment as a z offset from world z 0, at segment-local x.
float RoadCentreOffset(RoadKind kind, float x);
GroundShape BuildRoadSegment(RoadKind kind, const Palette& palette);

// --- buildings and props -----------------------------------------------------------------

// A door leaf hinged at its own origin (the hinge's bottom), opening about y.
struct DoorPlacement {
  glm::vec3 hinge{0.0f};
  float yawDegrees = 0.0f;  // of the shut door
  Model leaf;
  glm::vec3 leafSize{1.0f};
  glm::vec3 anchor{0.0f};   // in the leaf's frame: where the handle is
};

// The garage on the start tile: an open-fronted shed, its front toward -z.
struct GarageShape {
  StaticShape shed;
  // The floor areas the two cars' loose parts are laid out in (x-z rectangles
  // in the garage's frame, min and max corners).
  glm::vec4 muscleArea{0.0f}, suvArea{0.0f};
  float floorY = 0.0f;
};
GarageShape BuildGarage(const Palette& palette);

enum class HouseKind { Cottage, Cabin };

// Houses from afar (see HouseShape::far): what stands inside is not seen
// through the windows and the door from this far, in metres.
inline constexpr float kHouseFarDistance = 150.0f;

struct HouseShape {
  StaticShape building;  // walls, roof, floor, furniture
  Model far;             // the building without its furniture, for the distance
  DoorPlacement frontDoor;
  DoorPlacement fridgeDoor;
  StaticShape fridgeBody;
  glm::vec3 fridgePosition{0.0f};
  std::vector<glm::vec3> foodPoints;  // on the table, the shelves and in the fridge
  std::vector<glm::vec3> canPoints;   // on the floor
};
HouseShape BuildHouse(HouseKind kind, const Palette& palette);

enum class FoodKind { Tin, Bread, Apple, Water };
Model BuildFood(FoodKind kind, const Palette& palette);

enum class CanKind { Petrol, Oil, Coolant };
Model BuildCan(CanKind kind, const Palette& palette);

StaticShape BuildTree(const Palette& palette, float height);
StaticShape BuildPine(const Palette& palette, float height);
StaticShape BuildRock(const Palette& palette, float size);
// The barrier across the corridor behind the player.
StaticShape BuildBarrier(const Palette& palette, float width);
// The sign standing at the locked second car.
StaticShape BuildLockSign(const Palette& palette);
// A steel shelf for the garage.
StaticShape BuildShelf(const Palette& palette);

}  // namespace scenes::content
