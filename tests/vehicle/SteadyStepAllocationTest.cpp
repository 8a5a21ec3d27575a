// A car driving along allocates nothing in its physics steps: every list is
// made at set-up, and casts, tyres and drivetrain run on plain values.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CarScene.h"

// The counting operator new below pairs malloc with free; once inlined, g++
// mistakes the pair for a new/free mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Pandrel::Vexa::Physics;

TEST(SteadyStep, DrivingAllocatesNothing) {
  for (WheelCollisionType type : {WheelCollisionType::Ray, WheelCollisionType::Sphere, WheelCollisionType::Cylinder}) {
    SCOPED_TRACE(static_cast<int>(type));
    engine::Runtime rt;
    cartest::CarOptions o;
    o.collisionType = type;
    cartest::CarRig rig = cartest::LoadCarScene(rt, o, [](engine::Scene& s) { cartest::AddFlatGround(s); });
    rig.car->SetThrottleInput(1.0f);
    rig.car->SetSteerInput(0.3f);
    cartest::Step(rt, 150);  // under way: the clutch in, the first shifts done
    g_allocations = 0;
    g_counting = true;
    cartest::Step(rt, 100);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(rig.car->SpeedKPH(), 10.0f);
  }
}

}  // namespace
