/*
 * Puts the sound manager and its three audio sources on one scene object, then gives the manager
 * the sources' addresses and the shared clip lists. The manager points at components of its own
 * object, so the sources must stay there as long as it uses them.
 */
#include "scenes/content/GameAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "scenes/content/GameSounds.h"
#include "scenes/content/Music.h"

namespace scenes::content {

Torvend::SoundManager& BuildSoundManager(engine::Scene& scene) {
  engine::SceneObject& o = scene.CreateObject(kSoundManagerName);
  auto& manager = o.AddComponent<Torvend::SoundManager>();
  auto& other = o.AddComponent<engine::AudioSource>();
  auto& ui = o.AddComponent<engine::AudioSource>();
  auto& music = o.AddComponent<engine::AudioSource>();
  music.SetVolume(0.0f);
  const GameSounds& sounds = GameSounds::Shared();
  const Music& tracks = Music::Shared();
  manager.sourceOther = &other;
  manager.sourceUI = &ui;
  manager.sourceMusic = &music;
  manager.clipsOther = sounds.other;
  manager.clipsUI = sounds.clicks;
  // Playlist and volumes come from the same Music object; replace them together.
  manager.clipsMusic = tracks.playlist;
  manager.volumeMusic = tracks.volumes;
  return manager;
}

}  // namespace scenes::content
