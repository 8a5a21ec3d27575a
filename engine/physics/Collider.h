#pragma once
// Colliders: the shapes that scene objects collide with and are found by.
//
// A collider on an object that has a RigidBody, or on any object below one,
// belongs to that body: the body carries it, and solid colliders join the
// body's shape. A collider with no body above it is static: it stays where its
// transform puts it, and when code moves that transform the next step or query
// sees it there. A trigger pushes nothing; it reports what enters and leaves it
// (Component::OnTriggerEnter / Stay / Exit). Layer and tag are those of the
// scene object. Switching a collider off (SetEnabled, or its object going
// inactive) takes it out of the world.
//
// Scale: a collider takes its object's world scale (as magnitudes) when it is
// built and again whenever its transform's scale changes.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  Collider();
  // A copy has the settings, not the place in the world: it joins on its own.
  Collider(const Collider& o);
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  // Surface response. A body's colliders share one response: the mean of theirs.
  float friction() const { return friction_; }
  void SetFriction(float friction);  // 0 and up; default 0.6
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);  // 0..1; default 0

  // The body this collider belongs to (nearest RigidBody on its object or
  // above), or none for a static collider.
  RigidBody* attachedRigidBody() const;

  // Whether the collider takes part in the world now (enabled, active, its
  // body, if any, enabled too). Settles pending changes first.
  bool inWorld() const;

  // World-space bounding box; false when the collider is not in the world.
  bool GetBounds(glm::vec3& min, glm::vec3& max) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Call when a setting that changes the shape has changed.
  void ShapeChanged();

  // What each kind of collider supplies to the world.
  struct MassShape {
    float volume = 0.0f;            // m³, for sharing a body's mass between its colliders
    glm::vec3 centroid{0.0f};       // in the collider's own frame
    glm::vec3 unitInertia{0.0f};    // principal moments per kilogram about the centroid, own axes
  };
  // The shape at the given scale, centred on the collider's own origin plus
  // ShapeOffset(scale); nullptr when the settings make no shape.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
  // A shape shared with other colliders (a triangle mesh at scale one), used
  // instead of MakeShape when not null.
  virtual btCollisionShape* SharedShape(const glm::vec3& /*scale*/) const { return nullptr; }
  virtual glm::vec3 ShapeOffset(const glm::vec3& /*scale*/) const { return glm::vec3(0.0f); }
  virtual MassShape MassOf(const glm::vec3& scale) const = 0;
  // Only convex colliders can join a moving body's shape.
  virtual bool IsConvex() const { return true; }

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend class CharacterController;

  enum class Placement : std::uint8_t { None, Own, Child };

  // Settings.
  bool trigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;

  // World state, kept by PhysicsWorld.
  PhysicsWorld* world_ = nullptr;  // set while registered
  std::int32_t worldIndex_ = -1;
  RigidBody* body_ = nullptr;      // resolved owner
  Placement placement_ = Placement::None;
  std::int32_t childIndex_ = -1;
  bool dirty_ = true;
  bool controller_ = false;  // a CharacterController: moves, but has no body
  bool warnedConcave_ = false;
  std::uint64_t serial_ = 0;  // order of joining, for a repeatable callback order
  std::unique_ptr<btCollisionShape> ownShape_;
  btCollisionShape* shape_ = nullptr;  // ownShape_ or a shared one
  std::unique_ptr<btCollisionObject> object_;  // when it stands on its own
  glm::vec3 builtScale_{1.0f};
  std::uint32_t seenVersion_ = 0;
  int seenLayer_ = 0;
};

}  // namespace engine
