#pragma once
// The game's clocks: frame time, the fixed physics step and its accumulator,
// the time scale and the unscaled clock, and Time, through which game code
// reads them.
//
// A frame of dt real seconds advances the unscaled clock by dt and the game
// clock by dt (capped at maxDelta) times the time scale. The game time then
// fills the accumulator, and each whole fixed step in it is one physics step,
// inside which the frame time reads as the fixed step. Seconds throughout.

#include <cstdint>

namespace engine {

struct Clock {
  float timeScale = 1;
  float fixedDelta = 0.02f;
  float maxDelta = 1.0f / 3.0f;  // a long hitch never runs more than this much game time
  float delta = 0;
  float unscaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double accumulator = 0;
  std::int64_t frameCount = 0;
  std::int64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  int targetFrameRate = -1;
  // The time scale this frame runs at, as it stood when the frame began
  // (a negative scale counts as 0).
  float frameScale = 1;

  // A frame of dt real seconds begins; NaN or negative frame times count as 0.
  void BeginFrame(float dt);
  // Puts this frame's game time into the accumulator and returns the fixed
  // step in game time, or 0 when time stands still (the accumulator empties).
  float AccumulateFixedTime();
  // Takes one fixed step of `fixed` game seconds out of the accumulator when
  // it holds one, and enters it; false when the frame has no more.
  bool BeginFixedStep(float fixed);
  void EndFixedStep() { inPhysicsStep = false; }
};

struct Time {
  static float delta();          // frame time; the fixed step inside a physics step
  static float fixedDelta();
  static float unscaledDelta();
  static float time();           // game clock, seconds
  static double timeAsDouble();
  static float unscaledTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float s);
  static std::int64_t frameCount();
  static bool inPhysicsStep();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
