#pragma once
// What the garage on the start tile holds besides its shed: two roll-up
// doors across its open front (both rolled up at the start, so the loose
// parts can be fetched), the props that tumble when the player bumps them and
// settle back (crates and cones on the apron) and a wall fan that spins.
//
// Each door is one object: its panel's collider on the door layer (the
// look-at ray names it "Door"), a clip player whose "OpenAnim" rolls the
// panel up under the front beam (it stays 2.3 m over the floor, low enough
// to reach up to from below) and whose "CloseAnim" rolls it down again.

#include <vector>

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine

namespace scenes::content {
struct Palette;
}

namespace Torvend {
class DoorHandle;
}

class RbSleep;
class RotateX;

namespace scenes::prefabs {

struct GarageRig;

// Seconds a garage door takes to roll up or down.
inline constexpr float kGarageDoorSeconds = 2.0f;
// The rolled-up panel: its bottom edge over the floor, and the share of its
// height it keeps (the rest is on the drum).
inline constexpr float kGarageDoorOpenHeight = 2.3f;
inline constexpr float kGarageDoorOpenScale = 0.45f;
// The wall fan's speed, degrees per second about its axle.
inline constexpr float kWallFanSpeed = 240.0f;

struct GarageKitRig {
  Torvend::DoorHandle* muscleDoor = nullptr;  // the first car's half
  Torvend::DoorHandle* suvDoor = nullptr;     // the second car's half
  std::vector<RbSleep*> props;
  RotateX* fan = nullptr;
};

GarageKitRig BuildGarageKit(engine::Scene& scene, const GarageRig& garage, const content::Palette& palette);

}  // namespace scenes::prefabs
