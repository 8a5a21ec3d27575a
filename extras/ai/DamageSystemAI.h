#pragma once
// The crash sound of a computer-driven car. At start it copies the car's
// crash settings (on, clip, volume); from then on every contact the car's
// body begins plays the crash clip once at that volume, on a source of its
// own made on the first crash. Later changes of the car's settings are not
// followed.

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Contact.h"

namespace engine {
class AudioClip;
}  // namespace engine

class AnyCarAI;

class DamageSystemAI : public engine::Component {
 public:
  // The crash source: heard at full volume within 5 m, fading out to 600 m.
  static constexpr float kCrashMinDistance = 5.0f;
  static constexpr float kCrashMaxDistance = 600.0f;
  // Reverb-zone mix and Doppler level of the crash source. Our sound has no
  // reverb zones, so the mix is named here and goes nowhere; the Doppler
  // level is the source's, heard once the source is made 3D (the crash
  // source as set up here is 2D, at the source's default blend).
  static constexpr float kCrashReverbZoneMix = 1.5f;
  static constexpr float kCrashDopplerLevel = 2.0f;

  // A crash record for damage to come; nothing writes or reads it yet.
  engine::Contact hitPoint;
  bool collisionSystemOn = false;
  engine::Ref<engine::AudioSource> crashSound;
  std::shared_ptr<engine::AudioClip> collisionSound;
  float collisionVolume = 0.0f;
  engine::Ref<AnyCarAI> ACAI;

  // Adds a new source for clip to this object and keeps it as crashSound:
  // no loop, pitch 1, the crash distances and Doppler level, not playing;
  // everything else at the source's defaults.
  engine::AudioSource& SetUpCollisionAudioSource(std::shared_ptr<engine::AudioClip> clip);

  void OnContactEnter(const engine::Contact& contact) override;

 protected:
  void OnStart() override;
};
