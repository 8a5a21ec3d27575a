#pragma once
// The walking player's carried equipment as the Game scene moves it: the
// hands and the anchors a carried thing hangs under swing with the player's
// steps, looks and jumps, on a pivot under the view:
//
//   Camera              view motion
//     Equipment         equipment motion (its own pose reset at start)
//       EquipmentPivot  what its springs move
//         Hands, PivotHand, PivotCan, PivotCar
//
// The equipment keeps its rest pose (the pivot's springs rest at zero), so
// the hands and anchors sit where the player rig put them.

#include <memory>

namespace engine {
class Scene;
}

namespace Staltor::Equipment {
struct EquipmentPhysicsInfo;
class EquipmentPhysicsHandler;
}  // namespace Staltor::Equipment

namespace scenes::prefabs {

struct PlayerRigRefs;

// The tuning: a light walking bob and sway, a dip on jumps and footsteps,
// a steadier hold while aiming.
std::shared_ptr<Staltor::Equipment::EquipmentPhysicsInfo> EquipmentMotionTuning();

// Puts the hands and anchors of a built player rig on the equipment pivot.
Staltor::Equipment::EquipmentPhysicsHandler& AddEquipmentMotion(engine::Scene& scene, const PlayerRigRefs& rig);

}  // namespace scenes::prefabs
