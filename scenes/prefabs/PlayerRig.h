#pragma once
// The walking player as the Game scene holds it:
//
//   Player            record, capsule, movement, walking-input bridge, sounds
//                     (tag "Player", player layer)
//     View            look, camera, field of view
//       Camera        view motion
//         Hands       the first-person hands ("Hands", "Run"), with the
//                     anchors a carried thing hangs under or glides to:
//                     PivotHand, PivotCan, PivotCar
//
// plus the scene's footstep surfaces and effect pools.

#include <glm/glm.hpp>

namespace engine {
class Animator;
class Camera;
class CharacterController;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace Staltor {
class Player;
class PlayerInput_PC;
class PlayerMovement;
class PlayerCamera;
class CameraPhysicsHandler;
}  // namespace Staltor

namespace scenes::content {
struct Palette;
struct Sounds;
}  // namespace scenes::content

namespace scenes::prefabs {

// The walking player's numbers.
struct PlayerTuning {
  float height = 1.8f;         // capsule, m
  float radius = 0.35f;
  float stepOffset = 0.3f;     // climbs kerbs and the garage floor
  float eyeHeight = 1.6f;
  float useSeconds = 0.5f;     // one refuel step per half second of holding use
  float runFOV = 100.0f;       // horizontal degrees while running
};
inline constexpr PlayerTuning kPlayerTuning{};

struct PlayerRigRefs {
  engine::SceneObject* root = nullptr;
  Staltor::Player* player = nullptr;
  engine::CharacterController* capsule = nullptr;
  Staltor::PlayerMovement* movement = nullptr;
  Staltor::PlayerInput_PC* input = nullptr;
  Staltor::PlayerCamera* view = nullptr;
  engine::Camera* camera = nullptr;
  Staltor::CameraPhysicsHandler* motion = nullptr;
  engine::Animator* hands = nullptr;
  engine::Transform* pivotHand = nullptr;
  engine::Transform* pivotCan = nullptr;
  engine::Transform* pivotCar = nullptr;
};

PlayerRigRefs BuildPlayerRig(engine::Scene& scene, const content::Palette& palette, const content::Sounds& sounds,
                             const glm::vec3& feet, float yawDegrees);

}  // namespace scenes::prefabs
