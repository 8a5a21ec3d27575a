// One frame of 1,000 scene objects with three components each.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

namespace {

using namespace engine;

class Spin : public Component {
 protected:
  // Scaled by the frame's length, so the rate holds at any step: 90 * 0.02 = 1.8 about y in the
  // benchmark's frame.
  void OnFrame() override { transform().Rotate({0, 90.0f * Time::delta(), 0}); }
};
class Drift : public Component {
 protected:
  void OnPhysicsStep() override { transform().Translate({0, 0, Time::delta()}); }
};
class Count : public Component {
 public:
  long n = 0;

 protected:
  // Touches its own field and no transform, so it costs little beyond the call itself.
  void OnAfterFrame() override { ++n; }
};

void BM_Frame1000Objects(benchmark::State& state) {
  Runtime rt;
  Scene& s = rt.NewScene();
  for (int i = 0; i < 1000; ++i) {
    auto& o = s.CreateObject("o");
    o.AddComponent<Spin>();
    o.AddComponent<Drift>();
    o.AddComponent<Count>();
  }
  // Run once before timing, so that work done only on a scene's first frame stays out of the
  // measurement.
  rt.Frame(0.02f);
  for (auto _ : state) rt.Frame(0.02f);  // one physics step and one frame each
  // 1,000 objects times 3 components, so the items rate counts component steps, not frames.
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Empty1, Empty2 and Empty3 override the same three hooks as Spin, Drift and Count, so the
// difference between the two benchmarks is the cost of the components' own work.
class Empty1 : public engine::Component {
 protected:
  void OnFrame() override {}
};
class Empty2 : public engine::Component {
 protected:
  void OnPhysicsStep() override {}
};
class Empty3 : public engine::Component {
 protected:
  void OnAfterFrame() override {}
};

// The loop's own cost: the same scene with steps that do nothing.
void BM_Frame1000ObjectsEmptySteps(benchmark::State& state) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  for (int i = 0; i < 1000; ++i) {
    auto& o = s.CreateObject("o");
    o.AddComponent<Empty1>();
    o.AddComponent<Empty2>();
    o.AddComponent<Empty3>();
  }
  rt.Frame(0.02f);
  for (auto _ : state) rt.Frame(0.02f);
}
BENCHMARK(BM_Frame1000ObjectsEmptySteps)->Unit(benchmark::kMicrosecond);
}  // namespace
