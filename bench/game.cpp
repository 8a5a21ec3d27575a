// The Game scene headless, with the services the game's executable brings up
// (input, sound on OpenAL's silent "No Output" device, tweens, physics) and
// the player's input through the action map, as keys reach it from SDL's
// queue. Every frame is 1/60 s.
//
//   BM_BuildGameScene      building the "Game" scene as the menu's new game
//                          does, until it is playable: the scene's build
//                          stages and the first frame (the start steps: the
//                          pools, the road's first tile). Target: under
//                          300 ms. The old scene is taken down untimed.
//   BM_GameFrameWalking    one frame on foot, W held and the mouse turning.
//                          Target: at or under 500 microseconds (2,000 frames
//                          a second on one core), no allocation.
//   BM_GameFrameDriving    one frame at the wheel of the whole muscle car,
//                          got into by the game controller's get-in step, the
//                          accelerator key held below 60 km/h and let go
//                          above, the headlamps switched on with the lights
//                          key: engine sound, after-fire, lamps, skid marks,
//                          squeal, smoke, gauges and the driver's-seat camera
//                          all live. Target: as walking.
//   BM_GameFrameLayingTiles  the same car at 90 km/h down the road, carried
//                          on (onto the road's centre line, 20 m short of
//                          its trigger) once the last tile is laid and the
//                          oldest removed, so the road generator lays a tile
//                          and removes one every 46 frames or so. Measured
//                          after what happens once a game: the start tile's
//                          removal and each can's first time in a house.
//                          Target: no allocation in any frame, those that
//                          lay or remove a tile included; they are counted
//                          apart ("tile frames").
//
// Allocations are counted twice: "new/frame" counts operator new (the game's
// own code and the standard library), "malloc/frame" every malloc, calloc
// and realloc of the process (Bullet, SDL and OpenAL allocate this way, as
// does operator new underneath). With BENCH_TRACE_ALLOCATIONS set, the tile
// benchmark's measured frames call benchsupport::Traced at each allocation,
// for a debugger's breakpoint (bench/MallocCount.h).
//
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null bench_game

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/MallocCount.h"
#include "bench/RoadLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameController.h"
#include "game/world/HouseBuilding.h"
#include "game/world/WorldGenerator.h"
#include "scenes/Scenes.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/support/AllocationCounter.h"
#include "vehicle/effects/EngineSound.h"
#include "vehicle/effects/SkidmarkMesh.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

using Pandrel::Vexa::Physics::CarController;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRoadY = scenes::content::kTileY + scenes::content::kRoadLift;
// Near the start tile's far end, heading down the road (-x): 985 m of
// asphalt before the road's first trigger.
constexpr float kStartX = 985.0f;
// The road's trigger is this far ahead when the car is carried on to it:
// under a second at speed, so that from the centre line there it stays on
// the asphalt of a segment with bends until the trigger.
constexpr float kLeadToTrigger = 20.0f;

struct Allocations {
  std::size_t news = testsupport::AllocationCount();
  std::size_t mallocs = benchsupport::MallocCount();
};

struct Game {
  std::unique_ptr<engine::Runtime> rt;
  bool pressed = false;  // the accelerator key

