/*
 * Keeps a wheel's squeal loop playing and makes it heard or silent through the volume alone,
 * resampled from the slip on a countdown.
 */
#include "vehicle/effects/SkidSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace Pandrel::Vexa::Effect {

SkidSound::SkidSound(const SkidSound& other) = default;

void SkidSound::OnCreate() {
  WheelEffectBase::OnCreate();
  AddAudioSource();
}

void SkidSound::AddAudioSource() {
  engine::AudioSource& source = sceneObject().AddComponent<engine::AudioSource>();
  source.SetClip(_clip);
  source.SetLoop(true);
  source.SetVolume(0.0f);
  source.SetSpatialBlend(1.0f);
  source.Play();
  _audioSource = &source;
}

void SkidSound::OnFrame() { UpdateSound(engine::Time::delta()); }

void SkidSound::UpdateSound(float dt) {
  MoveToContactPosition();
  engine::AudioSource* source = _audioSource.get();
  if (!source || !Wheel()) return;
  timerAudio -= dt;
  if (timerAudio < 0.0f) {
    // With the default maximum, slip 0.8 gives 0.4 and is heard; slip 0.5 gives 0.25 and is muted.
    const float v = SlipAmount() * _maxVolume;
    source->SetVolume(v > kMinAudibleVolume ? v : 0.0f);
    // Restarting from the full interval drops any overshoot, so long frames stretch the spacing.
    timerAudio = timeSleep;
  }
}

}  // namespace Pandrel::Vexa::Effect
