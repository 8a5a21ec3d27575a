#include "scenes/prefabs/EquipmentRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "player/equipment/EquipmentPhysicsHandler.h"
#include "player/equipment/EquipmentPhysicsInfo.h"
#include "player/view/CameraPhysicsHandler.h"
#include "scenes/Layers.h"
#include "scenes/prefabs/PlayerRig.h"

namespace scenes::prefabs {

using Staltor::SpringForce;
using Staltor::SpringSettings;
using Staltor::Equipment::EquipmentMotionState;
using Staltor::Equipment::EquipmentPhysicsHandler;
using Staltor::Equipment::EquipmentPhysicsInfo;

std::shared_ptr<EquipmentPhysicsInfo> EquipmentMotionTuning() {
  auto info = std::make_shared<EquipmentPhysicsInfo>();
  // The hands trail a look and lean out of a turn a little; strafing rolls
  // them; a fall lifts them.
  info->Sway.LookPositionSway = {0.1f, 0.1f, 0.0f};
  info->Sway.LookRotationSway = {0.6f, 0.6f, 0.3f};
  info->Sway.StrafePositionSway = {0.5f, 0.3f, 0.0f};
  info->Sway.StrafeRotationSway = {0.5f, 0.5f, 1.0f};
  info->Sway.FallSway = {0.5f, 0.0f, 0.0f};
  // A jump dips them, then they catch up.
  info->Jump.PositionForce = SpringForce({0.0f, -2.0f, 0.0f}, 4);
  info->Jump.RotationForce = SpringForce({4.0f, 0.0f, 0.0f}, 4);
  info->WalkStepForce.PositionForce = SpringForce({0.0f, -30.0f, 0.0f}, 3);
  info->WalkStepForce.RotationForce = SpringForce({5.0f, 0.0f, 0.0f}, 3);
  // Standing: no bob, a slow breath of noise.
  EquipmentMotionState& idle = info->IdleState;
  idle.Bob.Enabled = false;
  idle.Noise.NoiseSpeed = 0.5f;
  idle.Noise.PosNoiseAmplitude = {0.2f, 0.2f, 0.0f};
  idle.Noise.RotNoiseAmplitude = {0.05f, 0.05f, 0.0f};
  // Walking: the bob (about 5 mm to the side and 7 mm down, half a degree
  // of turn), on a little quicker springs.
  EquipmentMotionState& walk = info->WalkState;
  walk.SpringSettings = {{glm::vec3(0.12f), glm::vec3(0.3f)}, {glm::vec3(0.12f), glm::vec3(0.3f)}};
  walk.Bob.PositionAmplitude = {60.0f, 90.0f, 0.0f};
  walk.Bob.RotationAmplitude = {60.0f, 80.0f, 40.0f};
  walk.Noise.Enabled = false;
  walk.EnterForce = SpringForce({1.0f, 0.0f, 0.0f}, 3);
  // Aiming: stiffer and steadier.
  EquipmentMotionState& aim = info->AimState;
  aim.SpringSettings = {{glm::vec3(0.2f), glm::vec3(0.45f)}, {glm::vec3(0.2f), glm::vec3(0.45f)}};
  aim.Bob.PositionAmplitude = {15.0f, 20.0f, 0.0f};
  aim.Bob.RotationAmplitude = {15.0f, 15.0f, 0.0f};
  aim.Noise.Enabled = false;
  return info;
}

EquipmentPhysicsHandler& AddEquipmentMotion(engine::Scene& s, const PlayerRigRefs& rig) {
  engine::Transform& camera = rig.motion->transform();
  engine::SceneObject& holder = s.CreateObject("Equipment", &camera);
  holder.SetLayer(kPlayerLayer);
  engine::SceneObject& pivot = s.CreateObject("EquipmentPivot", &holder.transform());
  pivot.SetLayer(kPlayerLayer);
  // They keep their poses: the pivot rests where the camera is.
  engine::Transform* carried[] = {rig.hands ? &rig.hands->transform() : nullptr, rig.pivotHand, rig.pivotCan,
                                  rig.pivotCar};
  for (engine::Transform* t : carried)
    if (t) t->SetParent(&pivot.transform(), false);
  auto& handler = holder.AddComponent<EquipmentPhysicsHandler>();
  handler.SetPivot(&pivot.transform());
  handler.SetPhysics(EquipmentMotionTuning());
  return handler;
}

}  // namespace scenes::prefabs
