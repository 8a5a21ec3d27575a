#pragma once
// A rigid body: makes its scene object, and every collider on it or below it,
// move under forces, gravity and contacts.
//
// After each physics step the body writes its object's world pose. A
// kinematic body does the opposite: it follows its object's transform (also
// when that transform moves because a parent moved) and pushes dynamic bodies
// out of its way without being pushed back. Code that moves a dynamic body's
// transform teleports it; its velocity is kept.
//
// Mass is shared between the colliders by volume. The centre of mass and the
// inertia come from the shapes unless the centre is set; the centre is given in
// the object's frame with rotation but without scale.
//
// Continuous forces (ForceMode::Force, Acceleration) add up until the next
// step, which applies and clears them. Impulses and velocity changes act at
// once. Bad input (a mass that is not a positive number, a force or velocity
// that is not finite) is refused with a logged error and changes nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Collider;
class PhysicsWorld;

namespace internal {
class BulletBody;
struct BulletWorld;
class BodyPoses;
class ContactReport;
class SceneSync;
}  // namespace internal

enum class ForceMode : std::uint8_t {
  Force,           // newtons, over the step
  Acceleration,    // m/s², over the step, whatever the mass
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

class RigidBody final : public Component {
 public:
  RigidBody();
  // A copy has the settings and the velocities, not the place in the world.
  RigidBody(const RigidBody& o);
  ~RigidBody() override;

  // --- settings ---
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  // Share of the speed lost per second, 0..1 (0: none).
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  // Keeps the pose; the velocities start from zero either way.
  void SetKinematic(bool kinematic);
  // Smooths the drawn pose between physics steps (see PhysicsWorld).
  bool interpolate() const { return interpolate_; }
  void SetInterpolate(bool interpolate);

  // --- motion ---
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(const glm::vec3& w);
  // Velocity of the body's material at a world point (linear plus angular part).
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  // --- mass distribution ---
  glm::vec3 centerOfMass() const;  // object frame, unscaled
  void SetCenterOfMass(const glm::vec3& local);
  void ResetCenterOfMass();  // back to the one the shapes give
  glm::vec3 worldCenterOfMass() const;
  glm::vec3 inertiaTensor() const;          // principal moments, kg·m²
  glm::quat inertiaTensorRotation() const;  // principal axes in the object frame

  // --- forces ---
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
  // The continuous force and torque gathered for the coming step.
  glm::vec3 pendingForce() const;
  glm::vec3 pendingTorque() const;

  // --- sleep ---
  bool IsSleeping() const;
  void Sleep();   // stops it until something touches or wakes it
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class CharacterController;
  friend struct internal::BulletWorld;
  friend class internal::BodyPoses;
  friend class internal::ContactReport;
  friend class internal::SceneSync;

  internal::BulletBody* Ready() const;  // built, after pending changes; none when out of the world
  bool Accepts(const glm::vec3& v, const char* what) const;

  // Settings.
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool interpolate_ = false;
  bool comSet_ = false;
  glm::vec3 comUser_{0.0f};
  // Velocities given before the body is in the world.
  glm::vec3 startVelocity_{0.0f};
  glm::vec3 startAngularVelocity_{0.0f};

  // World state, kept by PhysicsWorld.
  PhysicsWorld* world_ = nullptr;
  std::int32_t worldIndex_ = -1;
  bool dirty_ = true;
  bool inWorld_ = false;
  std::unique_ptr<internal::BulletBody> body_;  // once built
  std::vector<Collider*> children_;  // compound children, in child order
  bool direct_ = false;              // one child sitting on the centre of mass: no compound needed
  std::uint32_t layerBits_ = 0;      // layers of the children
  std::uint32_t collideBits_ = 0;    // layers any child collides with
  glm::vec3 com_{0.0f};              // centre of mass, object frame
  glm::quat principal_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 unitInertia_{0.1f};      // principal moments per kilogram
  std::uint32_t seenVersion_ = 0;
  Transform::Watch watch_;  // tells the world when the transform moves
  // Before the step, for impact speeds.
  glm::vec3 stepStartVelocity_{0.0f};
  glm::vec3 stepStartAngularVelocity_{0.0f};
  // Last two stepped poses of the object, for drawing between steps.
  glm::vec3 prevPosition_{0.0f}, curPosition_{0.0f};
  glm::quat prevRotation_{1.0f, 0.0f, 0.0f, 0.0f}, curRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool drawnBetween_ = false;  // the transform holds an in-between pose
  bool activeAtStep_ = false;  // awake when the step began
};

}  // namespace engine
