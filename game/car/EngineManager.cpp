/*
 * Spins the fan and jitters the engine block on UpdEngine calls while started; SetStarted switches
 * both the motion and the sound.
 */
#include "game/car/EngineManager.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Torvend {

void EngineManager::OnStart() {
  if (engine::Transform* block = engineShake.get()) {
    startPos = block->localPosition();
    hasRest_ = true;
  }
}

void EngineManager::SetStarted(bool started) {
  isStarted = started;
  if (Pandrel::Vexa::Effect::EngineSound* sound = engSound.get()) sound->StartEngine(started);
}

void EngineManager::UpdEngine() {
  if (!isStarted) return;
  const float dt = engine::Time::delta();
  for (const engine::Ref<engine::Transform>& blade : fan)
    if (engine::Transform* b = blade.get()) b->Rotate(glm::vec3(0.0f, 0.0f, kFanDegreesPerSecond * dt));
  engine::Transform* block = engineShake.get();
  // The fan has already turned, so this return skips only the shake.
  if (!block || engine::Time::frameCount() % kShakeEveryFrames != 0) return;
  // Started before its first frame: the rest is where the block stands now.
  if (!hasRest_) {
    startPos = block->localPosition();
    hasRest_ = true;
  }
  // Offset from the recorded rest, not from the current position, so shakes never add up: 0.02 s
  // at shakeDelta 0.5 stays within 0.01.
  block->SetLocalPosition(startPos + engine::Random::Global().InsideUnitSphere() * dt * shakeDelta);
}

}  // namespace Torvend
