// A frame in steady play allocates nothing on the heap. Every allocation in
// this program is counted (tests/support), so the test sees any a frame makes.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include "engine/core/Core.h"



namespace {

using namespace engine;

class Spinner : public Component {
 public:
  float angle = 0;

 protected:
  void OnFrame() override {
    angle += 90.0f * Time::delta();
    transform().SetLocalEulerAngles({0, angle, 0});
  }
};

class Mover : public Component {
 protected:
  void OnPhysicsStep() override { transform().Translate({0, 0, Time::delta()}); }
};

class Watcher : public Component {
 public:
  Event<float> changed;
  float sum = 0;

 protected:
  void OnStart() override { changed.Add(*this, [this](float v) { sum += v; }); }
  void OnAfterFrame() override { changed.Invoke(transform().position().z); }
};

class Blinker : public Component {
 public:
  int blinks = 0;
  Routine Blink() {
    for (;;) {
      ++blinks;
      co_await NextFrame();
    }
  }

 protected:
  void OnStart() override { StartRoutine(Blink()); }
};

TEST(SteadyFrame, AllocatesNothing) {
  Runtime rt;
  Scene& s = rt.NewScene();
  for (int i = 0; i < 1000; ++i) {
    auto& o = s.CreateObject("o");
    o.AddComponent<Spinner>();
    o.AddComponent<Mover>();
    o.AddComponent<Watcher>();
    if (i % 10 == 0) o.AddComponent<Blinker>();
  }
  for (int i = 0; i < 10; ++i) rt.Frame(1.0f / 60.0f);  // warm up: starts, first steps

  const std::size_t before = testsupport::AllocationCount();
  for (int i = 0; i < 120; ++i) rt.Frame(1.0f / 60.0f);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
}

}  // namespace
