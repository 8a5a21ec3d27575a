/*
 * Init equips the object with a source, its sound list and a copy of the visual template; Play
 * then triggers sound and particles together. Until Init has run, Play does nothing.
 */
#include "player/surfaces/SurfaceEffect.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Staltor::Surfaces {

void SurfaceEffect::Init(const SoundPlayer& audioEffect, engine::SceneObject* visualEffect) {
  // A second call would add another source and another copy of the visual.
  if (m_Initialized) return;
  m_Audio = audioEffect;
  m_AudioSource = engine::Ref<engine::AudioSource>(&sceneObject().AddComponent<engine::AudioSource>());
  if (visualEffect) {
    engine::Copy(*visualEffect, transform().position(), transform().rotation(), &transform());
    std::vector<engine::ParticleEmitter*> found;
    // The search has to follow the copy, which is a child by now, or its emitters would be missed.
    sceneObject().GetComponentsInChildren<engine::ParticleEmitter>(found, true);
    for (engine::ParticleEmitter* p : found) m_Particles.emplace_back(p);
  }
  m_Initialized = true;
}

void SurfaceEffect::Play(float audioVolume) {
  if (!m_Initialized) return;
  m_Audio.Play(ItemSelection::Method::RandomExcludeLast, m_AudioSource.get(), audioVolume);
  // The Refs are tested each time, as an emitter may have been destroyed since Init.
  for (const engine::Ref<engine::ParticleEmitter>& p : m_Particles)
    if (p) p->Play();
}

}  // namespace Staltor::Surfaces
