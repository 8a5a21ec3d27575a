#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// 0..1, with NaN as 0.
float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// World z is forward, OpenAL's forward is -z.
void PlaceAt(ALuint id, const glm::vec3& p) { alSource3f(id, AL_POSITION, p.x, p.y, -p.z); }
void SetVelocity(ALuint id, const glm::vec3& v) { alSource3f(id, AL_VELOCITY, v.x, v.y, -v.z); }

void PlaceIn2D(ALuint id) {
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
  SetVelocity(id, glm::vec3(0.0f));
}

void PlaceIn3D(ALuint id, const glm::vec3& p, float minDistance, float maxDistance) {
  alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
  alSourcef(id, AL_REFERENCE_DISTANCE, minDistance);
  alSourcef(id, AL_MAX_DISTANCE, maxDistance);
  alSourcef(id, AL_ROLLOFF_FACTOR, 1.0f);
  PlaceAt(id, p);
}

}  // namespace

AudioSystem::AudioSystem(AudioSettings settings) {
  sampleRate_ = settings.sampleRate > 0 ? settings.sampleRate : 44100;
  if (!OpenDevice(settings)) {
    output_ = AudioOutput::Silent;
    if (settings.output != AudioOutput::Silent)
      LogInfo("no sound device could be opened; the game runs silent");
  }
  voices_.resize(static_cast<std::size_t>(std::max(1, settings.voices)));
  if (!silent())
    for (Voice& v : voices_) v.id = NewSource();
  // Room for every source a scene has, so that none grows the list in play.
  channels_.reserve(256);
  listeners_.reserve(8);
}

AudioSystem::~AudioSystem() {
  // Sources and listeners normally go with their scenes first; any left over
  // forget this system so that they never reach it again.
  for (Channel& c : channels_) {
    DeleteSource(c.id);
    c.source->system_ = nullptr;
    c.source->channel_ = -1;
  }
  channels_.clear();
  for (AudioListener* l : listeners_) l->system_ = nullptr;
  listeners_.clear();
  CloseDevice();
}

AudioSystem& AudioSystem::Get() { return Get(CurrentRuntime()); }

AudioSystem& AudioSystem::Get(Runtime& runtime) {
  if (auto* s = runtime.service<AudioSystem>()) return *s;
  return runtime.AddService<AudioSystem>();
}

bool AudioSystem::OpenDevice(const AudioSettings& settings) {
  if (settings.output == AudioOutput::Silent) return false;
  const ALCint* attrs = nullptr;
  // Tests measure panning and loudness: no head-related filtering, no limiter.
  const ALCint loopbackAttrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                  ALC_FREQUENCY, sampleRate_, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT,
                                  ALC_FALSE, 0};
  if (settings.output == AudioOutput::Loopback) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render_) return false;
    device_ = open(nullptr);
    if (!device_) return false;
    if (!supported(device_, sampleRate_, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
      alcCloseDevice(device_);
      device_ = nullptr;
      return false;
    }
    attrs = loopbackAttrs;
  } else {
    device_ = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    if (!device_) return false;
  }
  context_ = alcCreateContext(device_, attrs);
  if (!context_) {
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  alcMakeContextCurrent(context_);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  ALCint freq = 0;
  alcGetIntegerv(device_, ALC_FREQUENCY, 1, &freq);
  if (freq > 0) sampleRate_ = freq;
  output_ = settings.output;
  alGetError();
  return true;
}

void AudioSystem::CloseDevice() {
  if (!device_) return;
  MakeCurrent();
  for (Voice& v : voices_) {
    if (v.id) {
      alSourceStop(v.id);
      alDeleteSources(1, &v.id);
    }
    v = Voice{};
  }
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
}

void AudioSystem::MakeCurrent() const {
  // Only one context is current per process; a second runtime's audio (in a
  // test) may have taken it.
  if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = Unit(volume);
  if (context_) {
    MakeCurrent();
    alListenerf(AL_GAIN, masterVolume_);
  }
}

// --- OpenAL sources and buffers ----------------------------------------------

unsigned AudioSystem::NewSource() {
  if (!context_) return 0;
  MakeCurrent();
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  // Out of sources: this one plays in silence rather than failing the game.
  return alGetError() == AL_NO_ERROR ? id : 0;
}

void AudioSystem::DeleteSource(unsigned id) {
  if (!context_ || !id) return;
  MakeCurrent();
  ALuint a = id;
  alSourceStop(a);
  alSourcei(a, AL_BUFFER, 0);
  alDeleteSources(1, &a);
}

