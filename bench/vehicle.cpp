// One physics step of one car on a terrain tile: our car (four ground casts,
// suspension, ten drivetrain sub-steps of tyres, brakes, clutch, engine and
// differentials, slope hold, drag, the world step) against Bullet's own
// btRaycastVehicle on the same chassis and the same terrain mesh, stepped in
// a bare Bullet world (bench/reference). BM_VehicleStepRatio times both in the
// same run, in alternating batches, and reports each time per step and their
// ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/reference/BulletVehicle.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/physics/AirResistance.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/StopSlidingDownSlope.h"
#include "vehicle/physics/Wheel.h"

using namespace Pandrel::Vexa::Physics;

namespace {

constexpr float kStep = 0.02f;
constexpr float kMass = 1200.0f;
constexpr float kTrack = 1.5f;
constexpr float kWheelbase = 2.5f;
constexpr float kRadius = 0.3f;
constexpr float kTravel = 0.125f;
// Where the set-up puts the centre of mass: 40 % of the wheelbase behind the
// front axle, 0.3 m up.
const glm::vec3 kCenterOfMass(0.0f, 0.3f, 0.25f);
const glm::vec3 kShellSize(1.7f, 0.5f, 4.0f);
const glm::vec3 kShellCenter(0.0f, 0.5f, 0.0f);
const glm::vec3 kAnchors[4] = {{-kTrack / 2, 0, kWheelbase / 2},
                               {kTrack / 2, 0, kWheelbase / 2},
                               {-kTrack / 2, 0, -kWheelbase / 2},
                               {kTrack / 2, 0, -kWheelbase / 2}};

// A 200 m terrain tile in 2 m cells with gentle bumps (about +-0.2 m).
float TerrainHeight(float x, float z) { return (engine::PerlinNoise(x * 0.05f, z * 0.05f) - 0.5f) * 0.4f; }

std::shared_ptr<const engine::CollisionMesh> TerrainTile() {
  constexpr int n = 100;
  constexpr float size = 200.0f;
  constexpr float cell = size / n;
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      const float px = -0.5f * size + cell * static_cast<float>(x);
      const float pz = -0.5f * size + cell * static_cast<float>(z);
      vertices.emplace_back(px, TerrainHeight(px, pz), pz);
    }
  const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
      indices.insert(indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    }
  return engine::CollisionMesh::Make(std::move(vertices), std::move(indices));
}

// Anchor height over the ground where each spring carries its static load.
float StartHeight() { return TerrainHeight(0.0f, 0.0f) + kTravel - 0.0971f + kRadius; }

// --- our car in the engine ---------------------------------------------------

struct OurCar {
  engine::Runtime rt;
  CarController* car = nullptr;

  explicit OurCar(const std::shared_ptr<const engine::CollisionMesh>& tile) {
    rt.RegisterScene("bench", [&](engine::Scene& s) {
      s.CreateObject("Terrain").AddComponent<engine::MeshCollider>(tile);
      engine::SceneObject& body = s.CreateObject("Car");
      body.SetLayer(2);
      body.transform().SetPosition(glm::vec3(0.0f, StartHeight(), 0.0f));
      body.AddComponent<engine::RigidBody>().SetMass(kMass);
      body.AddComponent<engine::BoxCollider>(kShellSize, kShellCenter);
      Wheel* wheels[4];
      for (int i = 0; i < 4; ++i) {
        engine::SceneObject& w = s.CreateObject("Wheel", &body.transform());
        w.SetLayer(2);
        w.transform().SetLocalPosition(kAnchors[i]);
        wheels[i] = &w.AddComponent<Wheel>();
        wheels[i]->SetModel(&s.CreateObject("Model", &body.transform()).transform());
      }
      car = &body.AddComponent<CarController>();
      car->SetWheelFrontLeft(wheels[0]);
      car->SetWheelFrontRight(wheels[1]);
      car->SetWheelRearLeft(wheels[2]);
      car->SetWheelRearRight(wheels[3]);
      body.AddComponent<StopSlidingDownSlope>();
      body.AddComponent<AirResistance>();
    });
    rt.LoadSceneNow("bench");
    for (int i = 0; i < 100; ++i) rt.Frame(kStep);  // settled, engine idling
  }

  // One frame of 0.02 s: exactly one physics step.
  void Step() { rt.Frame(kStep); }
};

// --- the same car as a btRaycastVehicle in a bare Bullet world ---------------

// The same chassis, springs and dampers as our set-up; the same ground mesh.
bench::ReferenceCarSetup ReferenceSetup() {
  bench::ReferenceCarSetup s;
  s.mass = kMass;
  s.shellSize = kShellSize;
  s.shellCenter = kShellCenter;
  s.centerOfMass = kCenterOfMass;
  s.start = glm::vec3(0.0f, StartHeight(), 0.0f);
  for (int i = 0; i < 4; ++i) s.anchors[static_cast<std::size_t>(i)] = kAnchors[i];
  s.wheelRadius = kRadius;
  s.travel = kTravel;
  s.springRate = 36383.0f;
  s.compressionDamping = 2533.0f;
  s.reboundDamping = 3257.0f;
  s.frictionSlip = 1.5f;
  return s;
}

struct ReferenceCar {
  bench::BulletVehicle car;

  explicit ReferenceCar(const std::shared_ptr<const engine::CollisionMesh>& tile)
      : car(tile->vertices(), tile->indices(), ReferenceSetup()) {
    for (int i = 0; i < 100; ++i) Step();  // settled, like ours
  }

  void Step() { car.Step(kStep); }
};

const std::shared_ptr<const engine::CollisionMesh>& Tile() {
  static const auto tile = TerrainTile();
  return tile;
}

void BM_CarStep(benchmark::State& state) {
  OurCar car(Tile());
  for (auto _ : state) car.Step();
  state.counters["speed_kph"] = car.car->SpeedKPH();
  state.counters["chassis_y"] = car.car->Rigidbody()->worldCenterOfMass().y;
}
BENCHMARK(BM_CarStep)->Unit(benchmark::kMicrosecond);

void BM_RaycastVehicleStep(benchmark::State& state) {
  ReferenceCar ref(Tile());
  for (auto _ : state) ref.Step();
  state.counters["chassis_y"] = ref.car.chassisHeight();
  state.counters["wheels_on_ground"] = ref.car.wheelsOnGround();
}
BENCHMARK(BM_RaycastVehicleStep)->Unit(benchmark::kMicrosecond);

// Both in one run, alternating batches so that both see the same machine
// state; the counters are microseconds per physics step.
void BM_VehicleStepRatio(benchmark::State& state) {
  OurCar ours(Tile());
  ReferenceCar ref(Tile());
  constexpr int kBatch = 200;
  double oursSeconds = 0.0;
  double refSeconds = 0.0;
  std::int64_t steps = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) ours.Step();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) ref.Step();
    const auto t2 = Clock::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    refSeconds += std::chrono::duration<double>(t2 - t1).count();
    steps += kBatch;
  }
  const double oursUs = oursSeconds / static_cast<double>(steps) * 1e6;
  const double refUs = refSeconds / static_cast<double>(steps) * 1e6;
  state.counters["ours_us"] = oursUs;
  state.counters["btRaycastVehicle_us"] = refUs;
  state.counters["ratio"] = refUs > 0.0 ? oursUs / refUs : 0.0;
}
BENCHMARK(BM_VehicleStepRatio)->Unit(benchmark::kMillisecond);

}  // namespace
