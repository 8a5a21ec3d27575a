#pragma once
// Everything that makes driving look and sound like driving, added to the
// Game scene in one go while it is built: the skid-mark ring and the wheel
// effect templates of the road materials, each car's engine sound, exhaust
// flames and indicators and its wheels' effect managers, and the dashboard
// on the car canvas; then the game's references to them (the engine sounds
// to the engine bays, the gauges and the vehicle cameras to the game
// controller).
//
// The sounds, pictures and looks are made here, once per build.

#include "scenes/prefabs/CarEffects.h"
#include "scenes/prefabs/CarGauges.h"

namespace engine {
class Scene;
}

namespace Torvend {
class GameController;
}

namespace scenes::content {
struct Sprites;
}

namespace scenes::prefabs {

struct CanvasRefs;
struct CarRig;

struct DrivingKitRig {
  RoadEffectsRig road;
  CarEffectsRig muscle, suv;
  CarGaugesRig gauges;
};

// The scene's road-material list and its vehicle camera changer must already
// be built; `game` takes the references.
DrivingKitRig AddDrivingKit(engine::Scene& scene, const CarRig& muscle, const CarRig& suv, const CanvasRefs& canvases,
                            const content::Sprites& sprites, Torvend::GameController& game);

}  // namespace scenes::prefabs
