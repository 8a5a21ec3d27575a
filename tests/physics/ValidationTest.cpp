// Bad values are refused with a clear error and never reach the world.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using ValidationTest = PhysicsScene;

// NaN compares false with every number, so a plain "value <= 0" test lets it through. That is why
// it has cases of its own beside zero and negative values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each case makes one bad call, then looks for exactly one error naming the right thing and for
// state that did not take the value. No step runs between cases, so a value that slipped in would
// still be there for later checks of the same object.
TEST_F(ValidationTest, BadSettingsAreRefusedAndTheOldValueKept) {
  Ground(0.0f);
  RigidBody& body = BoxBody({0, 0.5f, 0}, glm::vec3(1.0f), 3.0f);
  SceneObject& o = scene->CreateObject("shapes");
  o.transform().SetPosition({5, 1, 0});
  SphereCollider& sphere = o.AddComponent<SphereCollider>(0.5f);
  CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>(0.3f, 1.5f);
  BoxCollider& box = o.AddComponent<BoxCollider>(glm::vec3(1.0f));
  SceneObject& p = scene->CreateObject("player");
  p.transform().SetPosition({-5, 0.1f, 0});
  // Nothing is set on this controller, so the radius of 0.5 and skin of 0.08 compared below are
  // its defaults.
  CharacterController& cc = p.AddComponent<CharacterController>();

  struct Case {
    const char* what;
    std::function<void()> act;
    // Run after act. Where the old value is a known constant it is compared exactly, since a
    // refused call has nothing to recompute; elsewhere it only has to be finite.
    std::function<bool()> unchanged;
    const char* mentions;  // a word the error must contain
  };
  const Case cases[] = {
      {"zero mass", [&] { body.SetMass(0.0f); }, [&] { return body.mass() == 3.0f; }, "mass"},
      {"negative mass", [&] { body.SetMass(-2.0f); }, [&] { return body.mass() == 3.0f; }, "mass"},
      {"NaN mass", [&] { body.SetMass(kNaN); }, [&] { return body.mass() == 3.0f; }, "mass"},
      {"infinite mass", [&] { body.SetMass(kInf); }, [&] { return body.mass() == 3.0f; }, "mass"},
      {"zero sphere radius", [&] { sphere.SetRadius(0.0f); }, [&] { return sphere.radius() == 0.5f; }, "radius"},
      {"negative sphere radius", [&] { sphere.SetRadius(-1.0f); }, [&] { return sphere.radius() == 0.5f; }, "radius"},
      {"zero capsule radius", [&] { capsule.SetRadius(0.0f); }, [&] { return capsule.radius() == 0.3f; }, "radius"},
      {"NaN capsule height", [&] { capsule.SetHeight(kNaN); }, [&] { return capsule.height() == 1.5f; }, "height"},
      {"flat box", [&] { box.SetSize({1, 0, 1}); }, [&] { return box.size() == glm::vec3(1.0f); }, "side"},
      {"zero controller radius", [&] { cc.SetRadius(0.0f); }, [&] { return cc.radius() == 0.5f; }, "radius"},
      {"zero skin", [&] { cc.SetSkinWidth(0.0f); }, [&] { return cc.skinWidth() == 0.08f; }, "skin"},
      {"NaN force", [&] { body.AddForce({kNaN, 0, 0}); }, [&] { return body.pendingForce() == glm::vec3(0.0f); }, "force"},
      {"infinite impulse", [&] { body.AddForce({0, kInf, 0}, ForceMode::Impulse); },
       [&] { return Finite(body.velocity()); }, "force"},
      {"NaN force position", [&] { body.AddForceAtPosition({0, 1, 0}, {kNaN, 0, 0}); },
       [&] { return body.pendingForce() == glm::vec3(0.0f); }, "position"},
      {"NaN torque", [&] { body.AddTorque({0, kNaN, 0}); }, [&] { return body.pendingTorque() == glm::vec3(0.0f); }, "torque"},
      {"NaN velocity", [&] { body.SetVelocity({kNaN, 0, 0}); }, [&] { return Finite(body.velocity()); }, "velocity"},
      {"infinite spin", [&] { body.SetAngularVelocity({kInf, 0, 0}); }, [&] { return Finite(body.angularVelocity()); },
       "angular velocity"},
      {"NaN centre of mass", [&] { body.SetCenterOfMass({kNaN, 0, 0}); }, [&] { return Finite(body.centerOfMass()); },
       "centre of mass"},
      {"NaN move", [&] { cc.Move({kNaN, 0, 0}); }, [&] { return Finite(p.transform().position()); }, "move"},
      {"zero-radius sphere cast", [&] {
         // A query has no setting to keep, so the check after it is always true and this case
         // rests on the error alone.
         RaycastHit h;
         world.SphereCast({0, 5, 0}, 0.0f, {0, -1, 0}, 10.0f, h);
       }, [] { return true; }, "radius"},
  };
  for (const Case& c : cases) {
    // A new capture each round, so the count of one belongs to this case only.
    LogCapture log;
    c.act();
    // Must be an ASSERT: the next line reads errors[0], which does not exist if nothing was
    // logged. A failure here ends the test and skips the remaining cases.
    ASSERT_EQ(log.errors.size(), 1u) << c.what;
    EXPECT_NE(log.errors[0].find(c.mentions), std::string::npos) << c.what << ": " << log.errors[0];
    EXPECT_TRUE(c.unchanged()) << c.what;
  }
  // And the world goes on as before: the body rests, nothing is NaN.
  Step(50);
  // A box of side 1 resting on ground at height 0 has its centre at 0.5.
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(Finite(body.velocity()));
  EXPECT_TRUE(Finite(body.angularVelocity()));
  EXPECT_TRUE(Finite(cc.transform().position()));
}

