#pragma once
// What a ray, sphere cast or convex sweep found.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// Every layer: the mask a query uses unless told otherwise.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// Whether a query sees trigger colliders. UseDefault follows
// PhysicsWorld::queriesHitTriggers() (true unless the game changes it).
enum class TriggerPolicy : std::uint8_t { UseDefault, Ignore, Collide };

struct RaycastHit {
  glm::vec3 point{0.0f};   // where the ray or shape touched, world space
  glm::vec3 normal{0.0f};  // surface normal there, facing the query
  float distance = 0.0f;   // how far the ray or the shape's origin travelled
  // Handles, so a hit kept across frames reads as none once its collider goes.
  Ref<Collider> collider;
  Ref<SceneObject> sceneObject;  // the collider's object
  Ref<RigidBody> rigidBody;      // the body the collider belongs to, or none
  int triangleIndex = -1;        // on a triangle mesh, the triangle hit

  Transform* transform() const { return sceneObject ? &sceneObject->transform() : nullptr; }
  // The collider's object's tag and layer ("" and -1 when the hit is empty).
  const std::string& tag() const;
  int layer() const { return sceneObject ? sceneObject->layer() : -1; }
};

inline const std::string& RaycastHit::tag() const {
  static const std::string kNone;
  return sceneObject ? sceneObject->tag() : kNone;
}

}  // namespace engine
