/*
 * Turns real frame times into game time and fixed physics steps. A frame calls BeginFrame, then
 * AccumulateFixedTime, then BeginFixedStep with the returned step until it gives false, with
 * EndFixedStep after each step so that Time::delta goes back to frame time. Time reads and sets
 * the clock of the current runtime.
 */
#include "engine/core/Clock.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

void Clock::BeginFrame(float dt) {
  if (!(dt >= 0)) dt = 0;  // NaN or negative frame times never reach the game
  unscaledDelta = dt;
  unscaledTime += dt;
  frameScale = timeScale > 0 ? timeScale : 0.0f;
  delta = std::min(dt, maxDelta) * frameScale;
  time += delta;
  ++frameCount;
}

float Clock::AccumulateFixedTime() {
  accumulator += delta;
  // The step shrinks with the scale, so slow motion keeps its step rate: at scale 0.5 a 0.02 s
  // frame adds 0.01 and the default step is 0.01 too, still one step.
  const float fixed = fixedDelta * frameScale;
  if (!(fixed > 0)) {
    accumulator = 0;
    return 0;
  }
  return fixed;
}

bool Clock::BeginFixedStep(float fixed) {
  // A tiny tolerance keeps 0.02 s frames from skipping a step to round-off.
  if (!(fixed > 0) || !(accumulator + 1e-7 >= fixed)) return false;
  // The tolerance can leave this up to 1e-7 below zero; the next frame's time makes up for it.
  accumulator -= fixed;
  inPhysicsStep = true;
  ++physicsStepCount;
  fixedTime += fixed;
  return true;
}

float Time::delta() {
  const Clock& k = CurrentRuntime().clock();
  return k.inPhysicsStep ? k.fixedDelta * std::max(0.0f, k.timeScale) : k.delta;
}
float Time::fixedDelta() { return CurrentRuntime().clock().fixedDelta; }
float Time::unscaledDelta() { return CurrentRuntime().clock().unscaledDelta; }
float Time::time() { return static_cast<float>(CurrentRuntime().clock().time); }
double Time::timeAsDouble() { return CurrentRuntime().clock().time; }
float Time::unscaledTime() { return static_cast<float>(CurrentRuntime().clock().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(CurrentRuntime().clock().fixedTime); }
float Time::timeScale() { return CurrentRuntime().clock().timeScale; }
// NaN, negative and huge scales become 1 rather than the nearest limit.
void Time::SetTimeScale(float s) { CurrentRuntime().clock().timeScale = (s >= 0 && s < 1e6f) ? s : 1.0f; }
std::int64_t Time::frameCount() { return CurrentRuntime().clock().frameCount; }
bool Time::inPhysicsStep() { return CurrentRuntime().clock().inPhysicsStep; }
int Time::targetFrameRate() { return CurrentRuntime().clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { CurrentRuntime().clock().targetFrameRate = fps; }

}  // namespace engine
