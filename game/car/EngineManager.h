#pragma once
// The engine bay while the engine runs: the fan blades spin and the engine
// block shakes. It also switches the engine sound with the engine.
//
// Scene-set: fan (the blades, each turned about its own local z axis),
// engineShake (the block that shakes about its rest position, recorded at
// start) and shakeDelta (the shake's size: metres per second of frame time;
// the block stands within frame time x shakeDelta of its rest).
//
// The car's manager calls UpdEngine every frame. While stopped nothing moves
// and the block keeps whatever offset it had.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "vehicle/effects/EngineSound.h"

namespace Torvend {

class EngineManager : public engine::Component {
 public:
  // Fan speed, degrees per second.
  static constexpr float kFanDegreesPerSecond = 450.0f;
  // The block takes a new offset on frames whose count is a multiple of
  // this, and holds it in between.
  static constexpr int kShakeEveryFrames = 4;

  std::vector<engine::Ref<engine::Transform>> fan;
  bool isStarted = false;
  engine::Ref<engine::Transform> engineShake;
  float shakeDelta = 0.0f;
  engine::Ref<Pandrel::Vexa::Effect::EngineSound> engSound;
  glm::vec3 startPos{0.0f};

  // Starts (true) or stops the engine bay; the engine sound follows.
  void SetStarted(bool started);
  void UpdEngine();

 protected:
  void OnStart() override;

 private:
  bool hasRest_ = false;
};

}  // namespace Torvend
