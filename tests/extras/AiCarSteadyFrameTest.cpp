// A frame of the computer-driven car driving its route, sensing and giving
// way allocates nothing once the scene has settled.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/extras/AiCarScene.h"
#include "tests/support/AllocationCounter.h"

namespace aicar {
namespace {

TEST(AiCarSteadyFrame, DrivingItsRouteAllocatesNothing) {
  engine::Random::Global().Seed(1);
  engine::Runtime rt;
  AiCarRig car;
  LoadScene(rt, [&](engine::Scene& s) {
    AddGround(s);
    WaypointsPath& route = AddRoute(s, StadiumRoute(150.0f, 30.0f, 8.0f));
    car = AddAiCar(s, {.route = &route});
    // Something for the sensors to see, off to the side of the first straight.
    engine::SceneObject& post = s.CreateObject("Post");
    post.transform().SetPosition(glm::vec3(4.0f, 0.75f, 60.0f));
    post.AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 1.5f, 0.5f));
  });
  Step(rt, 100);  // settle, start, and fill every buffer once
  testsupport::CountAllocations(true);
  const std::size_t before = testsupport::AllocationCount();
  Step(rt, 300);
  const std::size_t after = testsupport::AllocationCount();
  testsupport::CountAllocations(false);
  EXPECT_EQ(after - before, 0u);
  EXPECT_GT(car.ai->currentSpeed, 10.0f);  // it was driving all along
}

}  // namespace
}  // namespace aicar
