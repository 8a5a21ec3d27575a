// One input update as the game runs it: the driving reader's and the walking
// bridge's action sets, both enabled, with ten controls held (target: under
// 5 microseconds).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "input/PlayerInput.h"

namespace {

void PushKey(SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  SDL_PushEvent(&e);
}

void PushMotion(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  SDL_PushEvent(&e);
}

struct Game {
  engine::Runtime rt;
  engine::InputSystem& input = engine::InputSystem::Get();
  PlayerInput car, walk;
  SDL_Joystick* pad = nullptr;
  int padIndex = -1;

  Game() {
    car.gameplay().Enable();
    walk.gameplay().Enable();
    padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    pad = padIndex >= 0 ? SDL_JoystickOpen(padIndex) : nullptr;
    input.BeginFrame();  // the pad arrives
    // Ten held controls: eight keys, the right mouse button, and the pad's
    // south button with its left stick pushed.
    for (SDL_Scancode k : {SDL_SCANCODE_W, SDL_SCANCODE_D, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_SPACE, SDL_SCANCODE_F,
                           SDL_SCANCODE_G, SDL_SCANCODE_Z, SDL_SCANCODE_E})
      PushKey(k);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.state = SDL_PRESSED;
    SDL_PushEvent(&b);
    if (pad) {
      SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 20000);
    }
    for (int i = 0; i < 3; ++i) input.BeginFrame();
  }
  ~Game() {
    if (pad) SDL_JoystickClose(pad);
    if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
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
    PushMotion(1 + (i & 3), -(i & 1));
    ++i;
    game.input.BeginFrame();
  }
  benchmark::DoNotOptimize(game.car.gameplay().LookCar().ReadVector2());
}
BENCHMARK(BM_InputUpdateWithMouseMotion);

}  // namespace
