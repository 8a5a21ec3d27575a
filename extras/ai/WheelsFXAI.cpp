/*
 * Runs a wheel's smoke, skid trail and skid sound on request, and compares the ground normal from
 * frame to frame. The first EmitTyreSmoke of a skid also starts the trail, and EndSkidTrail must
 * be called before another can start. The sound is separate, through PlayAudio and StopAudio.
 */
#include "extras/ai/WheelsFXAI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleEmitter.h"
#include "extras/ai/AIWheelCollider.h"
#include "extras/ai/AnyCarAI.h"

void WheelsFXAI::OnStart() {
  // The wheel collider hangs under the car's body, which hangs under the car.
  if (const engine::Transform* up = transform().parent(); up && up->parent())
    carAI = up->parent()->sceneObject().GetComponent<AnyCarAI>();
  wheelCollider = GetComponent<AIWheelCollider>();
}

float WheelsFXAI::Radius() const { return wheelCollider ? wheelCollider->radius : 0.0f; }

void WheelsFXAI::OnFrame() {
  WheelHitAI hit;
  if (AIWheelCollider* w = wheelCollider.get()) w->GetGroundHit(hit);
  // The first frame has no earlier normal to compare with, so it only stores one.
  suspensionSoundOn = _seenFrame && hit.normal != _lastNormal;
  _lastNormal = hit.normal;
  _seenFrame = true;
}

void WheelsFXAI::EmitTyreSmoke() {
  if (engine::ParticleEmitter* smoke = skidParticles.get()) {
    smoke->transform().SetPosition(transform().position() - transform().up() * Radius());
    smoke->Emit(1);
  }
  if (!skidding) StartSkidTrail();
}

void WheelsFXAI::StartSkidTrail() {
  // Set before the prefab check, so a wheel without a prefab still counts as skidding, and
  // repeated smoke calls do not come back here until EndSkidTrail.
  skidding = true;
  const engine::SceneObject* prefab = skidTrailPrefab.get();
  if (!prefab) return;
  // A copy exists as soon as it is made: it goes under the wheel at once.
  engine::SceneObject& trail = engine::Copy(*prefab);
  skidTrail = &trail.transform();
  skidTrail->SetParent(&transform());
  skidTrail->SetLocalPosition(-glm::vec3(0.0f, 1.0f, 0.0f) * Radius());
}

void WheelsFXAI::EndSkidTrail() {
  if (!skidding) return;
  skidding = false;
  if (engine::Transform* trail = skidTrail.get()) {
    // Let go before the timed destruction, so the trail no longer follows the wheel during its
    // last 15 s.
    trail->SetParent(skidTrailsDetachedParent);
    engine::Destroy(trail->sceneObject(), kFinishedTrailSeconds);
  }
}

void WheelsFXAI::PlayAudio() {
  if (engine::AudioSource* source = skidAudioSource.get()) source->Play();
  playingAudio = true;
}

void WheelsFXAI::StopAudio() {
  if (engine::AudioSource* source = skidAudioSource.get()) source->Stop();
  playingAudio = false;
}
