#pragma once
// The game scene's sounds: the background music as a playlist with long
// silences between tracks, the interface clicks and the one-shot effects
// (fitting, dropping and picking up parts, doors, lights, car panels).
// Other components name an effect by its index in clipsOther (the table in
// game/hooks/SoundHook.h), through the sound hook or Instance().
//
// The playlist, phase by phase. At start idTrack is a random track and the
// first frame ends the opening "silence" at once, so on the second frame the
// first change begins: the music source fades to 0 over 2.5 s, then the
// track starts and fades in to its own volume over 1 s. A track's phase
// lasts its length less 3 s: then it fades out over 1 s (so it is stopped 2
// s before its end) and 90 s of silence begin, counted from the start of
// that fade. The next change runs its 2.5 s fade on the stopped source and
// the next track fades in. The list runs in order from the random first
// track and starts again at track 0 after the last. While a change fades,
// nothing counts down.
//
// Nothing plays, and nothing is indexed out of range, without a music
// source, with an empty playlist, for a track that has no clip or no volume
// entry (its phase ends at once and the silence follows), for an effect or
// click index without a clip, or with an empty click list. A manager made by
// Instance() has no sources and no lists: it is silent.
//
// One per scene: the first created registers, a later one destroys its own
// object; it is not kept across scene loads, and a destroyed one reads as
// none.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/hooks/SoundHook.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Torvend {

class SoundManager : public engine::Component, public SoundHook {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  // Silence between two tracks, from the start of the fade-out, s.
  static constexpr float kSilence = 90.0f;
  // A track's phase ends this long before the clip does, s: 1 s of fade-out
  // and 2 s to spare, so no track is ever cut off by its own end.
  static constexpr float kTrackEndLead = 3.0f;
  static constexpr float kTrackFadeIn = 1.0f;
  static constexpr float kTrackFadeOut = 1.0f;
  // The fade that begins a change of track, s.
  static constexpr float kChangeFade = 2.5f;

  engine::Ref<engine::AudioSource> sourceOther;
  engine::Ref<engine::AudioSource> sourceUI;
  engine::Ref<engine::AudioSource> sourceMusic;
  std::vector<float> volumeMusic;  // target volume of each track, by playlist index
  std::vector<Clip> clipsUI;       // the interface clicks
  std::vector<Clip> clipsMusic;    // the playlist
  std::vector<Clip> clipsOther;    // the effects, ten entries
  int idTrack = 0;                 // playlist position of the next track
  float curLength = 0.0f;          // seconds left in the present phase
  bool isChange = false;           // a change of track is fading
  bool isEmptyTrack = false;       // a track plays (else the silence runs)

  // The registered manager; a silent one on a new object "SoundManager"
  // when none is.
  static SoundManager& Instance();
  // The registered manager, or none; never makes one.
  static SoundManager* Registered();

  // Effect `clip` once on the effect source at `vol`, over whatever plays.
  void PlaySoundOther(int clip, float vol = 1.0f) override;
  // One click of clipsUI at random, at volume 1.
  void PlaySoundUIRandom();
  void PlaySoundUI(int clip = 0, float vol = 1.0f);

  // Fades the music out over dx, then PlayMusic(clip).
  void ChangeMusic(int clip, float dx = 1.5f);
  // Track `clip` starts and fades in to its volume; the next track is the
  // one after it; the phase lasts its length less kTrackEndLead.
  void PlayMusic(int clip);
  // Fades the music out over dx, then stops it.
  void StopMusic(float dx);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  bool HasPlaylist() const { return sourceMusic && !clipsMusic.empty(); }

  bool registered_ = false;
  int pendingTrack_ = 0;  // the track a running change will start
};

}  // namespace Torvend
