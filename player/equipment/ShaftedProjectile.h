#pragma once
// An arrow-like projectile. Once launched it looks a short way ahead along
// its flight every physics step; on the first surface it meets it pushes a
// struck rigid body, shows the surface's hit effect and sets itself into the
// surface with its own collider on; then it either stays there with a twang
// (sticking), or is left free on its rigid body, to fall or lie there. Its flight
// is its rigid body's, given by whatever launches it; it is destroyed 10 s
// after the launch whatever happened.
//
// Nothing in the game launches one; it is there for scenes and equipment
// that do.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Ray.h"
#include "player/equipment/Projectile.h"
#include "player/surfaces/SoundPlayer.h"

namespace Staltor {

class ShaftedProjectile : public Projectile {
 public:
  static constexpr float kDefaultMaxDistance = 2.0f;  // m: more than it flies in a physics step
  static constexpr float kDefaultImpactForce = 15.0f;  // N·s on a struck body
  static constexpr float kDefaultPenetrationOffset = 0.2f;  // m past the hit point, into the surface
  // A launched projectile is gone after this long, hit or not.
  static constexpr float kLifetime = 10.0f;

  struct TwangSettings {
    SoundPlayer Audio;
  };

  // Scene settings.
  std::uint32_t m_Mask = engine::kAllLayers;
  float m_MaxDistance = kDefaultMaxDistance;
  bool m_AllowSticking = false;
  float m_ImpactForce = kDefaultImpactForce;
  float m_PenetrationOffset = kDefaultPenetrationOffset;
  TwangSettings m_TwangSettings;
  engine::Ref<engine::AudioSource> m_AudioSource;

  void Launch() override;
  void CheckForSurfaces(const engine::Ray& ray) { CheckForSurfaces(ray.origin, ray.direction); }
  void CheckForSurfaces(const glm::vec3& origin, const glm::vec3& direction);
  // Stuck: held where it is, and the twang.
  void OnSurfacePenetrated();

  bool Launched() const { return m_Launched; }
  bool Done() const { return m_Done; }

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  engine::Ref<engine::Collider> m_Collider;
  engine::Ref<engine::RigidBody> m_Rigidbody;
  bool m_Done = false;
  bool m_Launched = false;
};

}  // namespace Staltor
