#pragma once
// One car as the Game scene holds it:
//
//   <Name>Car            rigid body, car controller, slope hold, drag; car
//                        manager, opening records, condition (layer: car body)
//     Body               the body's colliders, tagged "Player" so that the
//                        road's trigger sees the driven car
//     Shell              what never comes off
//     Parts/<part>       the 32 slots, each with its model, a trigger on the
//                        slot layer and an "Anchor" child
//     Wheel FL/FR/RL/RR  the wheels' physics (anchors at the suspension tops)
//     Dashboard          needles and the handbrake lamp
//     SteeringWheel, CameraAnchor, ExitPoint, Fan, LampCovers, HeadLights
//     Fillers/<kind>     a solid box on the filler layer with its cap
//     Bricks/<wheel>     shown under a hub whose wheel is off
//
// Parked (the scene's way) means the car controller is off and the body
// kinematic: the game switches both when the player gets in.

#include <array>

#include <glm/glm.hpp>

#include "game/hooks/GameTypes.h"
#include "scenes/content/CarModels.h"
#include "scenes/prefabs/CarTuning.h"

namespace engine {
class Animator;
class Scene;
class SceneObject;
class RigidBody;
class Transform;
class MeshRenderer;
}  // namespace engine

namespace Pandrel::Vexa::Physics {
class CarController;
class Wheel;
}  // namespace Pandrel::Vexa::Physics

namespace Torvend {
class CarManager;
class CarPart;
class CarStats;
class CarWheel;
class EngineManager;
class InteractItem;
class LightsManager;
}  // namespace Torvend

namespace scenes::prefabs {

struct CarPlacement {
  glm::vec3 position{0.0f};  // of the car's frame: on the ground
  float yawDegrees = 0.0f;
  bool parked = true;
};

struct CarRig {
  engine::SceneObject* root = nullptr;
  engine::RigidBody* body = nullptr;
  Pandrel::Vexa::Physics::CarController* controller = nullptr;
  std::array<Pandrel::Vexa::Physics::Wheel*, 4> wheels{};  // front left, front right, rear left, rear right
  std::array<engine::SceneObject*, 32> slots{};            // by CarParts
  std::array<engine::Transform*, 32> anchors{};
  engine::Transform* exitPoint = nullptr;
  engine::Transform* cameraAnchor = nullptr;
  engine::Transform* steeringWheel = nullptr;
  engine::Transform* fan = nullptr;
  engine::Transform* lampCovers = nullptr;
  std::array<engine::SceneObject*, 2> headLights{};
  engine::SceneObject* rpmNeedle = nullptr;
  engine::SceneObject* speedNeedle = nullptr;
  engine::SceneObject* heatNeedle = nullptr;
  engine::SceneObject* fuelNeedle = nullptr;
  engine::SceneObject* oilNeedle = nullptr;
  engine::SceneObject* handbrakeLamp = nullptr;
  // Fuel, oil, coolant: the filler objects and their caps' animators.
  std::array<engine::SceneObject*, 3> fillers{};
  std::array<engine::Animator*, 3> caps{};
  std::array<engine::SceneObject*, 4> bricks{};  // front left, front right, back left, back right
  Torvend::CarManager* manager = nullptr;
  Torvend::CarStats* stats = nullptr;
  Torvend::CarWheel* steering = nullptr;
  Torvend::EngineManager* engineBay = nullptr;
  Torvend::LightsManager* lights = nullptr;
  std::array<Torvend::InteractItem*, 3> fillerItems{};  // fuel, oil, coolant
};

// Heat the condition keeps the engine at with coolant, and its ceiling
// without (also the heat needle's full scale).
inline constexpr float kHeatEngineNormal = 110.0f;
inline constexpr float kHeatEngineMax = 130.0f;
// The running engine's block shakes within frame time x this of its rest
// (metres per second): a few millimetres at 60 frames a second.
inline constexpr float kEngineShake = 0.25f;
// The lamps' material values ("_RampPower": the lower, the brighter): unlit,
// and lit. The lamp fades from one toward the other and settles within 0.1,
// so unlit stands well above lit.
inline constexpr float kLampUnlit = 3.0f;
inline constexpr float kLampLit = 0.5f;

// The slot objects' renderers carry the part's model; `models` must outlive
// nothing (the meshes are shared).
CarRig BuildCar(engine::Scene& scene, const CarTuning& tuning, Torvend::TypeCar type,
                const content::CarModels& models, const content::Palette& palette, const CarPlacement& placement);

// Applies the tuning's physics to a car controller and its wheels (the
// scene does this before the car is created; tests may use it on their own).
void TuneCarController(Pandrel::Vexa::Physics::CarController& car, const CarTuning& tuning);

// The opening parts and how far they swing, degrees about their hinge.
struct OpeningPart {
  Torvend::CarParts part;
  float openAngle;
  bool aboutX;  // hood and trunk turn about x, doors about y
};
std::array<OpeningPart, 6> OpeningParts(const CarTuning& tuning);

// The slot's role: seats, engine parts, wheels, or a body part.
Torvend::TypePart RoleOf(Torvend::CarParts part);

}  // namespace scenes::prefabs