  Game() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    rt = std::make_unique<engine::Runtime>();
    engine::InputSystem::Get();
    engine::AudioSystem::Get();
    engine::Tweens::Get();
    engine::PhysicsWorld::Get(*rt);
    scenes::RegisterScenes(*rt);
  }
  ~Game() {
    engine::InputFeed::Clear();
    rt.reset();
  }
  engine::Scene& Load() { return *rt->LoadSceneNow(scenes::game::kSceneName); }
  void Frames(int n, auto&& perFrame) {
    for (int i = 0; i < n; ++i) {
      perFrame();
      rt->Frame(kFrame);
    }
  }
  Torvend::GameController& Controller() { return *rt->activeScene().FindObjectOfType<Torvend::GameController>(true); }
  CarController& Muscle() {
    return *rt->activeScene().Find(scenes::game::kMuscleCarName)->GetComponent<CarController>();
  }
  void Tap(engine::Key key) {
    engine::InputFeed::SetKey(key, true);
    rt->Frame(kFrame);
    engine::InputFeed::SetKey(key, false);
    rt->Frame(kFrame);
  }

  // A new game that keeps both cars whole; the player gets into the muscle
  // car, which is put on the road heading down it, and switches the
  // headlamps on.
  CarController& GetIntoTheMuscleCar(float x) {
    Load();
    Torvend::GameController& game = Controller();
    game.initStart = false;
    rt->Frame(kFrame);
    game.curType = Torvend::TypeCar::Muscle;
    game.GetInCar();
    rt->Frame(kFrame);
    CarController& car = Muscle();
    car.transform().SetPositionAndRotation({x, kRoadY, 0.0f}, engine::QuatFromEuler({0.0f, -90.0f, 0.0f}));
    car.Rigidbody()->SetVelocity(glm::vec3(0.0f));
    car.Rigidbody()->SetAngularVelocity(glm::vec3(0.0f));
    Tap(engine::Key::L);
    return car;
  }
  // The accelerator held below the speed and let go above it, as a
  // player's foot would.
  void Cruise(const CarController& car, float kph) {
    const bool want = car.SpeedKPH() < kph;
    if (want != pressed) engine::InputFeed::SetKey(engine::Key::W, want);
    pressed = want;
  }
};

