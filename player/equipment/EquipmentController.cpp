/*
 * Serves carried equipment: builds use rays spread by the player's activities, plays sounds on two
 * sources, queues delayed sounds with their due time and sets the player's speed factor. The
 * spread reads only the _player reference, the speed change falls back from it to the record found
 * by Player(), and clearing the camera forces uses Player() alone.
 */
#include "player/equipment/EquipmentController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "player/entity/GameTime.h"
#include "player/entity/Player.h"
#include "player/view/PlayerCamera.h"

namespace Quarn {

float EquipmentController::SpreadFactor() const {
  const Staltor::Humanoid* player = _player.get();
  if (!player) return 1.0f;
  float f = 1.0f;
  // Jumping wins over walking, and aiming multiplies whichever applied: with WalkSpreadMod 1.5 and
  // AimSpreadMod 0.5, walking while aiming gives 0.75.
  if (player->Jump.Active())
    f = m_UseRaySpread.JumpSpreadMod;
  else if (player->Walk.Active())
    f = m_UseRaySpread.WalkSpreadMod;
  if (player->Aim.Active()) f *= m_UseRaySpread.AimSpreadMod;
  return f;
}

std::vector<engine::Ray> EquipmentController::GenerateItemUseRays(const engine::Transform& anchor,
                                                                  std::int32_t raysAmount,
                                                                  float equipmentSpreadMod) const {
  std::vector<engine::Ray> rays;
  // Must come before reserve: a negative count cast to size_t would ask for an enormous size.
  if (raysAmount <= 0) return rays;
  rays.reserve(static_cast<std::size_t>(raysAmount));
  const float m = SpreadFactor() * equipmentSpreadMod;
  engine::Random& random = engine::Random::Global();
  const glm::quat frame = anchor.rotation();
  for (std::int32_t i = 0; i < raysAmount; ++i) {
    // The two draws are independent, so the spread fills a square, not a circle: m = 2 allows 2
    // degrees on each axis and about 2.8 towards a corner.
    const float a = random.Range(-m, m);
    const float b = random.Range(-m, m);
    // a turns the ray to the anchor's right (about its up axis), b up (about
    // its right axis, where a positive pitch turns down).
    const glm::quat spread = engine::QuatFromEuler(glm::vec3(-b, a, 0.0f));
    // The spread turns the forward axis first and the anchor's rotation follows, so the offsets
    // are about the anchor's own axes; swapped, they would be about the world's.
    glm::vec3 dir = frame * (spread * glm::vec3(0.0f, 0.0f, 1.0f));
    const float length = glm::length(dir);
    // A near-zero length gives a zero direction instead of dividing by it.
    dir = length > 0.00001f ? dir / length : glm::vec3(0.0f);
    rays.push_back({anchor.position(), dir});
  }
  return rays;
}

void EquipmentController::PlaySound(Staltor::SoundPlayer& soundPlayer, float volume,
                                    Staltor::ItemSelection::Method selectionMethod) {
  soundPlayer.Play(selectionMethod, m_AudioSource.get(), volume);
}

void EquipmentController::PlayPersistentAudio(Staltor::SoundPlayer& soundPlayer, float volume,
                                              Staltor::ItemSelection::Method selectionMethod) {
  soundPlayer.Play(selectionMethod, m_PersistentAudioSource.get(), volume);
}

void EquipmentController::PlayPersistentAudio(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (engine::AudioSource* source = m_PersistentAudioSource.get(); source && clip) source->PlayOneShot(clip, volume);
}

void EquipmentController::PlayDelayedSound(const Staltor::Equipment::DelayedSound& delayedSound) {
  // A Delay of 0.5 queued at game time 12 is due at 12.5. Entries keep the order of queueing, not
  // of due time.
  m_QueuedSounds.emplace_back(delayedSound, Staltor::GameTime() + delayedSound.Delay);
}

void EquipmentController::PlayDelayedSounds(const std::vector<Staltor::Equipment::DelayedSound>& delayedSounds) {
  for (const Staltor::Equipment::DelayedSound& s : delayedSounds) PlayDelayedSound(s);
}

void EquipmentController::ClearDelayedCamForces() {
  const Staltor::Player* player = Player();
  Staltor::PlayerCamera* camera = player ? player->Camera() : nullptr;
  // A missing player, camera or motion handler ends the chain here and nothing is cleared.
  if (Staltor::CameraPhysicsHandler* motion = camera ? camera->Physics() : nullptr) motion->ClearQueuedCamForces();
}

void EquipmentController::Reset() {
  ClearDelayedCamForces();
  ClearDelayedSounds();
}

void EquipmentController::SetCharacterMovementSpeed(float multiplier) {
  Staltor::Humanoid* player = _player.get();
  if (!player) player = Player();
  // Set notifies the factor's listeners only when the stored value changes, so repeating the same
  // multiplier is silent.
  if (player) player->MovementSpeedFactor.Set(multiplier);
}

}  // namespace Quarn
