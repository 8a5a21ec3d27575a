#pragma once
// The pooled object of a surface effect: a sound and the particles of the
// surface's visual template, played together where the effect is placed.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "player/surfaces/SoundPlayer.h"

namespace Staltor::Surfaces {

class SurfaceEffect : public engine::Component {
 public:
  // Once: keeps the sound, adds a source to this object and a copy of the
  // visual template (if any) as a child, and collects the particles below.
  void Init(const SoundPlayer& audioEffect, engine::SceneObject* visualEffect);
  // The sound (never the same clip twice running) at volume, then the particles.
  void Play(float audioVolume);

  bool Initialized() const { return m_Initialized; }
  engine::AudioSource* Source() const { return m_AudioSource.get(); }
  const std::vector<engine::Ref<engine::ParticleEmitter>>& Particles() const { return m_Particles; }
  const SoundPlayer& Audio() const { return m_Audio; }

 private:
  SoundPlayer m_Audio;
  std::vector<engine::Ref<engine::ParticleEmitter>> m_Particles;
  engine::Ref<engine::AudioSource> m_AudioSource;
  bool m_Initialized = false;
};

}  // namespace Staltor::Surfaces
