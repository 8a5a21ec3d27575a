#include "player/equipment/ShaftedProjectile.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/surfaces/SurfaceManager.h"

namespace Staltor {

void ShaftedProjectile::OnCreate() {
  m_Collider = GetComponent<engine::Collider>();
  m_Rigidbody = GetComponent<engine::RigidBody>();
}

void ShaftedProjectile::Launch() {
  m_Launched = true;
  // Off while it flies, so it does not bounce off what it should go into.
  if (engine::Collider* c = m_Collider.get()) c->SetEnabled(false);
  engine::Destroy(sceneObject(), kLifetime);
}

void ShaftedProjectile::OnPhysicsStep() {
  if (m_Launched && !m_Done) CheckForSurfaces(transform().position(), transform().forward());
}

void ShaftedProjectile::CheckForSurfaces(const glm::vec3& origin, const glm::vec3& direction) {
  const float length = glm::length(direction);
  const glm::vec3 dir = length > 0.00001f ? direction / length : glm::vec3(0.0f);
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::Get().Raycast(origin, dir, m_MaxDistance, hit, m_Mask, engine::TriggerPolicy::Collide))
    return;

  const glm::vec3 forward = transform().forward();
  if (engine::RigidBody* struck = hit.rigidBody.get())
    struck->AddForceAtPosition(forward * m_ImpactForce, hit.point, engine::ForceMode::Impulse);
  if (Surfaces::SurfaceManager* surfaces = Surfaces::SurfaceManager::Instance())
    surfaces->SpawnEffect(hit, Surfaces::SurfaceEffects::BulletHit, 1.0f);

  // Into the surface whether it sticks or not: one that does not stick is
  // free to fall from there, or be pushed back out, as the bodies settle.
  transform().SetPosition(hit.point + forward * m_PenetrationOffset);
  if (engine::Collider* c = m_Collider.get()) c->SetEnabled(true);

  if (m_AllowSticking) {
    if (engine::Transform* into = hit.transform()) transform().SetParent(into, true);
    OnSurfacePenetrated();
    if (engine::Collider* c = m_Collider.get())
      if (engine::Collider* other = hit.collider.get()) engine::PhysicsWorld::Get().IgnoreCollision(*c, *other);
  }
  m_Done = true;
}

void ShaftedProjectile::OnSurfacePenetrated() {
  if (engine::RigidBody* body = m_Rigidbody.get()) body->SetKinematic(true);
  m_TwangSettings.Audio.Play(ItemSelection::Method::RandomExcludeLast, m_AudioSource.get(), 1.0f);
}

}  // namespace Staltor
