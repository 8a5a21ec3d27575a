// The Game scene driven with everything a driver sees and hears: the player
// in the muscle car (engine sound running, dashboard bound, chase camera,
// every wheel's marks, squeal and smoke by road material).
//
//   BM_EffectsDrivingFrame      one headless frame of 1/60 s, the car's
//                               inputs set directly with the driver input
//                               bridge off: a quarter lock and 0.6 throttle
//                               (let go above 60 km/h, which it never
//                               reaches) spin the rear tyres round a tight
//                               circle on the grass beside the road at under
//                               10 km/h in first gear, so marks, dust and
//                               squeal run every frame; target: at or under
//                               500 microseconds, no allocation. (One frame
//                               at speed down the road, driven on the keys,
//                               is bench_game's BM_GameFrameDriving.)
//   BM_EffectsDonutFrame        the same with keys through the action map
//                               from a virtual keyboard, as a player's: full
//                               lock and throttle in first gear spin the car
//                               round on its rear tyres, so every effect runs
//                               flat out every frame
//   BM_ChaseViewDrawnFrame      the circle drawn offscreen at 1280 x 720 on
//                               the software renderer (target: 60 frames a
//                               second), split by what it leaves out:
//     /off:0                    nothing: the whole picture
//     /off:1                    the dashboard (the rest of the car canvas stays)
//     /off:2                    the skid marks
//     /off:4                    the particles (smoke, flames)
//     /off:6                    both effects
//   The headless frame is the simulation's share of a drawn frame; the
//   differences give each part's.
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
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasSystem.h"
#include "game/flow/GameController.h"
#include "scenes/Scenes.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/support/AllocationCounter.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/control/PlayerCarControl.h"
#include "vehicle/effects/SkidmarkMesh.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The chase camera is the second in the camera action's order.
constexpr int kChaseCamera = 1;
// Where across the road the circles start, m (the road is 8 m wide, the
// flat either side of it 45 m).
constexpr float kCircleZ = -25.0f;

enum class Driver { Direct, Keys };

struct Game {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Runtime> rt;
  Pandrel::Vexa::Physics::CarController* car = nullptr;
  Driver driver;
  int keys = -1;
  bool throttle = false;

  Game(bool draw, Driver d) : driver(d) {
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
    // On the flat beside the road, heading down it, far enough to the left
    // that the circle stays on the flat: from the road's centre line the
    // slide wanders to the foot of the hills.
    car->transform().SetPositionAndRotation({500.0f, scenes::content::kTileY + scenes::content::kRoadLift, kCircleZ},
                                            engine::QuatFromEuler({0.0f, -90.0f, 0.0f}));
    car->Rigidbody()->SetVelocity(glm::vec3(0.0f));
    s.FindObjectOfType<Pandrel::Vexa::Camera::CameraChanger>()->ChangeCamera(kChaseCamera);

    if (driver == Driver::Keys) {
      engine::InputSystem& input = engine::InputSystem::Get();
      keys = input.AddVirtualDevice(engine::DeviceLayout::Keyboard, "keys");
      input.WriteControl(keys, *engine::ControlPath::Parse("<Keyboard>/d"), {1.0f, 0.0f});
    } else {
      // The bridge would turn the (empty) driving record into the inputs.
      if (auto* bridge = s.Find(scenes::game::kMuscleCarName)->GetComponent<Pandrel::Vexa::Drive::PlayerCarControl>())
        bridge->SetEnabled(false);
      car->SetSteerInput(0.25f);
    }
    // Ten seconds: up to speed, round the circle, every effect made.
    for (int i = 0; i < 600; ++i) Frame();
  }

  // Throttle on below 60 km/h, off above.
  void Hold() {
    if (driver == Driver::Direct) {
      car->SetThrottleInput(car->SpeedKPH() < 60.0f ? 0.6f : 0.0f);
      return;
    }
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

void Headless(benchmark::State& state, Driver driver) {
  Game g(false, driver);
  const std::size_t before = testsupport::AllocationCount();
  const std::int32_t sections = Sections(g);
  for (auto _ : state) g.Frame();
  Report(state, g, before, sections);
}

void BM_EffectsDrivingFrame(benchmark::State& state) { Headless(state, Driver::Direct); }
BENCHMARK(BM_EffectsDrivingFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_EffectsDonutFrame(benchmark::State& state) { Headless(state, Driver::Keys); }
BENCHMARK(BM_EffectsDonutFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// What a drawn frame leaves out, by bits.
enum Off { kDashboard = 1, kSkidmarks = 2, kParticles = 4 };

void BM_ChaseViewDrawnFrame(benchmark::State& state) {
  const auto off = static_cast<int>(state.range(0));
  Game g(true, Driver::Direct);
  if (!g.window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  engine::Scene& s = g.rt->activeScene();
  if (off & kDashboard)
    if (engine::SceneObject* dashboard = s.Find("CarDashboard")) dashboard->SetActive(false);
  if (off & kSkidmarks)
    if (auto* ring = s.FindObjectOfType<Pandrel::Vexa::Effect::SkidmarkMesh>())
      ring->GetComponent<engine::MeshRenderer>()->SetVisible(false);
  if (off & kParticles) {
    std::vector<engine::ParticleEmitter*> emitters;
    s.FindObjectsOfType(emitters);
    for (engine::ParticleEmitter* e : emitters) e->SetEnabled(false);
  }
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
  state.SetLabel(g.window->rendererName());
}
BENCHMARK(BM_ChaseViewDrawnFrame)
    ->ArgName("off")
    ->Arg(0)
    ->Arg(kDashboard)
    ->Arg(kSkidmarks)
    ->Arg(kParticles)
    ->Arg(kSkidmarks | kParticles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);

}  // namespace
