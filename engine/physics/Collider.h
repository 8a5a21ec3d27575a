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
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class CollisionMesh;
class PhysicsWorld;
class RigidBody;

namespace internal {
struct BulletCollider;
struct BulletWorld;
class BodyPoses;
class ContactReport;
class QueryRunner;
class SceneSync;
}  // namespace internal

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

  // What a collider is made of at one scale, in its own frame, in plain
  // numbers: the world turns it into the collision shape.
  struct ShapeSpec {
    enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Hull, Mesh };
    Kind kind = Kind::None;  // None: the settings make no shape
    glm::vec3 halfExtents{0.0f};  // box, m
    float radius = 0.0f;          // sphere and capsule, m
    float straight = 0.0f;        // capsule: length between the centres of its ends, m
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z
    // Hull: its points, unscaled; read only while the shape is built.
    const std::vector<glm::vec3>* points = nullptr;
    // Mesh: the triangles, which the built shape keeps alive.
    std::shared_ptr<const CollisionMesh> mesh;
    glm::vec3 scale{1.0f};  // hull and mesh: what the points are scaled by
  };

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
  // ShapeOffset(scale).
  virtual ShapeSpec ShapeAt(const glm::vec3& scale) const = 0;
  virtual glm::vec3 ShapeOffset(const glm::vec3& /*scale*/) const { return glm::vec3(0.0f); }
  virtual MassShape MassOf(const glm::vec3& scale) const = 0;
  // Only convex colliders can join a moving body's shape.
  virtual bool IsConvex() const { return true; }

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend class CharacterController;
  friend struct internal::BulletWorld;
  friend class internal::BodyPoses;
  friend class internal::ContactReport;
  friend class internal::QueryRunner;
  friend class internal::SceneSync;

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
  std::unique_ptr<internal::BulletCollider> bullet_;  // its shape and, standing alone, its object
  glm::vec3 builtScale_{1.0f};
  std::uint32_t seenVersion_ = 0;
  int seenLayer_ = 0;
  Transform::Watch watch_;  // tells the world when the transform or the layer changes
};

}  // namespace engine
