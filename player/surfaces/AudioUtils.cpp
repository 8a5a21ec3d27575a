/*
 * Keeps one shared 2D source, builds sources on new objects, and runs volume fades as routines.
 * LerpVolumeOverTime starts a routine and files its handle in m_LevelSetters under the source's
 * address; the routine removes that entry when it ends. That map is what IsFading reads and what
 * lets a new fade replace a running one.
 */
#include "player/surfaces/AudioUtils.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Staltor {
namespace {

// A fade ends within a hundredth of its target: a step below what the ear
// tells apart, and the last frames of a slow fade are not worth waiting for.
constexpr float kFadeDoneWithin = 0.01f;

}  // namespace

void AudioUtils::Set2DAudioSource(engine::AudioSource* source) {
  m_2DAudioSource = engine::Ref<engine::AudioSource>(source);
}

void AudioUtils::Play2D(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (engine::AudioSource* source = m_2DAudioSource.get()) source->PlayOneShot(clip, volume);
}

engine::AudioSource* AudioUtils::CreateAudioSource(const std::string& name, engine::Transform* parent,
                                                   const glm::vec3& localPosition, bool is2D, float startVolume,
                                                   float minDistance) {
  engine::SceneObject& holder = engine::CreateObject(name, parent);
  holder.transform().SetLocalPosition(localPosition);
  engine::AudioSource& source = holder.AddComponent<engine::AudioSource>();
  source.SetVolume(startVolume);
  source.SetSpatialBlend(is2D ? 0.0f : 1.0f);
  source.SetMinDistance(minDistance);
  return &source;
}

void AudioUtils::LerpVolumeOverTime(engine::AudioSource* source, float targetVolume, float speed) {
  if (!source) return;
  // The old fade has to stop before the new one starts. Two routines on one source would pull its
  // volume both ways every frame, and the first to finish would erase the other's entry.
  if (auto it = m_LevelSetters.find(source); it != m_LevelSetters.end()) {
    StopRoutine(it->second);
    m_LevelSetters.erase(it);
  }
  const engine::RoutineHandle h =
      StartRoutine(C_LerpVolumeOverTime(engine::Ref<engine::AudioSource>(source), targetVolume, speed));
  // A null handle is not stored, since IsFading takes any entry for a running fade.
  if (h) m_LevelSetters[source] = h;
}

engine::Routine AudioUtils::C_LerpVolumeOverTime(engine::Ref<engine::AudioSource> source, float targetVolume,
                                                 float speed) {
  // The address is saved because the Ref can turn null while the routine waits. It serves purely
  // as a map key and is not dereferenced.
  const engine::AudioSource* key = source.get();
  while (source && std::abs(source->volume() - targetVolume) > kFadeDoneWithin) {
    // The step scales with frame time: at speed 0.5 and a 0.02 s frame the volume moves by at most
    // 0.01.
    source->SetVolume(engine::MoveTowards(source->volume(), targetVolume, engine::Time::delta() * speed));
    co_await engine::NextFrame{};
  }
  if (source && source->volume() == 0.0f) source->Stop();
  m_LevelSetters.erase(key);
}

}  // namespace Staltor
