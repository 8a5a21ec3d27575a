// The Game scene driven with everything a driver sees and hears: the player
// in the muscle car (engine sound running, dashboard bound, chase camera),
// the car held in a tight circle at about 60 km/h beside the road, its tyres
// sliding, so skid marks, smoke and squeal all run. Keys reach the car
// through the action map from a virtual keyboard, as a player's would.
//
//   BM_EffectsDrivingFrame      one headless frame of 1/60 s (target: at or
//                               under 500 microseconds, no allocation)
//   BM_ChaseViewDrawnFrame      the same frame drawn offscreen at 1280 x 720
//                               on the software renderer (target: 60 frames
//                               a second), split by what it draws:
//     /world+dashboard          the whole picture
//     /world                    the car canvas (dashboard) switched off
//   The headless frame is the simulation's share; the two drawn ones give
//   the world's and the dashboard's.
//
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null bench_effects

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Core.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "game/flow/GameController.h"
#include "scenes/Scenes.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/support/AllocationCounter.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/effects/SkidmarkMesh.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The chase camera is the second in the camera action's order.
constexpr int kChaseCamera = 1;

struct Game {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Runtime> rt;
  Pandrel::Vexa::Physics::CarController* car = nullptr;
  int keys = -1;
  bool throttle = false;

  explicit Game(bool draw) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (draw) {
      engine::WindowOptions o;
      o.width = 1280;
      o.height = 720;
      o.vsync = false;
      window = engine::Window::Open(o);
    }
    rt = std::make_unique<engine::Runtime>();
    engine::InputSystem::Get();
    engine::PhysicsWorld::Get(*rt);
    engine::Tweens::Get();
    if (window) {
      engine::Renderer::Get();
      engine::CanvasSystem::Get();
    }
    scenes::RegisterScenes(*rt);
    engine::Scene& s = *rt->LoadSceneNow(scenes::game::kSceneName);
    auto& gc = *s.FindObjectOfType<Torvend::GameController>();
    gc.initStart = false;  // the cars keep their parts: the engine starts
    rt->Frame(kFrame);
    gc.curType = Torvend::TypeCar::Muscle;
    gc.GetInCar();
    rt->Frame(kFrame);
    car = s.Find(scenes::game::kMuscleCarName)->GetComponent<Pandrel::Vexa::Physics::CarController>();
    // On the flat beside the road, heading down it.
    car->transform().SetPositionAndRotation({500.0f, scenes::content::kTileY + scenes::content::kRoadLift, 0.0f},
                                            engine::QuatFromEuler({0.0f, -90.0f, 0.0f}));
    car->Rigidbody()->SetVelocity(glm::vec3(0.0f));
    s.FindObjectOfType<Pandrel::Vexa::Camera::CameraChanger>()->ChangeCamera(kChaseCamera);

    engine::InputSystem& input = engine::InputSystem::Get();
    keys = input.AddVirtualDevice(engine::DeviceLayout::Keyboard, "keys");
    input.WriteControl(keys, *engine::ControlPath::Parse("<Keyboard>/d"), {1.0f, 0.0f});
    // Ten seconds: up to speed, sliding round, every effect made.
    for (int i = 0; i < 600; ++i) Frame();
  }

  // Throttle on below 60 km/h, off above: a steady slide round the circle.
  void Hold() {
    const bool want = car->SpeedKPH() < 60.0f;
    if (want != throttle) {
      static const engine::ControlPath w = *engine::ControlPath::Parse("<Keyboard>/w");
      engine::InputSystem::Get().WriteControl(keys, w, {want ? 1.0f : 0.0f, 0.0f});
      throttle = want;
    }
  }
  void Frame() {
    Hold();
    rt->Frame(kFrame);
    if (window) window->Finish();  // the frame is done, not just queued
  }
};

void Report(benchmark::State& state, Game& g, std::size_t allocsBefore, std::int32_t sectionsBefore) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(testsupport::AllocationCount() - allocsBefore) / frames);
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["km/h"] = g.car->SpeedKPH();
  if (auto* ring = g.rt->activeScene().FindObjectOfType<Pandrel::Vexa::Effect::SkidmarkMesh>()) {
    const std::int32_t n = ring->MaxSections();
    state.counters["marks/frame"] = static_cast<double>((ring->HeadSectionIndex() - sectionsBefore + n) % n) / frames;
  }
}

std::int32_t Sections(Game& g) {
  auto* ring = g.rt->activeScene().FindObjectOfType<Pandrel::Vexa::Effect::SkidmarkMesh>();
  return ring ? ring->HeadSectionIndex() : 0;
}

void BM_EffectsDrivingFrame(benchmark::State& state) {
  Game g(false);
  const std::size_t before = testsupport::AllocationCount();
  const std::int32_t sections = Sections(g);
  for (auto _ : state) g.Frame();
  Report(state, g, before, sections);
}
BENCHMARK(BM_EffectsDrivingFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_ChaseViewDrawnFrame(benchmark::State& state) {
  const bool dashboard = state.range(0) != 0;
  Game g(true);
  if (!g.window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  if (!dashboard)
    if (engine::SceneObject* canvas = g.rt->activeScene().Find("CarCanvas"))
      canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
  for (int i = 0; i < 30; ++i) g.Frame();
  const std::size_t before = testsupport::AllocationCount();
  const std::int32_t sections = Sections(g);
  for (auto _ : state) g.Frame();
  Report(state, g, before, sections);
  const engine::Renderer::Stats& st = engine::Renderer::Get().stats();
  state.counters["draws"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  state.counters["culled"] = st.culled;
  state.counters["particles"] = st.particles;
  state.SetLabel(std::string(dashboard ? "world+dashboard " : "world ") + g.window->rendererName());
}
BENCHMARK(BM_ChaseViewDrawnFrame)
    ->ArgName("dashboard")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);

}  // namespace
