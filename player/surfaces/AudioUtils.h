#pragma once
// The scene's sound helpers: a 2D source for interface sounds, making a
// source on a new object, and volume fades.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "player/entity/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace Staltor {

class AudioUtils : public Singleton<AudioUtils> {
 public:
  AudioUtils() = default;
  AudioUtils(const AudioUtils&) = delete;

  void Set2DAudioSource(engine::AudioSource* source);
  // Once on the 2D source; nothing without one.
  void Play2D(const std::shared_ptr<engine::AudioClip>& clip, float volume);
  // A new object named name under parent at localPosition, with a source.
  static engine::AudioSource* CreateAudioSource(const std::string& name, engine::Transform* parent,
                                                const glm::vec3& localPosition, bool is2D = false,
                                                float startVolume = 1.0f, float minDistance = 1.0f);
  // Fades source toward targetVolume by speed per second (replacing a fade
  // already running on it); a source faded to exactly 0 is stopped.
  void LerpVolumeOverTime(engine::AudioSource* source, float targetVolume, float speed);
  bool IsFading(const engine::AudioSource* source) const { return m_LevelSetters.count(source) > 0; }

 private:
  engine::Routine C_LerpVolumeOverTime(engine::Ref<engine::AudioSource> source, float targetVolume, float speed);

  std::map<const engine::AudioSource*, engine::RoutineHandle> m_LevelSetters;
  engine::Ref<engine::AudioSource> m_2DAudioSource;
};

}  // namespace Staltor
