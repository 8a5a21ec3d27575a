#pragma once
// What carried equipment asks of the player: rays for using it (a shot, a
// swing), spread by what the player is doing; its sounds on two sources; a
// list of sounds to play later; clearing the view's queued kicks; and the
// player's speed while it is held. Nothing in the game calls it: it is
// there for equipment code and scene events.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/ui/Sprite.h"
#include "player/entity/Humanoid.h"
#include "player/entity/Player.h"
#include "player/entity/PlayerComponent.h"
#include "player/equipment/DelayedSound.h"
#include "player/equipment/EquipmentPhysicsHandler.h"
#include "player/surfaces/ItemSelection.h"
#include "player/surfaces/SoundPlayer.h"
#include "player/view/CameraPhysicsHandler.h"

namespace Quarn {

// Factors on the use rays' spread by what the player is doing.
struct UseRaySpread {
  float JumpSpreadMod = 1.0f;
  float RunSpreadMod = 1.0f;
  float CrouchSpreadMod = 1.0f;
  float ProneSpreadMod = 1.0f;
  float WalkSpreadMod = 1.0f;
  float AimSpreadMod = 1.0f;
};

class EquipmentController : public Staltor::PlayerComponent {
 public:
  // Scene settings.
  engine::Ref<Staltor::Humanoid> _player;
  UseRaySpread m_UseRaySpread;
  engine::Ref<engine::AudioSource> m_AudioSource;
  engine::Ref<engine::AudioSource> m_PersistentAudioSource;
  // Held for the scene's equipment; read by nothing here.
  engine::Ref<Staltor::Equipment::EquipmentPhysicsHandler> physController;
  float m_NextTimeCanAutoReload = 0.0f;
  std::shared_ptr<engine::Sprite> hookSprite;
  engine::Ref<Staltor::CameraPhysicsHandler> camPhys;
  std::vector<engine::Ref<engine::Component>> componentsItem;
  bool m_AimWhileReloading = false;
  engine::Ref<engine::Transform> m_ItemUseTransform;
  engine::Ref<engine::Camera> m_FPCamera;

  // raysAmount rays from the anchor, each turned off its forward axis by up
  // to m degrees to the side and as much up or down, where m is
  // equipmentSpreadMod times the factor of what the player does (jumping,
  // else walking, times aiming).
  std::vector<engine::Ray> GenerateItemUseRays(const engine::Transform& anchor, std::int32_t raysAmount,
                                               float equipmentSpreadMod) const;
  // The spread factor of what the player does now (1 without a player).
  float SpreadFactor() const;

  void PlaySound(Staltor::SoundPlayer& soundPlayer, float volume,
                 Staltor::ItemSelection::Method selectionMethod = Staltor::ItemSelection::Method::RandomExcludeLast);
  void PlayPersistentAudio(Staltor::SoundPlayer& soundPlayer, float volume,
                           Staltor::ItemSelection::Method selectionMethod =
                               Staltor::ItemSelection::Method::RandomExcludeLast);
  void PlayPersistentAudio(const std::shared_ptr<engine::AudioClip>& clip, float volume);

  // Queued with the game time it is due at. Nothing here plays them: the
  // equipment that queues them does.
  void PlayDelayedSound(const Staltor::Equipment::DelayedSound& delayedSound);
  void PlayDelayedSounds(const std::vector<Staltor::Equipment::DelayedSound>& delayedSounds);
  void ClearDelayedSounds() { m_QueuedSounds.clear(); }
  const std::vector<Staltor::Equipment::QueuedSound>& QueuedSounds() const { return m_QueuedSounds; }
  // The view's queued kicks, then the queued sounds.
  void Reset();

 protected:
  void ClearDelayedCamForces();
  // The player's speed factor while the equipment is held (1: normal).
  void SetCharacterMovementSpeed(float multiplier);

 private:
  std::vector<Staltor::Equipment::QueuedSound> m_QueuedSounds;
};

}  // namespace Quarn
