#pragma once
// The damped three-axis spring behind every procedural motion of the view and
// of the carried equipment.
//
// One spring drives one property of one transform. Its owner steps it once per
// physics step (forces change the velocity, the spring pulls toward rest) and
// once per frame (a smoothed copy of the position is written out). The units
// are "per physics step": velocity is added to the position once a step, and
// damping takes its share of the velocity once a step, so the springs feel the
// same whatever the frame rate.
//
// A force may act at once or be spread in equal shares over up to 100 physics
// steps; the shares wait in a fixed queue, so nothing here allocates.
//
// The springs sit below both the view motion and the equipment motion, which
// share them and their force records; nothing here knows either.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "player/springs/SpringForce.h"

namespace Staltor {

class Spring {
 public:
  // What the frame step writes to the transform.
  enum class Type : std::int32_t {
    DontUpdate = 0,
    OverrideLocalPosition = 1,
    AddToLocalPosition = 2,
    OverrideLocalRotation = 3,  // local Euler angles, degrees
    AddToLocalRotation = 4,
    OverrideLocalScale = 5,
    AddToLocalScale = 6,
  };

  // A soft spring: a tenth of the displacement pulled back and a quarter of
  // the velocity lost per physics step. It settles within about twenty steps
  // (0.4 s) with a little overshoot, which reads as weight.
  static constexpr float kDefaultStiffness = 0.1f;
  static constexpr float kDefaultDamping = 0.25f;
  // The output follows at 25 per second: at 50 frames a second it closes
  // half the gap each frame, enough to hide the staircase of the physics
  // steps without a felt lag.
  static constexpr float kDefaultLerpSpeed = 25.0f;
  // Physics steps a distributed force can be spread over.
  static constexpr int kQueueLength = 100;

  struct Data {
    glm::vec3 Stiffness{0.0f};  // per-axis share of the displacement pulled back each physics step
    glm::vec3 Damping{0.0f};    // per-axis share of the velocity removed each physics step

    static Data Default() { return {glm::vec3(kDefaultStiffness), glm::vec3(kDefaultDamping)}; }
    // "Stiffness: (x, y, z) | Damping: (x, y, z)".
    std::string ToString() const;
  };

  Spring(Type type, engine::Transform* transform, const glm::vec3& restVector = glm::vec3(0.0f),
         float lerpSpeed = kDefaultLerpSpeed);

  // The output written to the transform, not the raw displacement.
  const glm::vec3& Position() const { return m_LerpedPosition; }
  const glm::vec3& RawPosition() const { return m_Position; }
  const glm::vec3& Velocity() const { return m_Velocity; }
  const glm::vec3& Stiffness() const { return m_Stiffness; }
  const glm::vec3& Damping() const { return m_Damping; }
  Spring::Type GetType() const { return m_Type; }
  // Pending share of a distributed force at queue place i (0 acts next step).
  const glm::vec3& QueuedForce(int i) const { return m_DistributedForce[static_cast<std::size_t>(i)]; }

  float Scale = 1.0f;                   // applied to the position every time it advances
  float LerpSpeed = kDefaultLerpSpeed;  // per second the output follows; <= 0: at once

  // Position, velocity and queue back to rest; the output eases back over the
  // next frames.
  void Reset();
  void Adjust(const glm::vec3& stiffness, const glm::vec3& damping);
  void Adjust(const Data& data) { Adjust(data.Stiffness, data.Damping); }

  // The physics step.
  void FixedUpdate();
  // The frame step, with the current frame time, or with dt.
  void Update();
  void Update(float dt);

  void AddForce(const glm::vec3& forceVector);
  void AddForce(const glm::vec3& forceVector, std::int32_t distribution);
  void AddForce(const SpringForce& force) { AddForce(force.Force, force.Distribution); }
  void AddDistributedForce(const glm::vec3& force, std::int32_t distribution);
  void AddDistributedForce(const SpringForce& force) { AddDistributedForce(force.Force, force.Distribution); }

 private:
  void AdvancePosition();

  glm::vec3 m_Stiffness{0.0f};
  glm::vec3 m_Damping{0.0f};
  Type m_Type;
  engine::Ref<engine::Transform> m_Transform;
  glm::vec3 m_Position{0.0f};
  glm::vec3 m_LerpedPosition{0.0f};
  glm::vec3 m_RestPosition{0.0f};
  glm::vec3 m_Velocity{0.0f};
  std::array<glm::vec3, kQueueLength> m_DistributedForce{};
};

}  // namespace Staltor
