#pragma once
// What makes a car look and sound driven, put into the Game scene:
//
//   Skidmarks                 the scene's one skid-mark ring and its renderer
//                             (at the world origin: its vertices are world points)
//   WheelEffectTemplates      switched off; the wheels' managers copy them:
//     <Material>Skidmark      a mark in the material's colour
//     <Material>SkidSound     the squeal (hard surfaces only)
//     <Material>WheelSmoke    smoke, or dust off the road
//
// and on each car:
//
//   <Name>Car
//     EngineSound             the engine loop, pitched by the revs (the game
//                             starts it when the player gets in)
//     Exhaust L/R             flames and a pop on the engine's after-fire
//     Indicators              four amber lamps that blink when switched on
//     Wheel FL/FR/RL/RR       + the skid-mark, squeal and smoke managers
//
// Tuning values of the effects stand here, named.

#include <array>

#include "scenes/content/CarSounds.h"
#include "scenes/content/EffectLooks.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Pandrel::Vexa::Physics {
class RoadMaterialList;
}
namespace Pandrel::Vexa::Effect {
class AfterFire;
class CarLight;
class EngineSound;
class SkidmarkMesh;
}  // namespace Pandrel::Vexa::Effect

namespace scenes::prefabs {

struct CarRig;
struct CarTuning;

// The engine is heard whole within this many metres: from the seats and from
// the chase camera behind the car.
inline constexpr float kEngineSoundMinDistance = 7.0f;

struct RoadEffectsRig {
  engine::SceneObject* templates = nullptr;
  Pandrel::Vexa::Effect::SkidmarkMesh* skidmarks = nullptr;
};

// The ring and the templates; gives each road material of `list` its
// templates by name (asphalt, concrete, grass, dirt). Call while the scene is
// built, before the list is created.
RoadEffectsRig AddRoadEffects(engine::Scene& scene, Pandrel::Vexa::Physics::RoadMaterialList& list,
                              const content::EffectLooks& looks, const content::CarSounds& sounds);

struct CarEffectsRig {
  Pandrel::Vexa::Effect::EngineSound* engineSound = nullptr;
  std::array<Pandrel::Vexa::Effect::AfterFire*, 2> afterFire{};  // the second is none on a one-pipe car
  Pandrel::Vexa::Effect::CarLight* indicators = nullptr;
};

// The engine sound, exhaust, indicators and the wheels' effect managers of one
// built car. `twinExhaust`: a pipe each side, else one on the left.
CarEffectsRig AddCarEffects(engine::Scene& scene, const CarRig& car, const CarTuning& tuning,
                            const content::EffectLooks& looks, const content::CarSounds& sounds, bool twinExhaust);

}  // namespace scenes::prefabs
