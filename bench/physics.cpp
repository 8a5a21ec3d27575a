// Queries and controller moves on one terrain tile of the endless road:
// 1 km x 1 km, 100 x 100 cells, 20,000 triangles of rolling ground.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;

constexpr float kTile = 1000.0f;
constexpr int kCells = 100;

float Height(float x, float z) { return 6.0f * std::sin(x * 0.013f) * std::cos(z * 0.011f) + 1.5f * std::sin(x * 0.07f + z * 0.05f); }

std::shared_ptr<const CollisionMesh> Tile() {
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> idx;
  v.reserve((kCells + 1) * (kCells + 1));
  idx.reserve(kCells * kCells * 6);
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float px = kTile * (float(x) / kCells - 0.5f), pz = kTile * (float(z) / kCells - 0.5f);
      v.push_back({px, Height(px, pz), pz});
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const auto a = std::uint32_t(z * (kCells + 1) + x), b = a + 1, c = a + std::uint32_t(kCells + 1), d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  return CollisionMesh::Make(std::move(v), std::move(idx));
}

// A runtime with the tile in it, and points to cast from.
struct TileScene {
  Runtime rt;
  Scene& scene = rt.NewScene("tile");
  PhysicsWorld& world = PhysicsWorld::Get(rt);
  std::vector<glm::vec3> points;

  TileScene() {
    scene.CreateObject("terrain").AddComponent<MeshCollider>(Tile());
    Random r(7);
    for (int i = 0; i < 4096; ++i) {
      const float x = r.Range(-480.0f, 480.0f), z = r.Range(-480.0f, 480.0f);
      points.push_back({x, Height(x, z), z});
    }
    rt.Frame(0.02f);
  }
};

// A wheel's ground ray: from the suspension top, travel plus radius long.
void BM_WheelRay(benchmark::State& state) {
  TileScene t;
  RaycastHit hit;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const glm::vec3& p = t.points[i++ & 4095];
    hits += t.world.Raycast(p + glm::vec3(0, 0.4f, 0), {0, -1, 0}, 0.8f, hit, ~(1u << 2), TriggerPolicy::Ignore);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelRay)->Unit(benchmark::kNanosecond);

// A long ray from high above, the kind that drops a spawned object to the ground.
void BM_LongRayDown(benchmark::State& state) {
  TileScene t;
  RaycastHit hit;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const glm::vec3& p = t.points[i++ & 4095];
    hits += t.world.Raycast({p.x, 100.0f, p.z}, {0, -1, 0}, 200.0f, hit);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LongRayDown)->Unit(benchmark::kNanosecond);

// A wheel's sphere cast: one radius above the anchor, travel plus radius long.
void BM_WheelSphereCast(benchmark::State& state) {
  TileScene t;
  RaycastHit hit;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const glm::vec3& p = t.points[i++ & 4095];
    hits += t.world.SphereCast(p + glm::vec3(0, 0.7f, 0), 0.3f, {0, -1, 0}, 0.8f, hit, ~(1u << 2), TriggerPolicy::Ignore);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelSphereCast)->Unit(benchmark::kNanosecond);

// The swept wheel cylinder of 16 sides: the hull of its two rims' corners.
QueryShape WheelHull(float radius, float width, int sides) {
  std::vector<glm::vec3> corners;
  for (int i = 0; i < sides; ++i) {
    const float a = 6.28318531f * static_cast<float>(i) / static_cast<float>(sides);
    const float y = radius * std::sin(a), z = -radius * std::cos(a);
    corners.push_back({-0.5f * width, y, z});
    corners.push_back({0.5f * width, y, z});
  }
  return QueryShape::ConvexHull(corners);
}

void BM_WheelCylinderSweep(benchmark::State& state) {
  TileScene t;
  const QueryShape wheel = WheelHull(0.3f, 0.2f, 16);
  RaycastHit hit;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const glm::vec3& p = t.points[i++ & 4095];
    hits += t.world.ConvexSweep(wheel, p + glm::vec3(0, 0.7f, 0), glm::quat(1, 0, 0, 0), {0, -1, 0}, 0.8f, hit);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelCylinderSweep)->Unit(benchmark::kMicrosecond);

// 100 moves of a walking capsule across the tile, one frame's worth each.
void BM_Controller100Moves(benchmark::State& state) {
  TileScene t;
  SceneObject& player = t.scene.CreateObject("player");
  player.transform().SetPosition(t.points[0] + glm::vec3(0, 0.5f, 0));
  CharacterController& cc = player.AddComponent<CharacterController>();
  cc.SetCenter({0, 1, 0});
  t.rt.Frame(0.02f);
  float angle = 0.0f;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      angle += 0.01f;
      const glm::vec3 walk(std::cos(angle), 0.0f, std::sin(angle));
      cc.Move(walk * (4.5f * 0.02f) + glm::vec3(0, -1.0f, 0));
    }
  }
  benchmark::DoNotOptimize(cc.velocity());
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Controller100Moves)->Unit(benchmark::kMicrosecond);

}  // namespace
