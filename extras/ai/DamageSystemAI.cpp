/*
 * Copies the car's crash settings once at start, then answers each new contact with a one-shot of
 * the crash clip. The source that plays it is made on the first crash that can sound and reused by
 * later ones.
 */
#include "extras/ai/DamageSystemAI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "extras/ai/AnyCarAI.h"

void DamageSystemAI::OnStart() {
  ACAI = GetComponent<AnyCarAI>();
  // With no AnyCarAI on this same object the defaults stay, so collisionSystemOn is false and
  // contacts are silent.
  if (const AnyCarAI* car = ACAI.get()) {
    collisionSystemOn = car->collisionSystem;
    collisionSound = car->collisionSound;
    collisionVolume = car->collisionVolume;
  }
}

engine::AudioSource& DamageSystemAI::SetUpCollisionAudioSource(std::shared_ptr<engine::AudioClip> clip) {
  engine::AudioSource& source = sceneObject().AddComponent<engine::AudioSource>();
  source.SetClip(std::move(clip));
  source.SetLoop(false);
  source.SetPitch(1.0f);
  source.SetMinDistance(kCrashMinDistance);
  source.SetMaxDistance(kCrashMaxDistance);
  source.SetDopplerLevel(kCrashDopplerLevel);
  crashSound = &source;
  return source;
}

void DamageSystemAI::OnContactEnter(const engine::Contact&) {
  if (!collisionSystemOn || !collisionSound) return;
  engine::AudioSource* source = crashSound.get();
  if (!source) source = &SetUpCollisionAudioSource(collisionSound);
  source->PlayOneShot(collisionSound, collisionVolume);
}
