// Ten minutes of play in one run, for the memory it takes: a new game, a
// minute on foot (W held, the mouse turning), then the player gets into the
// whole muscle car, switches the headlamps on and drives down the road for
// nine minutes at about 90 km/h on the keys (W, and A and D to follow the
// road's bends), the road laying a tile ahead
// and removing one behind each kilometre. 36,000 frames of 1/60 s, headless
// (drawn, ten minutes would take longer than that to run), with the
// services and heap settings of the game's executable and every effect on.
//
// Target: the process's peak resident memory under 200 MB.
//
//   peak RSS MB       getrusage's ru_maxrss over the whole run, the scene's
//                     build included
//   RSS at 1 min MB   resident memory after the first minute (/proc)
//   peak heap MB      the most heap in use (mallinfo2: in use from the
//                     arenas plus mapped blocks), sampled each second
//   heap at 1 min MB, heap at end MB   the same, then
//   tiles laid, km driven, off centre m (the most the car strayed from the
//                     road's centre line: the road is 8 m wide)
//
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null bench_longplay

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/RoadLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/core/Memory.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameController.h"
#include "game/world/WorldGenerator.h"
#include "scenes/Scenes.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

// As the game's executable does at start-up.
const bool kHeapKept = engine::KeepFreedMemory();

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesOnFoot = 60 * 60;        // one minute
constexpr int kFramesDriving = 9 * 60 * 60;   // nine minutes
constexpr int kSampleEvery = 60;              // frames: once a simulated second
constexpr float kCruiseKph = 90.0f;
constexpr float kStartX = 985.0f;  // the start tile's far end, heading down the road (-x)
constexpr float kLookAhead = 25.0f;     // m down the road to the point steered for
constexpr float kSteerDeadBand = 0.3f;  // m to either side of it that need no steering
constexpr double kMiB = 1024.0 * 1024.0;

double HeapInUseMiB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / kMiB;
}

double PeakRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double RssMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

void BM_TenMinutesOfPlay(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  for (auto _ : state) {
    double peakHeap = 0, heapAtMinute = 0, rssAtMinute = 0, heapAtEnd = 0;
    float offRoad = 0;
    int tiles = 0;
    float km = 0;
    {
      engine::Runtime rt;
      engine::InputSystem::Get();
      engine::AudioSystem::Get();
      engine::Tweens::Get();
      engine::PhysicsWorld::Get(rt);
      scenes::RegisterScenes(rt);
      engine::Scene& scene = *rt.LoadSceneNow(scenes::game::kSceneName);
      auto& game = *scene.FindObjectOfType<Torvend::GameController>(true);
      game.initStart = false;  // a new game with both cars whole
      int frame = 0;
      auto step = [&] {
        rt.Frame(kFrame);
        if (++frame % kSampleEvery == 0) peakHeap = std::max(peakHeap, HeapInUseMiB());
      };

      engine::InputFeed::SetKey(engine::Key::W, true);
      while (frame < kFramesOnFoot) {
        engine::InputFeed::MoveMouse({2, 0});
        step();
      }
      engine::InputFeed::SetKey(engine::Key::W, false);
      heapAtMinute = HeapInUseMiB();
      rssAtMinute = RssMiB();

      game.curType = Torvend::TypeCar::Muscle;
      game.GetInCar();
      step();
      auto& car = *scene.Find(scenes::game::kMuscleCarName)->GetComponent<Pandrel::Vexa::Physics::CarController>();
      car.transform().SetPositionAndRotation(
          {kStartX, scenes::content::kTileY + scenes::content::kRoadLift, 0.0f},
          engine::QuatFromEuler({0.0f, -90.0f, 0.0f}));
      car.Rigidbody()->SetVelocity(glm::vec3(0.0f));
      car.Rigidbody()->SetAngularVelocity(glm::vec3(0.0f));
      engine::InputFeed::SetKey(engine::Key::L, true);
      step();
      engine::InputFeed::SetKey(engine::Key::L, false);
      const Torvend::WorldGenerator& road = *Torvend::WorldGenerator::Registered();
      const int firstTile = road.countTer;
      // The accelerator held below cruising speed and let go above it; the
      // steering keys held toward a point on the road's centre line ahead,
      // as a driver's eyes would pick it.
      bool accelerating = false;
      engine::Key steering = engine::Key::W;  // W: neither A nor D
      auto key = [](engine::Key k, bool down) { engine::InputFeed::SetKey(k, down); };
      while (frame < kFramesOnFoot + kFramesDriving) {
        const bool want = car.SpeedKPH() < kCruiseKph;
        if (want != accelerating) key(engine::Key::W, want);
        accelerating = want;
        const glm::vec3 p = car.transform().position();
        const float aheadX = p.x - kLookAhead;
        const glm::vec3 target{aheadX, p.y, benchsupport::RoadCentreZ(road, aheadX)};
        const float across = glm::dot(target - p, car.transform().right());
        offRoad = std::max(offRoad, std::abs(p.z - benchsupport::RoadCentreZ(road, p.x)));
        const engine::Key turn = across > kSteerDeadBand ? engine::Key::D
                                 : across < -kSteerDeadBand ? engine::Key::A : engine::Key::W;
        if (turn != steering) {
          if (steering != engine::Key::W) key(steering, false);
          if (turn != engine::Key::W) key(turn, true);
          steering = turn;
        }
        step();
      }
      heapAtEnd = HeapInUseMiB();
      tiles = road.countTer - firstTile;
      km = (kStartX - car.transform().position().x) / 1000.0f;
      state.counters["km/h"] = car.SpeedKPH();
      engine::InputFeed::Clear();
    }
    state.counters["peak RSS MB"] = PeakRssMiB();
    state.counters["RSS at 1 min MB"] = rssAtMinute;
    state.counters["peak heap MB"] = peakHeap;
    state.counters["heap at 1 min MB"] = heapAtMinute;
    state.counters["heap at end MB"] = heapAtEnd;
    state.counters["tiles laid"] = tiles;
    state.counters["km driven"] = km;
    state.counters["off centre m"] = offRoad;
  }
  state.SetLabel(kHeapKept ? "headless" : "headless, heap returned each frame");
}
BENCHMARK(BM_TenMinutesOfPlay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
