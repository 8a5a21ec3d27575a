/*
 * Each play asks Next for a clip, draws a random volume inside the range and multiplies it by the
 * caller's volume. The three ways to play differ in where the sound goes: a given source, a world
 * point or the shared 2D source. Next changes m_LastClipPlayed and may reorder m_Clips, so
 * choosing a clip is never free of side effects.
 */
#include "player/surfaces/SoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "player/surfaces/AudioUtils.h"

namespace Staltor {

const std::shared_ptr<engine::AudioClip>* SoundPlayer::Next(ItemSelection::Method method) {
  if (m_Clips.empty()) return nullptr;
  const int count = ClipCount();
  // An unset or outdated index becomes the last one. With three clips, -1 turns into 2: Sequence
  // then starts at index 0, and RandomExcludeLast swaps item 2 to the front and leaves it out of
  // the first draw.
  if (m_LastClipPlayed < 0 || m_LastClipPlayed >= count) m_LastClipPlayed = count - 1;
  const int index = ItemSelection::Select(m_Clips, m_LastClipPlayed, method);
  // The pointer leads into m_Clips, so it must be used before the list is replaced or reordered.
  return index < 0 ? nullptr : &m_Clips[static_cast<std::size_t>(index)];
}

void SoundPlayer::Play(ItemSelection::Method selectionMethod, engine::AudioSource* source, float volume) {
  // Checked before Next, so a call without a source does not use up a turn in the sequence.
  if (!source || m_Clips.empty()) return;
  const std::shared_ptr<engine::AudioClip>* clip = Next(selectionMethod);
  if (!clip) return;
  engine::Random& random = engine::Random::Global();
  const float v = random.Range(m_VolumeRange.x, m_VolumeRange.y);
  const float pitch = random.Range(m_PitchRange.x, m_PitchRange.y);
  // Pitch belongs to the source, not to the single shot, and stays set after this play.
  source->SetPitch(pitch);
  source->PlayOneShot(*clip, v * volume);
}

void SoundPlayer::PlayAtPosition(ItemSelection::Method selectionMethod, const glm::vec3& position, float volume) {
  const std::shared_ptr<engine::AudioClip>* clip = Next(selectionMethod);
  if (!clip) return;
  const float v = engine::Random::Global().Range(m_VolumeRange.x, m_VolumeRange.y);
  engine::AudioSystem::Get().PlayAtPoint(*clip, position, v * volume);
}

void SoundPlayer::Play2D(ItemSelection::Method selectionMethod, float volume) {
  const std::shared_ptr<engine::AudioClip>* clip = Next(selectionMethod);
  if (!clip) return;
  const float v = engine::Random::Global().Range(m_VolumeRange.x, m_VolumeRange.y);
  if (AudioUtils* utils = AudioUtils::Instance()) utils->Play2D(*clip, v * volume);
}

}  // namespace Staltor
