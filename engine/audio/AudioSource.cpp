/*
 * Records settings and requests on the source and passes them to the audio system through Changed.
 * The first such call registers the source, which marks every setting as changed, so values held
 * until then reach its channel. Queries and Stop, Pause and UnPause do not register it. Release
 * ends the link.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Written so that NaN lands on the low end.
float ClampTo(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

}  // namespace

// The copy starts with no system and no channel, and registers for itself when first needed.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      spatialBlend_(o.spatialBlend_),
      minDistance_(o.minDistance_),
      maxDistance_(o.maxDistance_),
      dopplerLevel_(o.dopplerLevel_),
      loop_(o.loop_) {}

AudioSource::~AudioSource() { Release(); }

AudioSystem& AudioSource::System() {
  if (!system_) {
    system_ = &AudioSystem::Get(sceneObject().scene().runtime());
    system_->Register(*this);
  }
  return *system_;
}

// The record is filled in before Apply reads and clears it. A request replaces the previous one;
// there is no queue.
void AudioSource::Changed(std::uint8_t what, Request request) {
  changes_ |= what;
  request_ = request;
  System().Apply(*this);
}

// Runs from both OnDestroy and the destructor; clearing system_ makes the second call do nothing.
void AudioSource::Release() {
  if (!system_) return;
  system_->Unregister(*this);
  system_ = nullptr;
  channel_ = -1;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  Changed(kClipChanged);
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampTo(volume, 0.0f, 1.0f);
  Changed(kVolumeChanged);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = ClampTo(pitch, 0.0f, kMaxPitch);
  Changed(kPitchChanged);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Changed(kLoopChanged);
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = ClampTo(blend, 0.0f, 1.0f);
  Changed(kPlacementChanged);
}

// Keeps minDistance_ <= maxDistance_ by raising the maximum: a minimum of 10 with a maximum of 5
// gives 10 and 10. SetMaxDistance instead holds its own value at the minimum.
void AudioSource::SetMinDistance(float metres) {
  minDistance_ = ClampTo(metres, 0.0f, kMaxDistanceLimit);
  if (maxDistance_ < minDistance_) maxDistance_ = minDistance_;
  Changed(kPlacementChanged);
}

void AudioSource::SetMaxDistance(float metres) {
  maxDistance_ = ClampTo(metres, minDistance_, kMaxDistanceLimit);
  Changed(kPlacementChanged);
}

// Read by the system as it places the sources each frame.
void AudioSource::SetDopplerLevel(float level) { dopplerLevel_ = ClampTo(level, 0.0f, kMaxDopplerLevel); }

void AudioSource::Play() { Changed(0, Request::Play); }

// A source that never met the system plays nothing to stop, pause or resume;
// asking would only make a system for a runtime that may be going away.
void AudioSource::Stop() {
  if (system_) Changed(0, Request::Stop);
}

void AudioSource::Pause() {
  if (system_) Changed(0, Request::Pause);
}

void AudioSource::UnPause() {
  if (system_) Changed(0, Request::UnPause);
}

bool AudioSource::IsPlaying() const { return system_ && system_->IsPlaying(*this); }

bool AudioSource::IsPaused() const { return system_ && system_->IsPaused(*this); }

float AudioSource::time() const { return system_ ? system_->TimeOf(*this) : 0.0f; }

// Times past the end are held at the clip's length, and without a clip at 0. seekTo_ must be set
// first, since Changed applies the seek before it returns.
void AudioSource::SetTime(float seconds) {
  seekTo_ = ClampTo(seconds, 0.0f, clip_ ? clip_->length() : 0.0f);
  Changed(0, Request::Seek);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  // A null clip stops here because the system reads the clip's length as it starts the voice.
  if (clip) System().PlayOneShot(*this, std::move(clip), volumeScale);
}

int AudioSource::oneShotsPlaying() const { return system_ ? system_->VoicesOf(*this) : 0; }

// No change and no request, yet the call still registers the source.
void AudioSource::OnCreate() { Changed(0); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

}  // namespace engine