TEST_F(ValidationTest, BadShapesGiveNoColliderAndAClearError) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"sphere of radius 0", [&] { scene->CreateObject("s").AddComponent<SphereCollider>(0.0f); }},
      {"capsule of radius -1", [&] { scene->CreateObject("c").AddComponent<CapsuleCollider>(-1.0f, 2.0f); }},
      {"box with a negative side", [&] { scene->CreateObject("b").AddComponent<BoxCollider>(glm::vec3(1, -1, 1)); }},
      {"hull of three points", [&] { scene->CreateObject("h").AddComponent<ConvexCollider>(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}); }},
      {"mesh with an index out of range", [&] {
         // Three vertices allow indices 0 to 2, so 3 is the first one past the end.
         EXPECT_EQ(CollisionMesh::Make({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}), nullptr);
       }},
      {"mesh with a NaN vertex", [&] {
         EXPECT_EQ(CollisionMesh::Make({{0, kNaN, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}), nullptr);
       }},
      {"query box of size 0", [&] { EXPECT_FALSE(QueryShape::Box({0, 1, 1}).valid()); }},
      {"query hull of three points", [&] {
         // Three points span only a triangle, which has no volume to make a hull of.
         const glm::vec3 corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
         EXPECT_FALSE(QueryShape::ConvexHull(corners).valid());
       }},
      {"query hull with a NaN corner", [&] {
         // Four corners this time, so the count is enough and the NaN is the only thing wrong.
         const glm::vec3 corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, kNaN}};
         EXPECT_FALSE(QueryShape::ConvexHull(corners).valid());
       }},
  };
  for (const Case& c : cases) {
    LogCapture log;
    c.act();
    EXPECT_EQ(log.errors.size(), 1u) << c.what;
  }
  // What was made with a bad size fell back to a sound one: every shape that
  // exists can be hit, and nothing in the world is broken.
  Step(2);
  RaycastHit hit;
  // This test makes no ground, so the hit has to come from the sphere, capsule or box created
  // above with bad sizes.
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  // A convex collider without usable points has no shape and is simply absent.
  EXPECT_FALSE(scene->Find("h")->GetComponent<ConvexCollider>()->inWorld());
}

