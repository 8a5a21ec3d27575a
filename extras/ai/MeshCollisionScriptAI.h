#pragma once
// A breakable part of a computer-driven car: a mesh-collider trigger that
// counts the hits it takes and, once it has taken loseAftCollisions of
// them, falls off the car as a loose body of 50 kg. A part with a count of
// 0 is fixed and never falls off.
//
// The impact step (denting the part by a crash) needs a recorded crash,
// which nothing in the car's family records yet: without one it does
// nothing. The crash particles are the scene's object named
// "CollisionParticles", none when the scene has none.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"

namespace engine {
class Collider;
}

class MeshCollisionScriptAI : public engine::Component {
 public:
  // A part that falls off weighs this much, kg.
  static constexpr float kLooseMass = 50.0f;
  // It becomes solid this long after it lets go, s: clear of the car first.
  static constexpr float kSolidDelay = 0.1f;

  float maxCollisionStrength = 50.0f;
  float demolutionRange = 100.0f;
  float maxMoveDelta = 1.5f;
  float yForceDamp = 1.0f;
  float impactDirManipulator = 0.5f;
  bool fixedMesh = true;
  float sqrDemRange = 0.0f;
  std::int32_t loseAftCollisions = 0;
  bool collisionHappened = false;
  engine::Ref<engine::SceneObject> collisionParticles;
  // The crash the impact step works from; nothing records one yet.
  std::optional<engine::ContactPoint> hitPoint;

  void OnTriggerEnter(engine::Collider& other) override;
  // Dents the part by hitPoint; nothing without one.
  void ImpactStep();

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void BecomeLoose();
};
