// The Game scene drawn offscreen at 1280 x 720, whole frames (the game's
// steps, physics, drawing the world and the display, and waiting for the
// picture to be done), from the two views a player spends the game in:
//
//   Chase:  the chase camera behind the muscle car driving down the road at
//           about 60 km/h, from the start tile's far end onto the next tiles;
//   Garage: the player's own eyes at the start, at the garage, looking at
//           both cars and down the road.
//
// Aim, on the software renderer: 60 frames a second or more with 8
// rasteriser threads, 90 or more with 15 (LP_NUM_THREADS). Each view runs a
// fixed number of frames, so that every run draws the same stretch of road.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=8 bench_gameviews

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Core.h"
#include "engine/core/Memory.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasSystem.h"
#include "game/flow/GameController.h"
#include "scenes/Scenes.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

// As the game's executable does at start-up.
const bool kHeapKept = engine::KeepFreedMemory();

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kChaseCamera = 1;        // the camera changer's second camera
constexpr float kCruiseKph = 60.0f;
constexpr float kStartX = 985.0f;      // near the start tile's far end, heading down the road (-x)

// The game as its executable runs it, drawing into an offscreen window.
struct Game {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Runtime> rt;

  Game() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = engine::WindowMode::Sdl;
    o.vsync = false;
    window = engine::Window::Open(o);
    rt = std::make_unique<engine::Runtime>();
    engine::InputSystem::Get();
    engine::PhysicsWorld::Get(*rt);
    engine::Tweens::Get();
    engine::Renderer::Get();
    engine::CanvasSystem::Get();
    scenes::RegisterScenes(*rt);
    rt->LoadSceneNow(scenes::game::kSceneName);
  }
  ~Game() {
    engine::InputFeed::Clear();
    rt.reset();
    window.reset();
  }
  template <class T>
  T* Find() const {
    return rt->activeScene().FindObjectOfType<T>(true);
  }
  void Frames(int n, auto&& perFrame) {
    for (int i = 0; i < n; ++i) {
      perFrame();
      rt->Frame(kFrame);
    }
  }
};

void Measure(benchmark::State& state, Game& g, auto&& perFrame) {
  for (auto _ : state) {
    perFrame();
    g.rt->Frame(kFrame);
    g.window->Finish();  // the frame is done, not just queued
  }
  const engine::Renderer::Stats& st = engine::Renderer::Get().stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = st.triangles;
  state.counters["draws"] = st.drawCalls;
  state.counters["far"] = st.farMeshes;
  state.counters["culled"] = st.culled;
  state.SetLabel(g.window->rendererName() + (kHeapKept ? "" : ", heap returned each frame"));
}

void BM_ChaseView(benchmark::State& state) {
  Game g;
  if (!g.window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  auto* game = g.Find<Torvend::GameController>();
  auto* changer = g.Find<Pandrel::Vexa::Camera::CameraChanger>();
  if (!game || !changer) {
    state.SkipWithError("the Game scene has no game controller or camera changer");
    return;
  }
  // A new game that keeps the cars whole; the player gets into the muscle
  // car, which is put on the road, and looks at it from behind.
  game->initStart = false;
  g.rt->Frame(kFrame);
  game->curType = Torvend::TypeCar::Muscle;
  game->GetInCar();
  g.rt->Frame(kFrame);
  Pandrel::Vexa::Physics::CarController& car = *game->carMuscle.get();
  car.transform().SetPositionAndRotation({kStartX, scenes::content::kTileY + scenes::content::kRoadLift, 0.0f},
                                         engine::QuatFromEuler({0.0f, -90.0f, 0.0f}));
  car.Rigidbody()->SetVelocity(glm::vec3(0.0f));
  car.Rigidbody()->SetAngularVelocity(glm::vec3(0.0f));
  changer->ChangeCamera(kChaseCamera);
  // The accelerator held below cruising speed and let go above it, as a
  // player's foot would, through the keys.
  bool pressed = false;
  auto cruise = [&] {
    const bool want = car.SpeedKPH() < kCruiseKph;
    if (want != pressed) engine::InputFeed::SetKey(engine::Key::W, want);
    pressed = want;
  };
  g.Frames(420, cruise);  // up to speed, and the camera settled behind
  Measure(state, g, cruise);
}
BENCHMARK(BM_ChaseView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_GarageView(benchmark::State& state) {
  Game g;
  if (!g.window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  g.Frames(60, [] {});
  Measure(state, g, [] {});
}
BENCHMARK(BM_GarageView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace
