#pragma once
// A capsule that walks: moved by code, never by forces, it slides along walls,
// climbs steps up to its step offset and slopes up to its slope limit, and
// reports what it touched.
//
// The capsule stands upright whatever the object's rotation; `center` is its
// middle in the object's frame. It keeps `skinWidth` of air between itself and
// what it touches, and the world sees it that much fatter, so bodies and
// triggers touch it while it stands clear of them. Triggers never stop it.
//
// Move(displacement) works in three passes: up (the upward part of the move,
// plus the step offset when it walks on the ground), across (slide along what
// it meets), then down (the downward part, plus what the step lifted). A step
// that lands on ground steeper than the slope limit is undone.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

namespace engine {

class CharacterController;
class PhysicsWorld;
class RigidBody;
class SceneObject;
class Transform;

namespace internal {
struct BulletController;
}  // namespace internal

// Which sides of the capsule met something during a move.
struct CollisionFlags {
  static constexpr std::uint8_t kSides = 1, kAbove = 2, kBelow = 4;
  std::uint8_t bits = 0;

  bool none() const { return bits == 0; }
  bool sides() const { return (bits & kSides) != 0; }
  bool above() const { return (bits & kAbove) != 0; }
  bool below() const { return (bits & kBelow) != 0; }
  friend bool operator==(CollisionFlags, CollisionFlags) = default;
};

// One thing the capsule ran into during a move, reported after the move.
struct ControllerHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};         // surface normal, facing the capsule
  glm::vec3 moveDirection{0.0f};  // unit direction of the pass that met it
  float moveLength = 0.0f;        // how far that pass travelled before it

  RigidBody* rigidBody() const;
  SceneObject& sceneObject() const;
  Transform& transform() const;
};

class CharacterController final : public Collider {
 public:
  CharacterController();
  // Settings only; listeners stay with the original.
  CharacterController(const CharacterController& o);
  ~CharacterController() override;

  float height() const { return height_; }
  void SetHeight(float height);  // whole length, ends included; below twice the radius it is a ball
  float radius() const { return radius_; }
  void SetRadius(float radius);  // above 0
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees);  // 0..90
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float metres);  // 0 and up
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float metres);  // above 0
  // Moves shorter than this do nothing.
  float minMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float metres);

  // Moves by `displacement` (world space) as far as the world allows.
  CollisionFlags Move(const glm::vec3& displacement);

  // From the last move.
  bool isGrounded() const { return flags_.below(); }
  CollisionFlags collisionFlags() const { return flags_; }
  // Actual displacement of the last move over the frame time it ran in.
  const glm::vec3& velocity() const { return velocity_; }

  // Called for every hit of a move, once the move is done.
  Event<const ControllerHit&> colliderHit;

 protected:
  ShapeSpec ShapeAt(const glm::vec3& scale) const override;
  glm::vec3 ShapeOffset(const glm::vec3&) const override { return center_; }
  MassShape MassOf(const glm::vec3& scale) const override;

 private:
  void RebuildSweepShape();
  glm::vec3 CapsuleCentre() const;
  bool SweepCapsule(const glm::vec3& from, const glm::vec3& delta, ControllerHit& hit, float& travel);
  void Depenetrate(glm::vec3& centre);
  bool RunPasses(const glm::vec3& start, const glm::vec3& displacement, bool allowStep, glm::vec3& end,
                 CollisionFlags& flags);
  bool GroundBeyond(const glm::vec3& point, const glm::vec3& centre) const;
  // Whether the capsule is stopped by `c`.
  bool Blocks(const Collider& c) const;
  void Note(const ControllerHit& hit);

  float height_ = 2.0f;
  float radius_ = 0.5f;
  glm::vec3 center_{0.0f};
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;

  CollisionFlags flags_;
  glm::vec3 velocity_{0.0f};
  float footStart_ = 0.0f;  // bottom of the capsule when the move began

  std::unique_ptr<internal::BulletController> sweep_;  // the bare capsule that moves are swept and probed with
  static constexpr int kMaxHits = 16;
  ControllerHit hits_[kMaxHits];
  int hitCount_ = 0;
};

}  // namespace engine
