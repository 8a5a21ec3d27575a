#pragma once
// Loose things the player picks up: a car part lying off its car, a fluid
// can, a piece of food. Each loose part and can has its own rigid body and
// box collider on the item layer and an "Anchor" child that the look-at label
// aims at; food is fixed in place (a trigger on the item layer).

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/hooks/GameTypes.h"
#include "scenes/content/CarModels.h"
#include "scenes/content/WorldModels.h"

namespace engine {
class RigidBody;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace scenes::prefabs {

struct LooseItemRig {
  engine::SceneObject* object = nullptr;
  engine::RigidBody* body = nullptr;
  engine::Transform* anchor = nullptr;
};

// Mass of a loose part, kg: what a person can just about carry.
float LoosePartMass(Torvend::CarParts part);

// The turn that lays a part on its broadest side, and its footprint (x, z)
// and height once turned.
glm::quat LayFlat(const content::Model& model);
glm::vec3 LaidSize(const content::Model& model);

// A loose part lying on the floor: its laid-flat box centred on `floorPoint`
// (x, z), resting on floorPoint.y, turned by `yawDegrees` about the vertical.
LooseItemRig BuildLoosePart(engine::Scene& scene, engine::SceneObject& parent, const content::PartModel& part,
                            Torvend::TypeCar car, const glm::vec3& floorPoint, float yawDegrees);

// Names the save keys go by: the part's own name, or the can's.
const char* CanName(content::CanKind kind);
Torvend::TypePart CanRole(content::CanKind kind);
// The turn of a can held in the hand (local Euler angles, degrees).
inline constexpr glm::vec3 kCanCarryEuler{0.0f, 90.0f, 0.0f};
inline constexpr float kCanMass = 12.0f;

LooseItemRig BuildCan(engine::Scene& scene, engine::SceneObject* parent, content::CanKind kind, Torvend::TypeCar car,
                      const content::Palette& palette, const glm::vec3& floorPoint, float yawDegrees);

// Health a piece of food gives back (the food's value; clamped 1..20 by the game).
float FoodRestore(content::FoodKind kind);
engine::SceneObject& BuildFood(engine::Scene& scene, engine::SceneObject& parent, content::FoodKind kind,
                               const content::Palette& palette, const glm::vec3& localPosition);

// Lays the parts out in rows over an x-z rectangle (min x, min z, max x, max z),
// biggest first, leaving a walkway between them.
struct LaidOut {
  glm::vec3 floorPoint;  // centre of the footprint on the floor
  float yawDegrees;
};
std::vector<LaidOut> LayOutParts(const std::vector<const content::Model*>& models, const glm::vec4& area, float floorY);

}  // namespace scenes::prefabs
