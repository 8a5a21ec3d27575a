#pragma once
// The ears: put one on the object of the camera that draws. 3D sound is
// heard from this object's position and facing. With several enabled, the
// one enabled last hears; with none, the ears sit at the world origin facing
// forward.

#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioListener final : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener& o) : Component(o) {}
  ~AudioListener() override;

  // True while this listener is the one that hears.
  bool IsCurrent() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace engine
