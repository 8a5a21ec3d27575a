#pragma once
// A list of clips played once with a random volume and pitch: footsteps,
// landings, jumps. Which clip plays next is an ItemSelection method; the one
// used by default never plays the same clip twice in a row.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "player/surfaces/ItemSelection.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Staltor {

class SoundPlayer {
 public:
  using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

  // Each play draws its volume and pitch: a fresh player plays at half to
  // three quarters of the volume asked and a tenth either way in pitch, so
  // the same few clips repeated step after step never sound mechanical.
  static constexpr float kDefaultMinVolume = 0.5f;
  static constexpr float kDefaultMaxVolume = 0.75f;
  static constexpr float kDefaultMinPitch = 0.9f;
  static constexpr float kDefaultMaxPitch = 1.1f;

  SoundPlayer() = default;
  explicit SoundPlayer(ClipList clips) : m_Clips(std::move(clips)) {}

  void SetClips(ClipList clips) { m_Clips = std::move(clips); }
  // Both ends within 0..1.
  void SetVolumeRange(const glm::vec2& range) { m_VolumeRange = range; }
  // Both ends within 0.5..1.5.
  void SetPitchRange(const glm::vec2& range) { m_PitchRange = range; }

  int ClipCount() const { return static_cast<int>(m_Clips.size()); }
  // In their current order (RandomExcludeLast reorders them).
  const ClipList& Clips() const { return m_Clips; }
  std::int32_t LastClipPlayed() const { return m_LastClipPlayed; }

  // Once on source at a drawn volume times volume, with a drawn pitch.
  void Play(engine::AudioSource* source, float volume = 1.0f) {
    Play(ItemSelection::Method::RandomExcludeLast, source, volume);
  }
  void Play(ItemSelection::Method selectionMethod, engine::AudioSource* source, float volume = 1.0f);
  // Once, in 3D, at a world position (the pitch is left alone).
  void PlayAtPosition(ItemSelection::Method selectionMethod, const glm::vec3& position, float volume = 1.0f);
  // Once on the scene's 2D source (AudioUtils).
  void Play2D(ItemSelection::Method selectionMethod = ItemSelection::Method::RandomExcludeLast, float volume = 1.0f);

 private:
  // The clip to play next, or none for an empty list.
  const std::shared_ptr<engine::AudioClip>* Next(ItemSelection::Method method);

  ClipList m_Clips;
  glm::vec2 m_VolumeRange{kDefaultMinVolume, kDefaultMaxVolume};
  glm::vec2 m_PitchRange{kDefaultMinPitch, kDefaultMaxPitch};
  std::int32_t m_LastClipPlayed = -1;
};

}  // namespace Staltor
