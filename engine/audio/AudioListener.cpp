/*
 * Keeps an enabled listener in the audio system's list, whose last entry hears. Enabling appends
 * it and disabling or destruction removes it, so the one enabled before it takes over again.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioListener::~AudioListener() {
  if (system_) system_->RemoveListener(*this);
}

bool AudioListener::IsCurrent() const {
  return system_ && !system_->listeners_.empty() && system_->listeners_.back() == this;
}

void AudioListener::OnEnable() {
  if (!system_) system_ = &AudioSystem::Get(sceneObject().scene().runtime());
  system_->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (system_) system_->RemoveListener(*this);
}

}  // namespace engine
