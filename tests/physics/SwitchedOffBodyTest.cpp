// A body switched off and on again, as the road's houses do with their cans
// each time a tile is laid: it comes back where code put it meanwhile, with
// the motion it left with or was given while off, awake, and falls again;
// after its first time, switching it off and on allocates nothing.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "tests/support/AllocationCounter.h"

namespace physics_test {
namespace {

using SwitchedOffBody = PhysicsScene;

TEST_F(SwitchedOffBody, ComesBackWithItsMotionAndWhereItWasPut) {
  Ground();
  RigidBody& body = BoxBody({0.0f, 5.0f, 0.0f}, {0.4f, 0.6f, 0.4f}, 2.0f, "can");
  SceneObject& can = body.sceneObject();
  body.SetUseGravity(false);
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
  Step(5);
  can.SetActive(false);
  Step(5);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f) << "read back while off";
  can.SetActive(true);
  Step(1);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
  EXPECT_NEAR(body.angularVelocity().y, 2.0f, 0.05f) << "less the damping of six steps";
  EXPECT_NEAR(body.mass(), 2.0f, 1e-6f);

  // Moved and set going while off: the new place and motion hold.
  can.SetActive(false);
  can.transform().SetPosition({3.0f, 2.0f, 1.0f});
  body.SetVelocity({0.0f, 0.0f, -2.0f});
  body.SetAngularVelocity(glm::vec3(0.0f));
  can.SetActive(true);
  Step(1);
  EXPECT_NEAR(body.transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(body.transform().position().z, 1.0f - 2.0f * 0.02f, 1e-4f);
  EXPECT_NEAR(body.velocity().z, -2.0f, 1e-5f);

  // Asleep on the ground when switched off: awake when back, and falls.
  body.SetUseGravity(true);
  body.SetVelocity(glm::vec3(0.0f));
  Step(300);
  ASSERT_NEAR(body.transform().position().y, 0.3f, 0.02f);
  ASSERT_TRUE(body.IsSleeping());
  can.SetActive(false);
  can.transform().SetPosition({0.0f, 3.0f, 0.0f});
  can.SetActive(true);
  Step(10);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_LT(body.transform().position().y, 3.0f - 0.05f) << "it falls again";
}

TEST_F(SwitchedOffBody, SwitchingItOffAndOnAgainAllocatesNothing) {
  Ground();
  RigidBody& body = BoxBody({0.0f, 1.0f, 0.0f}, {0.4f, 0.6f, 0.4f}, 2.0f, "can");
  SceneObject& can = body.sceneObject();
  // Its first time off and on, and a few falls, grow what they need.
  for (int i = 0; i < 2; ++i) {
    can.SetActive(false);
    Step(2);
    can.transform().SetPosition({0.5f * static_cast<float>(i), 1.0f, 0.0f});
    can.SetActive(true);
    Step(30);
  }
  const std::size_t before = testsupport::AllocationCount();
  for (int i = 0; i < 5; ++i) {
    can.SetActive(false);
    Step(2);
    can.transform().SetPosition({-0.5f * static_cast<float>(i), 1.0f, 0.0f});
    can.SetActive(true);
    Step(30);
  }
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_NEAR(body.transform().position().y, 0.3f, 0.05f) << "it landed each time";
}

}  // namespace
}  // namespace physics_test
