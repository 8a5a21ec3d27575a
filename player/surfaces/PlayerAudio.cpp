/*
 * Turns player events into sounds. OnStart subscribes to the end of a move cycle, the fall impact
 * and the jump; the first two cast a ray at the ground and hand the hit to the surface manager,
 * while the jump needs neither.
 */
#include "player/surfaces/PlayerAudio.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/entity/Player.h"
#include "player/surfaces/SurfaceManager.h"

namespace Staltor {

void PlayerAudio::OnStart() {
  if (Staltor::Player* player = Player()) {
    player->MoveCycleEnded.AddListener(*this, [this] { PlayFootstep(); });
    player->FallImpact.AddListener(*this, [this](float speed) { PlayFallImpact(speed); });
    player->Jump.AddStartListener(*this, [this] { PlayJump(); });
  }
  ShakeManager::ShakeEvent().AddListener(*this, [this](ShakeEventData d) { OnShakeEvent(d); });
  m_Subscribed = true;
}

void PlayerAudio::OnDestroy() {
  // The shake event is reached through the class, not through this player, and its listener
  // captures this, so it must be removed before the component goes. The flag skips that when
  // OnStart never ran.
  if (m_Subscribed) ShakeManager::ShakeEvent().RemoveListener(*this);
  m_Subscribed = false;
}

bool PlayerAudio::GroundHit(engine::RaycastHit& hit) const {
  // With the default distance of 0.3 and the lift of 0.1, the ray reaches 0.2 below the
  // transform's position.
  return engine::PhysicsWorld::Get().Raycast(transform().position() + glm::vec3(0.0f, kGroundRayLift, 0.0f),
                                             glm::vec3(0.0f, -1.0f, 0.0f), m_PlayerFootsteps.RaycastDistance, hit,
                                             m_PlayerFootsteps.GroundMask, engine::TriggerPolicy::Ignore);
}

void PlayerAudio::PlayFootstep() {
  const Staltor::Player* player = Player();
  if (!player) return;
  const glm::vec3 v = player->Velocity.Get();
  // Compares squares to spare a root: 0.3 m/s gives 0.09 and is silent, 0.4 m/s gives 0.16 and
  // sounds. The negated test also rejects a NaN speed.
  if (!(glm::dot(v, v) > kFootstepMinSqrSpeed)) return;
  engine::RaycastHit hit;
  if (!GroundHit(hit)) return;
  if (Surfaces::SurfaceManager* surfaces = Surfaces::SurfaceManager::Instance())
    surfaces->SpawnEffect(hit, Surfaces::SurfaceEffects::SoftFootstep, m_PlayerFootsteps.WalkVolume);
}

void PlayerAudio::PlayFallImpact(float fallImpactSpeed) {
  // The sign of the speed does not matter: at the default threshold, -6 and 6 both sound, and 2
  // does not.
  if (!(std::abs(fallImpactSpeed) >= m_PlayerFootsteps.FallImpactThreeshold)) return;
  engine::RaycastHit hit;
  if (!GroundHit(hit)) return;
  // Landings borrow the footstep effect and its volume, because SurfaceEffects has no kind for a
  // landing.
  if (Surfaces::SurfaceManager* surfaces = Surfaces::SurfaceManager::Instance())
    surfaces->SpawnEffect(hit, Surfaces::SurfaceEffects::SoftFootstep, m_PlayerFootsteps.WalkVolume);
}

void PlayerAudio::PlayJump() { m_PlayerMovementAudio.JumpAudio.Play(m_AudioSource.get(), 1.0f); }

}  // namespace Staltor
