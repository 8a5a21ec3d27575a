#include "game/audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Instance.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace Torvend {

using Slot = engine::InstanceSlot<SoundManager>;

namespace {

// The clip at i, or none when the list has no clip there.
const SoundManager::Clip* At(const std::vector<SoundManager::Clip>& list, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= list.size() || !list[static_cast<std::size_t>(i)]) return nullptr;
  return &list[static_cast<std::size_t>(i)];
}

}  // namespace

SoundManager& SoundManager::Instance() { return Slot::GetOrCreate("SoundManager"); }

SoundManager* SoundManager::Registered() { return Slot::Get(); }

void SoundManager::OnCreate() {
  registered_ = Slot::RegisterOrDestroySelf(*this);
  if (registered_) SoundHook::SetInstance(this);
}

void SoundManager::OnDestroy() {
  if (registered_ && SoundHook::Instance() == this) SoundHook::SetInstance(nullptr);
  // Fades whose ends call back here go with the manager.
  if (engine::AudioSource* music = sourceMusic.get())
    if (engine::Tweens* tweens = engine::CurrentRuntime().service<engine::Tweens>()) tweens->Kill(*music);
}

// --- effects and clicks ---------------------------------------------------------------------

void SoundManager::PlaySoundOther(int clip, float vol) {
  engine::AudioSource* source = sourceOther.get();
  if (const Clip* c = At(clipsOther, clip); c && source) source->PlayOneShot(*c, vol);
}

void SoundManager::PlaySoundUIRandom() {
  if (clipsUI.empty()) return;
  PlaySoundUI(engine::Random::Global().Range(0, static_cast<int>(clipsUI.size())), 1.0f);
}

void SoundManager::PlaySoundUI(int clip, float vol) {
  engine::AudioSource* source = sourceUI.get();
  if (const Clip* c = At(clipsUI, clip); c && source) source->PlayOneShot(*c, vol);
}

// --- music ----------------------------------------------------------------------------------

void SoundManager::OnStart() {
  idTrack = clipsMusic.empty() ? 0 : engine::Random::Global().Range(0, static_cast<int>(clipsMusic.size()));
  isEmptyTrack = false;
}

void SoundManager::OnFrame() {
  if (isChange || !HasPlaylist()) return;
  if (curLength < 0.0f) {
    if (isEmptyTrack) {
      // The track is ending: its fade-out starts the silence.
      isEmptyTrack = false;
      curLength = kSilence;
      StopMusic(kTrackFadeOut);
    } else {
      // The silence is over (or the game has just begun).
      isChange = true;
      if (idTrack < 0 || static_cast<std::size_t>(idTrack) >= clipsMusic.size()) idTrack = 0;
      ChangeMusic(idTrack, kChangeFade);
      isEmptyTrack = true;
    }
  }
  curLength -= engine::Time::delta();
}

void SoundManager::ChangeMusic(int clip, float dx) {
  engine::AudioSource* source = sourceMusic.get();
  if (!source) {
    // Nothing to fade: the track's turn passes in silence.
    PlayMusic(clip);
    return;
  }
  // The callback holds only this (small enough to need no heap); the
  // manager's end kills the source's fades, so it never outlives it.
  pendingTrack_ = clip;
  engine::Tweens::Get().Volume(*source, 0.0f, dx).OnComplete([this] { PlayMusic(pendingTrack_); });
}

void SoundManager::PlayMusic(int clip) {
  ++idTrack;
  isChange = false;
  engine::AudioSource* source = sourceMusic.get();
  const Clip* track = At(clipsMusic, clip);
  const bool hasVolume = clip >= 0 && static_cast<std::size_t>(clip) < volumeMusic.size();
  if (!source || !track || !hasVolume) {
    // No such track to play: its phase ends at once and the silence follows.
    curLength = 0.0f;
    return;
  }
  source->SetClip(*track);
  engine::Tweens::Get().Volume(*source, volumeMusic[static_cast<std::size_t>(clip)], kTrackFadeIn);
  source->Play();
  curLength = (*track)->length() - kTrackEndLead;
}

void SoundManager::StopMusic(float dx) {
  engine::AudioSource* source = sourceMusic.get();
  if (!source) return;
  engine::Tweens::Get().Volume(*source, 0.0f, dx).OnComplete([this] {
    if (engine::AudioSource* s = sourceMusic.get()) s->Stop();
  });
}

}  // namespace Torvend