unsigned AudioSystem::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (!context_ || !clip) return 0;
  MakeCurrent();
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.id;
    // Another clip now lives where a dead one was.
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  // A new clip is a good moment to let go of the copies of dead ones.
  for (auto i = buffers_.begin(); i != buffers_.end();) {
    if (i->second.clip.expired()) {
      alDeleteBuffers(1, &i->second.id);
      i = buffers_.erase(i);
    } else {
      ++i;
    }
  }
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  const auto pcm = clip->pcm();
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    LogError("the sound device refused clip '" + clip->name() + "'");
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_.emplace(clip.get(), Buffer{clip, id});
  return id;
}

// --- channels: the device side of the sources ---------------------------------

void AudioSystem::Register(AudioSource& s) {
  s.channel_ = static_cast<int>(channels_.size());
  channels_.push_back(Channel{.source = &s, .id = NewSource()});
  s.changes_ |= AudioSource::kEverythingChanged;
}

void AudioSystem::Unregister(AudioSource& s) {
  if (s.channel_ < 0) return;
  StopVoicesOf(s);
  Channel& c = ChannelOf(s);
  DeleteSource(c.id);
  // The last channel takes the free place.
  c = channels_.back();
  c.source->channel_ = s.channel_;
  channels_.pop_back();
  s.channel_ = -1;
}

AudioSystem::Channel& AudioSystem::ChannelOf(const AudioSource& s) {
  return channels_[static_cast<std::size_t>(s.channel_)];
}

const AudioSystem::Channel& AudioSystem::ChannelOf(const AudioSource& s) const {
  return channels_[static_cast<std::size_t>(s.channel_)];
}

void AudioSystem::Apply(AudioSource& s) {
  Channel& c = ChannelOf(s);
  const std::uint8_t changes = std::exchange(s.changes_, std::uint8_t{0});
  const AudioSource::Request request = std::exchange(s.request_, AudioSource::Request::None);
  MakeCurrent();
  if (changes & AudioSource::kClipChanged) BindClip(c);
  if (c.id) {
    if (changes & AudioSource::kVolumeChanged) alSourcef(c.id, AL_GAIN, s.volume_);
    if (changes & AudioSource::kPitchChanged) alSourcef(c.id, AL_PITCH, s.pitch_);
    if (changes & AudioSource::kLoopChanged) alSourcei(c.id, AL_LOOPING, s.loop_ ? AL_TRUE : AL_FALSE);
  }
  if (changes & AudioSource::kPlacementChanged) Place(c, true);
  // One-shots take the source's volume, pitch and placement as they play.
  if (changes & (AudioSource::kVolumeChanged | AudioSource::kPitchChanged | AudioSource::kPlacementChanged))
    for (Voice& v : voices_)
      if (v.clip && v.owner == &s) ApplyVoice(v);

  switch (request) {
    case AudioSource::Request::None:
      break;
    case AudioSource::Request::Play:
      Play(c);
      break;
    case AudioSource::Request::Stop:
      Stop(c);
      break;
    case AudioSource::Request::Pause:
      Pause(c);
      break;
    case AudioSource::Request::UnPause:
      UnPause(c);
      break;
    case AudioSource::Request::Seek:
      Seek(c, s.seekTo_);
      break;
  }
}

