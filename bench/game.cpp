// The Game scene: building it (target: under 300 ms), and one headless frame
// of 1/60 s with the player walking and with the muscle car driving (target:
// under 500 microseconds a frame, 2,000 frames a second on one core). Heap
// allocations per frame are counted; a steady frame makes none.
//
// Walking reads W and a steady mouse motion from virtual devices through the
// action map, as a player's keys would reach it. Driving holds the car at
// about 60 km/h down the road, its controller's inputs set directly as the
// driver input bridge would. Both run a fixed 3,000 frames (50 s of play),
// which keeps the car on the road laid at the start.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Core.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "scenes/Scenes.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/support/AllocationCounter.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  std::unique_ptr<engine::Runtime> rt;

  Game() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    rt = std::make_unique<engine::Runtime>();
    engine::InputSystem::Get();
    engine::PhysicsWorld::Get(*rt);
    engine::Tweens::Get();
    scenes::RegisterScenes(*rt);
  }
  engine::Scene& Load() { return *rt->LoadSceneNow(scenes::game::kSceneName); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(kFrame);
  }
  Pandrel::Vexa::Physics::CarController& Muscle() {
    return *rt->activeScene().Find(scenes::game::kMuscleCarName)->GetComponent<Pandrel::Vexa::Physics::CarController>();
  }
};

void BM_BuildGameScene(benchmark::State& state) {
  Game g;
  g.Load();  // the first build also warms the allocator and the drivers
  for (auto _ : state) benchmark::DoNotOptimize(&g.Load());
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond);

void Measure(benchmark::State& state, Game& g, auto&& perFrame) {
  const std::size_t before = testsupport::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    perFrame();
    g.rt->Frame(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(testsupport::AllocationCount() - before) / static_cast<double>(frames));
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_GameFrameWalking(benchmark::State& state) {
  Game g;
  g.Load();
  engine::InputSystem& input = engine::InputSystem::Get();
  const int keys = input.AddVirtualDevice(engine::DeviceLayout::Keyboard, "keys");
  const int mouse = input.AddVirtualDevice(engine::DeviceLayout::Mouse, "mouse");
  input.WriteControl(keys, *engine::ControlPath::Parse("<Keyboard>/w"), {1.0f, 0.0f});
  input.WriteControl(mouse, *engine::ControlPath::Parse("<Mouse>/delta"), {3.0f, 0.0f});
  g.Frames(600);  // ten seconds: the walk and every pool settled
  Measure(state, g, [] {});
}
BENCHMARK(BM_GameFrameWalking)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_GameFrameDriving(benchmark::State& state) {
  Game g;
  g.Load();
  g.Frames(1);
  auto& car = g.Muscle();
  car.Rigidbody()->SetKinematic(false);
  car.SetEnabled(true);
  car.transform().SetPositionAndRotation({990.0f, scenes::content::kTileY + scenes::content::kRoadLift, 0.0f},
                                         engine::QuatFromEuler({0.0f, -90.0f, 0.0f}));
  // Throttle on below 60 km/h, off above.
  auto hold = [&car] { car.SetThrottleInput(car.SpeedKPH() < 60.0f ? 0.5f : 0.0f); };
  for (int i = 0; i < 300; ++i) {
    hold();
    g.rt->Frame(kFrame);
  }
  Measure(state, g, hold);
}
BENCHMARK(BM_GameFrameDriving)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
