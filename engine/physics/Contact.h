#pragma once
// A touch between two colliders, as the physics reports it to components
// after each step (Component::OnContactEnter / Stay / Exit).
//
// Everything here describes the touch from the side of the component that
// receives it: `thisCollider` is its own collider, `collider` the other one.
// The record and its points are valid only during the call.

#include <span>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
  glm::vec3 point{0.0f};   // world space, midway between the two surfaces
  glm::vec3 normal{0.0f};  // unit, pointing from the other collider toward this one
  float separation = 0.0f; // negative while the shapes overlap
};

struct Contact {
  Collider* thisCollider = nullptr;
  Collider* collider = nullptr;      // the other collider
  RigidBody* rigidBody = nullptr;    // the other collider's body, or none
  SceneObject* sceneObject = nullptr;  // the other collider's object
  std::span<const ContactPoint> points;  // empty on exit
  // Velocity of this side minus the other's at the first contact point, taken
  // before the step resolved the touch: the speed of an impact.
  glm::vec3 relativeVelocity{0.0f};
  // Sum of the impulses the step applied at the points, pushing this side.
  glm::vec3 impulse{0.0f};

  // The other collider's object's tag.
  const std::string& tag() const;
};

}  // namespace engine