AudioSystem::PlayState AudioSystem::StateOf(const Channel& c) const {
  if (!c.id) return c.state;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(c.id, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING ? PlayState::Playing : state == AL_PAUSED ? PlayState::Paused : PlayState::Stopped;
}

// A new clip stops what was playing and starts from its beginning.
void AudioSystem::BindClip(Channel& c) {
  c.state = PlayState::Stopped;
  c.silentTime = 0.0f;
  c.cueAt = 0.0f;
  if (!c.id) return;
  alSourceStop(c.id);
  alSourcei(c.id, AL_BUFFER, 0);
  if (const std::shared_ptr<AudioClip>& clip = c.source->clip_)
    alSourcei(c.id, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
}

void AudioSystem::Place(Channel& c, bool force) {
  if (!c.id) return;
  const AudioSource& s = *c.source;
  if (!s.is3D()) {
    if (force || c.placed3D) {
      PlaceIn2D(c.id);  // which stills it too
      c.placed3D = false;
      c.velocity = glm::vec3(0.0f);
    }
    return;
  }
  const std::uint32_t version = s.transform().version();
  if (!force && c.placed3D && version == c.placedVersion) return;
  PlaceIn3D(c.id, s.transform().position(), s.minDistance_, s.maxDistance_);
  c.placed3D = true;
  c.placedVersion = version;
}

// OpenAL's Doppler factor and its listener's velocity are the same for
// every source, so a source's own level goes into the one thing it has of
// its own: the listener stays still for OpenAL, and each source is given its
// velocity relative to the listener times its level. For speeds well under
// that of sound this is the shift of the two moving, scaled by the level; at
// level 0 the source is given no velocity and keeps its pitch.
void AudioSystem::Move(Channel& c, const glm::vec3& listenerVelocity, float dt) {
  const AudioSource& s = *c.source;
  glm::vec3 velocity(0.0f);
  if (s.is3D() && s.dopplerLevel_ > 0.0f) {
    const glm::vec3 at = s.transform().position();
    if (c.tracked && dt > 0.0f) velocity = s.dopplerLevel_ * ((at - c.lastPosition) / dt - listenerVelocity);
    c.lastPosition = at;
    c.tracked = true;
  } else {
    c.tracked = false;
  }
  if (velocity == c.velocity) return;
  c.velocity = velocity;
  if (c.id) SetVelocity(c.id, velocity);
}

void AudioSystem::Play(Channel& c) {
  const float at = std::exchange(c.cueAt, 0.0f);
  if (!c.source->clip_) {
    c.state = PlayState::Stopped;
    return;
  }
  c.state = PlayState::Playing;
  c.silentTime = at;
  if (!c.id) return;
  alSourceStop(c.id);  // back to the start, also when it was playing
  Place(c, true);
  if (at > 0.0f) alSourcef(c.id, AL_SEC_OFFSET, at);
  alSourcePlay(c.id);
}

// Only what plays can pause, and only what is paused goes on: a clip that
// ended on the device stays ended.
void AudioSystem::Pause(Channel& c) {
  if (StateOf(c) != PlayState::Playing) return;
  c.state = PlayState::Paused;
  if (c.id) alSourcePause(c.id);
}

void AudioSystem::UnPause(Channel& c) {
  if (StateOf(c) != PlayState::Paused) return;
  c.state = PlayState::Playing;
  if (c.id) alSourcePlay(c.id);  // a paused source goes on from where it stood
}

void AudioSystem::Stop(Channel& c) {
  c.state = PlayState::Stopped;
  c.silentTime = 0.0f;
  c.cueAt = 0.0f;
  if (c.id) alSourceStop(c.id);
  StopVoicesOf(*c.source);
}

// Stopped, the time is where the next Play begins; otherwise playback jumps.
void AudioSystem::Seek(Channel& c, float seconds) {
  if (StateOf(c) == PlayState::Stopped) {
    c.cueAt = seconds;
    return;
  }
  c.silentTime = seconds;
  if (c.id) alSourcef(c.id, AL_SEC_OFFSET, seconds);
}

// Without an OpenAL source the clip plays on in silence at its pitch, and a
// plain one ends at its length, as it would be heard.
void AudioSystem::AdvanceSilent(Channel& c, float seconds) {
  if (c.id || c.state != PlayState::Playing) return;
  const std::shared_ptr<AudioClip>& clip = c.source->clip_;
  if (!clip) return;
  c.silentTime += seconds * c.source->pitch_;
  const float len = clip->length();
  if (c.silentTime < len) return;
  if (c.source->loop_ && len > 0.0f) {
    c.silentTime = std::fmod(c.silentTime, len);
  } else {
    c.state = PlayState::Stopped;
    c.silentTime = 0.0f;
  }
}

bool AudioSystem::IsPlaying(const AudioSource& s) const { return StateOf(ChannelOf(s)) == PlayState::Playing; }

bool AudioSystem::IsPaused(const AudioSource& s) const { return StateOf(ChannelOf(s)) == PlayState::Paused; }

float AudioSystem::TimeOf(const AudioSource& s) const {
  const Channel& c = ChannelOf(s);
  if (StateOf(c) == PlayState::Stopped) return c.cueAt;
  if (!c.id) return c.silentTime;
  ALfloat t = 0.0f;
  alGetSourcef(c.id, AL_SEC_OFFSET, &t);
  return t;
}

void AudioSystem::PlayOneShot(AudioSource& s, std::shared_ptr<AudioClip> clip, float scale) {
  MakeCurrent();
  StartVoice(*TakeVoice(), &s, std::move(clip), scale, glm::vec3(0.0f));
}

// --- listeners ---------------------------------------------------------------

void AudioSystem::AddListener(AudioListener& l) {
  RemoveListener(l);
  listeners_.push_back(&l);
}

void AudioSystem::RemoveListener(AudioListener& l) { std::erase(listeners_, &l); }

// --- voices ----------------------------------------------------------------

AudioSystem::Voice* AudioSystem::TakeVoice() {
  Voice* oldest = &voices_.front();
  for (Voice& v : voices_) {
    if (!v.clip || !VoicePlaying(v)) return &v;
    if (v.started < oldest->started) oldest = &v;
  }
  return oldest;
}

bool AudioSystem::VoicePlaying(const Voice& v) const {
  if (!v.clip) return false;
  if (!v.id) return v.remaining > 0.0f;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(v.id, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AudioSystem::StartVoice(Voice& v, AudioSource* owner, std::shared_ptr<AudioClip> clip, float scale,
                             const glm::vec3& position) {
  ReleaseVoice(v);
  v.owner = owner;
  v.clip = std::move(clip);
  v.scale = Unit(scale);
  v.position = position;
  v.started = ++voiceSerial_;
  v.remaining = v.clip->length();
  if (!v.id) return;
  const unsigned buffer = BufferFor(v.clip);
  if (!buffer) return;
  alSourcei(v.id, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(v.id, AL_LOOPING, AL_FALSE);
  ApplyVoice(v);
  alSourcePlay(v.id);
}

void AudioSystem::ApplyVoice(Voice& v) const {
  if (!v.id) return;
  MakeCurrent();
  if (v.owner) {
    const AudioSource& s = *v.owner;
    alSourcef(v.id, AL_GAIN, s.volume_ * v.scale);
    alSourcef(v.id, AL_PITCH, s.pitch_);
    if (s.is3D()) {
      PlaceIn3D(v.id, s.transform().position(), s.minDistance_, s.maxDistance_);
      SetVelocity(v.id, ChannelOf(s).velocity);
    } else {
      PlaceIn2D(v.id);
    }
  } else {
    alSourcef(v.id, AL_GAIN, v.scale);
    alSourcef(v.id, AL_PITCH, 1.0f);
    // A sound played at a point falls off as a new 3D source would, and
    // stands still.
    PlaceIn3D(v.id, v.position, AudioSource::kDefaultMinDistance, AudioSource::kDefaultMaxDistance);
    SetVelocity(v.id, glm::vec3(0.0f));
  }
}

void AudioSystem::ReleaseVoice(Voice& v) {
  if (v.id && v.clip) {
    MakeCurrent();
    alSourceStop(v.id);
    alSourcei(v.id, AL_BUFFER, 0);
  }
  v.clip.reset();
  v.owner = nullptr;
  v.remaining = 0.0f;
}

void AudioSystem::StopVoicesOf(const AudioSource& s) {
  for (Voice& v : voices_)
    if (v.owner == &s) ReleaseVoice(v);
}

int AudioSystem::VoicesOf(const AudioSource& s) const {
  int n = 0;
  for (const Voice& v : voices_)
    if (v.owner == &s && VoicePlaying(v)) ++n;
  return n;
}

int AudioSystem::voicesPlaying() const {
  int n = 0;
  for (const Voice& v : voices_)
    if (VoicePlaying(v)) ++n;
  return n;
}

void AudioSystem::PlayAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& position, float volume) {
  if (!clip) return;
  MakeCurrent();
  StartVoice(*TakeVoice(), nullptr, std::move(clip), volume, position);
}

// --- the frame ---------------------------------------------------------------

void AudioSystem::BeginFrame() {
  MakeCurrent();
  // Sources without a device voice play in silence, in real time like sound.
  const float dt = Time::unscaledDelta();
  for (Channel& c : channels_) AdvanceSilent(c, dt);
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    if (!v.id) v.remaining -= dt * (v.owner ? v.owner->pitch_ : 1.0f);
    // Finished one-shots let go of their clips.
    if (!VoicePlaying(v)) ReleaseVoice(v);
  }
}

void AudioSystem::Draw() {
  if (!context_) return;
  MakeCurrent();
  glm::vec3 p(0.0f), f(0.0f, 0.0f, 1.0f), u(0.0f, 1.0f, 0.0f);
  const AudioListener* ears = listeners_.empty() ? nullptr : listeners_.back();
  if (ears) {
    const Transform& t = ears->transform();
    p = t.position();
    f = t.forward();
    u = t.up();
  }
  const float dt = Time::unscaledDelta();
  const glm::vec3 listenerVelocity =
      ears && ears == movedListener_ && dt > 0.0f ? (p - listenerLast_) / dt : glm::vec3(0.0f);
  movedListener_ = ears;
  listenerLast_ = p;
  alListener3f(AL_POSITION, p.x, p.y, -p.z);
  const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, masterVolume_);
  for (Channel& c : channels_) {
    Place(c, false);
    Move(c, listenerVelocity, dt);
  }
  for (Voice& v : voices_)
    if (v.id && v.clip && v.owner && v.owner->is3D()) {
      PlaceAt(v.id, v.owner->transform().position());
      SetVelocity(v.id, ChannelOf(*v.owner).velocity);
    }
}

void AudioSystem::Render(std::span<float> out) {
  const std::size_t frames = out.size() / 2;
  if (output_ != AudioOutput::Loopback || !render_ || frames == 0) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  MakeCurrent();
  render_(device_, out.data(), static_cast<ALCsizei>(frames));
  if (out.size() % 2) out.back() = 0.0f;
}

}  // namespace engine
