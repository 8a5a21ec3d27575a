// One input update as the game runs it: the driving reader's and the walking
// bridge's action sets, both enabled, with ten controls held (target: under
// 5 microseconds).
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "input/PlayerInput.h"

namespace {

using engine::InputFeed;
using engine::Key;

struct Game {
  engine::Runtime rt;
  engine::InputSystem& input = engine::InputSystem::Get();
  PlayerInput car, walk;
  InputFeed::Gamepad pad;

  Game() {
    car.gameplay().Enable();
    walk.gameplay().Enable();
    input.BeginFrame();  // the pad arrives
    // Ten held controls: eight keys, the right mouse button, and the pad's
    // south button with its left stick pushed.
    for (Key k : {Key::W, Key::D, Key::LeftShift, Key::Space, Key::F, Key::G, Key::Z, Key::E})
      InputFeed::SetKey(k, true);
    InputFeed::SetMouseButton(engine::MouseButton::Right, true);
    pad.Button(engine::GamepadButton::South, true);
    pad.Axis(engine::GamepadAxis::LeftX, 20000.0f / 32767.0f);
    for (int i = 0; i < 3; ++i) input.BeginFrame();
  }
};

void BM_InputUpdateTwoSetsTenHeld(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.input.BeginFrame();
  benchmark::DoNotOptimize(game.walk.gameplay().move().ReadVector2());
  if (!game.car.gameplay().HandBrake().IsPressed()) state.SkipWithError("controls are not held");
}
BENCHMARK(BM_InputUpdateTwoSetsTenHeld);

// The same with the mouse moving every frame (both look actions performed).
void BM_InputUpdateWithMouseMotion(benchmark::State& state) {
  Game game;
  int i = 0;
  for (auto _ : state) {
    InputFeed::MoveMouse({1 + (i & 3), -(i & 1)});
    ++i;
    game.input.BeginFrame();
  }
  benchmark::DoNotOptimize(game.car.gameplay().LookCar().ReadVector2());
}
BENCHMARK(BM_InputUpdateWithMouseMotion);

}  // namespace