TEST_F(ValidationTest, AMoveTooHugeToMeasureIsRefusedLikeANonFiniteOne) {
  // Each part is finite, but the length overflows: squares near 1.9e19 pass
  // FLT_MAX. Taken as a move, that length would write NaN into the controller.
  constexpr float kMax = std::numeric_limits<float>::max();
  Ground(0.0f);
  SceneObject& p = scene->CreateObject("player");
  p.transform().SetPosition({0, 0.1f, 0});
  CharacterController& cc = p.AddComponent<CharacterController>();
  cc.SetCenter({0, 1, 0});
  Step(5);
  struct Case {
    const char* what;
    glm::vec3 move;
  };
  // FLT_MAX is about 3.4e38. One part of 1.9e19 squares to 3.61e38, already too much. A part of
  // 1.2e19 squares to 1.44e38, which fits, and so do two of them at 2.88e38; only the third takes
  // the sum to 4.32e38 and over the limit.
  const Case cases[] = {
      {"1.9e19 sideways", {1.9e19f, 0, 0}},
      {"FLT_MAX sideways", {kMax, 0, 0}},
      {"FLT_MAX down", {0, -kMax, 0}},
      {"FLT_MAX on every axis", {kMax, kMax, -kMax}},
      {"1.2e19 on every axis", {1.2e19f, -1.2e19f, 1.2e19f}},
  };
  for (const Case& c : cases) {
    // Taken anew each round, because the steps at the end of the previous one may have shifted the
    // controller.
    const glm::vec3 before = p.transform().position();
    LogCapture log;
    cc.Move(c.move);
    ASSERT_EQ(log.errors.size(), 1u) << c.what;
    EXPECT_NE(log.errors[0].find("move"), std::string::npos) << c.what << ": " << log.errors[0];
    // Its parts are finite: the message says what is wrong with it instead.
    EXPECT_NE(log.errors[0].find("too long to measure"), std::string::npos) << c.what << ": " << log.errors[0];
    EXPECT_EQ(log.errors[0].find("not finite"), std::string::npos) << c.what << ": " << log.errors[0];
    // Compared exactly and before any step: a refused move may not shift the controller even
    // slightly.
    EXPECT_EQ(p.transform().position(), before) << c.what;
    EXPECT_TRUE(Finite(cc.velocity())) << c.what;
    // Nothing bad was left behind for the world to trip over.
    Step(3);
    // The capture is still open during those steps, so an error logged by the world itself would
    // raise the count to two.
    EXPECT_TRUE(log.errors.size() == 1u) << c.what << ": " << log.errors.back();
    EXPECT_TRUE(Finite(p.transform().position())) << c.what;
  }
  // Still a working controller: an ordinary step moves it.
  const glm::vec3 start = p.transform().position();
  // The downward part presses the controller onto the ground, which stops it there and lets
  // isGrounded hold; only the sideways part shows as travel.
  cc.Move({0.1f, -0.5f, 0});
  EXPECT_NEAR(p.transform().position().x - start.x, 0.1f, 1e-3f);
  EXPECT_TRUE(cc.isGrounded());
}

// Here the bad value goes in through the transform rather than a physics setter, so the body has
// to catch it by the end of the next step. The number of errors is left open; there must be at
// least one.
TEST_F(ValidationTest, ABodyMovedToANonFinitePlaceStaysWhereItWas) {
  Ground(0.0f);
  RigidBody& body = BoxBody({0, 0.5f, 0});
  Step(10);
  LogCapture log;
  body.transform().SetPosition({kNaN, 0, 0});
  Step(1);
  EXPECT_FALSE(log.errors.empty());
  EXPECT_TRUE(Finite(body.transform().position()));
  // The refused position had a finite y of 0, yet the body is still at 0.5: the whole position is
  // dropped, not just its NaN part.
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  RaycastHit hit;
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_TRUE(Finite(hit.point));
}

}  // namespace
}  // namespace physics_test
