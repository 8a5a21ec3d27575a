#pragma once
// The effects of one wheel of a computer-driven car, on its wheel-collider
// object: tyre smoke at the wheel's lowest point, a skid trail that hangs
// under the wheel while it skids and is let go (and cleared 15 s later)
// when it stops, and the skid sound. Every frame it also notes whether the
// ground under the wheel has changed its slope, for a suspension sound.
//
// Nothing in the car's family calls the effects: they are there for the
// scenes and scripts that want them.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "extras/ai/AIWheelCollider.h"

class AnyCarAI;

class WheelsFXAI : public engine::Component {
 public:
  // A finished trail stays on the road this long, s.
  static constexpr float kFinishedTrailSeconds = 15.0f;
  // Where finished trails go; nothing sets it, so they go to the top of
  // the scene.
  static inline engine::Transform* skidTrailsDetachedParent = nullptr;

  engine::Ref<engine::ParticleEmitter> skidParticles;
  engine::Ref<engine::SceneObject> skidTrailPrefab;
  engine::Ref<engine::AudioSource> skidAudioSource;
  bool skidding = false;
  bool playingAudio = false;
  bool suspensionSoundOn = false;

  engine::Ref<AnyCarAI> carAI;
  engine::Ref<AIWheelCollider> wheelCollider;
  engine::Ref<engine::Transform> skidTrail;

  void EmitTyreSmoke();
  void EndSkidTrail();
  void PlayAudio();
  void StopAudio();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void StartSkidTrail();
  float Radius() const;

  glm::vec3 _lastNormal{0.0f};
  bool _seenFrame = false;
};
