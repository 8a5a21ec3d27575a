#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Written so that NaN lands on the low end.
float ClampTo(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      spatialBlend_(o.spatialBlend_),
      minDistance_(o.minDistance_),
      maxDistance_(o.maxDistance_),
      loop_(o.loop_) {}

AudioSource::~AudioSource() { Release(); }

AudioSystem* AudioSource::System() {
  if (!system_) {
    system_ = &AudioSystem::Get(sceneObject().scene().runtime());
    system_->Register(*this);
    id_ = system_->NewSource();
    ApplySettings();
    if (id_ && clip_) alSourcei(id_, AL_BUFFER, static_cast<ALint>(system_->BufferFor(clip_)));
  }
  system_->MakeCurrent();
  return system_;
}

void AudioSource::Release() {
  if (!system_) return;
  system_->StopVoicesOf(*this);
  if (id_) system_->DeleteSource(id_);
  system_->Unregister(*this);
  system_ = nullptr;
  id_ = 0;
  state_ = State::Stopped;
}

void AudioSource::ApplySettings() {
  if (!id_) return;
  alSourcef(id_, AL_GAIN, volume_);
  alSourcef(id_, AL_PITCH, pitch_);
  alSourcei(id_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  ApplyPlacement(true);
}

void AudioSource::ApplyPlacement(bool force) {
  if (!id_) return;
  if (!is3D()) {
    if (force || placed3D_) {
      alSourcei(id_, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(id_, AL_POSITION, 0.0f, 0.0f, 0.0f);
      alSourcef(id_, AL_ROLLOFF_FACTOR, 0.0f);
      placed3D_ = false;
    }
    return;
  }
  const std::uint32_t version = transform().version();
  if (!force && placed3D_ && version == placedVersion_) return;
  const glm::vec3 p = transform().position();
  alSourcei(id_, AL_SOURCE_RELATIVE, AL_FALSE);
  alSourcef(id_, AL_REFERENCE_DISTANCE, minDistance_);
  alSourcef(id_, AL_MAX_DISTANCE, maxDistance_);
  alSourcef(id_, AL_ROLLOFF_FACTOR, 1.0f);
  alSource3f(id_, AL_POSITION, p.x, p.y, -p.z);  // OpenAL's forward is -z
  placed3D_ = true;
  placedVersion_ = version;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  AudioSystem* sys = System();
  if (id_) {
    alSourceStop(id_);
    alSourcei(id_, AL_BUFFER, 0);
  }
  clip_ = std::move(clip);
  state_ = State::Stopped;
  silentTime_ = 0.0f;
  startAt_ = 0.0f;
  if (id_ && clip_) alSourcei(id_, AL_BUFFER, static_cast<ALint>(sys->BufferFor(clip_)));
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampTo(volume, 0.0f, 1.0f);
  AudioSystem* sys = System();
  if (id_) alSourcef(id_, AL_GAIN, volume_);
  sys->UpdateVoicesOf(*this);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = ClampTo(pitch, 0.0f, kMaxPitch);
  AudioSystem* sys = System();
  if (id_) alSourcef(id_, AL_PITCH, pitch_);
  sys->UpdateVoicesOf(*this);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  System();
  if (id_) alSourcei(id_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = ClampTo(blend, 0.0f, 1.0f);
  AudioSystem* sys = System();
  ApplyPlacement(true);
  sys->UpdateVoicesOf(*this);
}

void AudioSource::SetMinDistance(float metres) {
  minDistance_ = ClampTo(metres, 0.0f, 1e9f);
  if (maxDistance_ < minDistance_) maxDistance_ = minDistance_;
  AudioSystem* sys = System();
  ApplyPlacement(true);
  sys->UpdateVoicesOf(*this);
}

void AudioSource::SetMaxDistance(float metres) {
  maxDistance_ = ClampTo(metres, minDistance_, 1e9f);
  AudioSystem* sys = System();
  ApplyPlacement(true);
  sys->UpdateVoicesOf(*this);
}

void AudioSource::Play() {
  System();
  const float at = startAt_;
  startAt_ = 0.0f;
  if (!clip_) {
    state_ = State::Stopped;
    return;
  }
  state_ = State::Playing;
  silentTime_ = at;
  if (!id_) return;
  alSourceStop(id_);  // back to the start, also when it was playing
  ApplyPlacement(true);
  if (at > 0.0f) alSourcef(id_, AL_SEC_OFFSET, at);
  alSourcePlay(id_);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  silentTime_ = 0.0f;
  startAt_ = 0.0f;
  if (!system_) return;
  system_->MakeCurrent();
  if (id_) alSourceStop(id_);
  system_->StopVoicesOf(*this);
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  state_ = State::Paused;
  if (id_) alSourcePause(id_);
}

void AudioSource::UnPause() {
  if (!IsPaused()) return;
  state_ = State::Playing;
  if (id_) alSourcePlay(id_);  // a paused source goes on from where it stood
}

bool AudioSource::IsPlaying() const {
  if (!id_) return state_ == State::Playing;
  system_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(id_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool AudioSource::IsPaused() const {
  if (!id_) return state_ == State::Paused;
  system_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(id_, AL_SOURCE_STATE, &state);
  return state == AL_PAUSED;
}

float AudioSource::time() const {
  if (!IsPlaying() && !IsPaused()) return startAt_;
  if (!id_) return silentTime_;
  ALfloat t = 0.0f;
  alGetSourcef(id_, AL_SEC_OFFSET, &t);
  return t;
}

void AudioSource::SetTime(float seconds) {
  const float len = clip_ ? clip_->length() : 0.0f;
  const float t = ClampTo(seconds, 0.0f, len);
  if (!IsPlaying() && !IsPaused()) {
    startAt_ = t;
    return;
  }
  silentTime_ = t;
  if (id_) alSourcef(id_, AL_SEC_OFFSET, t);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  AudioSystem* sys = System();
  sys->StartVoice(*sys->TakeVoice(), this, std::move(clip), volumeScale, glm::vec3(0.0f));
}

int AudioSource::oneShotsPlaying() const { return system_ ? system_->VoicesOf(*this) : 0; }

void AudioSource::AdvanceSilent(float seconds) {
  if (id_ || state_ != State::Playing || !clip_) return;
  silentTime_ += seconds * pitch_;
  const float len = clip_->length();
  if (silentTime_ < len) return;
  if (loop_ && len > 0.0f) {
    silentTime_ = std::fmod(silentTime_, len);
  } else {
    state_ = State::Stopped;
    silentTime_ = 0.0f;
  }
}

void AudioSource::OnCreate() { System(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

}  // namespace engine