void CountFrames(benchmark::State& state, const Allocations& from, double frames) {
  const Allocations now;
  state.counters["new/frame"] = static_cast<double>(now.news - from.news) / frames;
  state.counters["malloc/frame"] = static_cast<double>(now.mallocs - from.mallocs) / frames;
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

void BM_BuildGameScene(benchmark::State& state) {
  Game g;
  g.Load();  // the first build also warms the allocator, the drivers and the sounds made in code
  g.rt->Frame(kFrame);
  double firstFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.rt->NewScene();  // the Game scene goes, untimed
    state.ResumeTiming();
    benchmark::DoNotOptimize(&g.Load());
    const auto start = std::chrono::steady_clock::now();
    g.rt->Frame(kFrame);
    firstFrames += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["first frame ms"] = firstFrames / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(g.rt->activeScene().objects().size());
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond);

void BM_GameFrameWalking(benchmark::State& state) {
  Game g;
  g.Load();
  engine::Transform& player = g.rt->activeScene().Find(scenes::game::kPlayerName)->transform();
  engine::InputFeed::SetKey(engine::Key::W, true);
  auto turn = [] { engine::InputFeed::MoveMouse({3, 0}); };
  g.Frames(600, turn);  // ten seconds: the walk and every pool settled
  glm::vec3 at = player.position();
  float walked = 0.0f;
  const Allocations before;
  for (auto _ : state) {
    turn();
    g.rt->Frame(kFrame);
    walked += glm::distance(player.position(), at);
    at = player.position();
  }
  CountFrames(state, before, static_cast<double>(state.iterations()));
  state.counters["walked m"] = walked;
}
BENCHMARK(BM_GameFrameWalking)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_GameFrameDriving(benchmark::State& state) {
  Game g;
  CarController& car = g.GetIntoTheMuscleCar(kStartX);
  auto cruise = [&] { g.Cruise(car, 60.0f); };
  g.Frames(300, cruise);  // up to speed, every effect made
  auto* marks = g.rt->activeScene().FindObjectOfType<Pandrel::Vexa::Effect::SkidmarkMesh>();
  const std::int32_t sections = marks ? marks->HeadSectionIndex() : 0;
  const Allocations before;
  for (auto _ : state) {
    cruise();
    g.rt->Frame(kFrame);
  }
  CountFrames(state, before, static_cast<double>(state.iterations()));
  state.counters["km/h"] = car.SpeedKPH();
  state.counters["rpm"] = car.Engine().RPM();
  if (marks)
    state.counters["marks"] =
        static_cast<double>((marks->HeadSectionIndex() - sections + marks->MaxSections()) % marks->MaxSections());
  auto* sound = car.GetComponentInChildren<Pandrel::Vexa::Effect::EngineSound>();
  state.counters["engine sound"] = sound && sound->isStarting ? 1.0 : 0.0;
}
BENCHMARK(BM_GameFrameDriving)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_GameFrameLayingTiles(benchmark::State& state) {
  Game g;
  CarController& car = g.GetIntoTheMuscleCar(kStartX);
  Torvend::WorldGenerator& road = *Torvend::WorldGenerator::Registered();
  auto cruise = [&] { g.Cruise(car, 90.0f); };
  // Once the newest tile is laid and the oldest removed, on to just short
  // of the next trigger on the road's centre line, keeping height, heading
  // and speed.
  auto carryOn = [&] {
    const float trigger = road.goNext->transform().position().x;
    glm::vec3 p = car.transform().position();
    if (!road.isStartCor && p.x > trigger + kLeadToTrigger + 1.0f) {
      p.x = trigger + kLeadToTrigger;
      p.z = benchsupport::RoadCentreZ(road, p.x);
      car.transform().SetPosition(p);
    }
  };
  auto frame = [&] {
    carryOn();
    cruise();
    g.rt->Frame(kFrame);
  };
  // Up to speed, then on until what happens once a game is over: the start
  // tile's removal, the first of the oldest tile's, and each can's first
  // time in a house (its body built).
  g.Frames(480, cruise);
  std::vector<const engine::SceneObject*> cans, cansSeen;
  for (const auto& house : road.houses)
    for (const auto& can : house->canister) cans.push_back(can.get());
  for (int guard = 0; (road.countTer < 5 || cansSeen.size() < cans.size()) && guard < 20000; ++guard) {
    frame();
    for (const engine::SceneObject* can : cans)
      if (can->activeSelf() && std::find(cansSeen.begin(), cansSeen.end(), can) == cansSeen.end()) cansSeen.push_back(can);
  }
  std::int64_t tileFrames = 0, otherFrames = 0;
  std::size_t tileNews = 0, tileMallocs = 0, otherNews = 0, otherMallocs = 0;
  const int firstTile = road.countTer;
  benchsupport::tracing = std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr;
  for (auto _ : state) {
    carryOn();
    cruise();
    const int laid = road.countTer;
    const bool removing = road.isStartCor;
    const Allocations before;
    g.rt->Frame(kFrame);
    const Allocations after;
    if (road.countTer != laid || road.isStartCor != removing) {
      ++tileFrames;
      tileNews += after.news - before.news;
      tileMallocs += after.mallocs - before.mallocs;
    } else {
      ++otherFrames;
      otherNews += after.news - before.news;
      otherMallocs += after.mallocs - before.mallocs;
    }
  }
  benchsupport::tracing = false;
  const double others = static_cast<double>(std::max<std::int64_t>(otherFrames, 1));
  const double tiles = static_cast<double>(std::max<std::int64_t>(tileFrames, 1));
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["new/frame"] = static_cast<double>(otherNews) / others;
  state.counters["malloc/frame"] = static_cast<double>(otherMallocs) / others;
  state.counters["tile frames"] = static_cast<double>(tileFrames);
  state.counters["new/tile frame"] = static_cast<double>(tileNews) / tiles;
  state.counters["malloc/tile frame"] = static_cast<double>(tileMallocs) / tiles;
  state.counters["tiles laid"] = road.countTer - firstTile;
  state.counters["km/h"] = car.SpeedKPH();
  state.counters["cans seen"] = static_cast<double>(cansSeen.size());
}
BENCHMARK(BM_GameFrameLayingTiles)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
