#pragma once
// One car as the game controller holds it: its part slots (manager), its
// condition (stats), its physics root (car) and its driver input bridge
// (control), all set by the scene. Its loose items are the loose-item
// registry's list and parent of this car (CarPartsWorld::ItemsOf, ParentOf):
// the registry keeps both cars' items, as the save does.
//
// The controller holds one record per car in an array indexed by TypeCar, so
// every step written here serves both cars. Each step skips what the scene
// has not set.

#include "engine/core/Object.h"
#include "game/hooks/GameTypes.h"

namespace Pandrel::Vexa::Physics {
class CarController;
}
namespace Pandrel::Vexa::Drive {
class PlayerCarControl;
}

namespace Torvend {

class CarItem;
class CarManager;
class CarStats;

struct CarRecord {
  engine::Ref<CarManager> manager;
  engine::Ref<CarStats> stats;
  engine::Ref<Pandrel::Vexa::Physics::CarController> car;
  engine::Ref<Pandrel::Vexa::Drive::PlayerCarControl> control;

  // Whether the scene has set any of the four.
  bool AnySet() const;
  // At start, after the slots are prepared: the condition, then the slots,
  // each with the physics root (body kinematic, engine off, lights off).
  void Init();
  // The engine started as the player sits in: engine bay and sound on,
  // fluids burning, physics and driver input bridge on, the body dynamic.
  void StartEngine();
  // The engine stopped: bridge and physics off, engine bay and sound off,
  // fluids no longer burning. The body's kinematic flag is left alone.
  void StopEngine();
  // The layout and the restore: the item's slot shown or hidden, then the
  // wheel bricks.
  void SetStart(const CarItem& item, bool isActive);
};

}  // namespace Torvend
