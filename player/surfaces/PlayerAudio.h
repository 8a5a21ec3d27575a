#pragma once
// The walking player's footstep, landing and jump sounds. Footsteps and
// landings play the pooled effect of the surface under the player, found by a
// short ray down; the jump plays on the player's own source.

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "player/entity/PlayerComponent.h"
#include "player/entity/ShakeManager.h"
#include "player/surfaces/SoundPlayer.h"

namespace Staltor {

class PlayerAudio : public PlayerComponent {
 public:
  // The ground ray starts this far above the feet, so a foot sunk a little
  // into the ground (the capsule's skin, a slope) still finds it.
  static constexpr float kGroundRayLift = 0.1f;
  // Squared speed, m²/s², a step must beat to sound (about 0.32 m/s): the
  // last step cycle of a stop is silent rather than a scuff on the spot.
  static constexpr float kFootstepMinSqrSpeed = 0.1f;

  struct PlayerMovementAudio {
    SoundPlayer JumpAudio;
  };
  struct PlayerFootstepsAudio {
    std::uint32_t GroundMask = engine::kAllLayers;  // layers the ground ray sees
    float RaycastDistance = 0.3f;                   // metres, from kGroundRayLift above the feet
    float FallImpactThreeshold = 3.0f;              // landing speed, m/s: a jump on the flat lands at about 6
    float WalkVolume = 1.0f;                        // of footsteps and landings
  };

  // Scene set-up.
  void SetAudioSource(engine::AudioSource* source) { m_AudioSource = engine::Ref<engine::AudioSource>(source); }
  PlayerMovementAudio& MovementAudio() { return m_PlayerMovementAudio; }
  PlayerFootstepsAudio& Footsteps() { return m_PlayerFootsteps; }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void PlayFootstep();
  void PlayFallImpact(float fallImpactSpeed);
  void PlayJump();
  void OnShakeEvent(const ShakeEventData&) {}
  bool GroundHit(engine::RaycastHit& hit) const;

  engine::Ref<engine::AudioSource> m_AudioSource;
  PlayerMovementAudio m_PlayerMovementAudio;
  PlayerFootstepsAudio m_PlayerFootsteps;
  bool m_Subscribed = false;
};

}  // namespace Staltor
