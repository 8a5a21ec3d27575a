// A car driving along allocates nothing in its physics steps: every list is
// made at set-up, and casts, tyres and drivetrain run on plain values.

#include <gtest/gtest.h>

#include "CarScene.h"
#include "tests/support/AllocationCounter.h"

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
    const std::size_t before = testsupport::AllocationCount();
    cartest::Step(rt, 100);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
    EXPECT_GT(rig.car->SpeedKPH(), 10.0f);
  }
}

}  // namespace
