// Rays, sphere casts and convex sweeps against real Bullet scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using QueryTest = PhysicsScene;

// Along +z from the origin: a trigger at z = 2, a solid box at z = 4 on
// layer 0 and another at z = 6 on layer 5, each half a metre deep.
class LineUp : public PhysicsScene {
 protected:
  void SetUp() override {
    trigger = &StaticBox({0, 0, 2}, {1, 1, 0.5f}, "trigger");
    trigger->SetTrigger(true);
    near = &StaticBox({0, 0, 4}, {1, 1, 0.5f}, "near");
    far = &StaticBox({0, 0, 6}, {1, 1, 0.5f}, "far");
    far->sceneObject().SetLayer(5);
  }
  BoxCollider* trigger = nullptr;
  BoxCollider* near = nullptr;
  BoxCollider* far = nullptr;
};

using Query = std::function<bool(PhysicsWorld&, std::uint32_t, TriggerPolicy, RaycastHit&)>;

TEST_F(LineUp, LayerMaskAndTriggerPolicyChooseWhatEveryQueryHits) {
  const QueryShape box = QueryShape::Box({0.1f, 0.1f, 0.1f});
  const QueryShape wheel = WheelHull(0.2f, 0.1f);
  const std::pair<const char*, Query> queries[] = {
      {"ray", [](PhysicsWorld& w, std::uint32_t m, TriggerPolicy p, RaycastHit& h) {
         return w.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, h, m, p);
       }},
      {"sphere", [](PhysicsWorld& w, std::uint32_t m, TriggerPolicy p, RaycastHit& h) {
         return w.SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 20.0f, h, m, p);
       }},
      {"box sweep", [&box](PhysicsWorld& w, std::uint32_t m, TriggerPolicy p, RaycastHit& h) {
         return w.ConvexSweep(box, {0, 0, 0}, glm::quat(1, 0, 0, 0), {0, 0, 1}, 20.0f, h, m, p);
       }},
      {"cylinder sweep", [&wheel](PhysicsWorld& w, std::uint32_t m, TriggerPolicy p, RaycastHit& h) {
         return w.ConvexSweep(wheel, {0, 0, 0}, glm::quat(1, 0, 0, 0), {0, 0, 1}, 20.0f, h, m, p);
       }},
      {"ray all", [](PhysicsWorld& w, std::uint32_t m, TriggerPolicy p, RaycastHit& h) {
         std::vector<RaycastHit> all;
         if (w.RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f, all, m, p) == 0) return false;
         h = all.front();
         return true;
       }},
      {"sweep all", [&box](PhysicsWorld& w, std::uint32_t m, TriggerPolicy p, RaycastHit& h) {
         std::vector<RaycastHit> all;
         if (w.ConvexSweepAll(box, {0, 0, 0}, glm::quat(1, 0, 0, 0), {0, 0, 1}, 20.0f, all, m, p) == 0) return false;
         h = all.front();
         return true;
       }},
  };
  struct Case {
    std::uint32_t mask;
    TriggerPolicy policy;
    bool worldHitsTriggers;
    const char* expected;  // object name, or nullptr for no hit
  };
  const Case cases[] = {
      {kAllLayers, TriggerPolicy::Collide, true, "trigger"},
      {kAllLayers, TriggerPolicy::Ignore, true, "near"},
      {kAllLayers, TriggerPolicy::UseDefault, true, "trigger"},
      {kAllLayers, TriggerPolicy::UseDefault, false, "near"},
      {kAllLayers, TriggerPolicy::Collide, false, "trigger"},
      {1u << 5, TriggerPolicy::Collide, true, "far"},
      {~1u, TriggerPolicy::Collide, true, "far"},
      {0u, TriggerPolicy::Collide, true, nullptr},
  };
  for (const auto& [name, query] : queries) {
    for (const Case& c : cases) {
      world.SetQueriesHitTriggers(c.worldHitsTriggers);
      RaycastHit hit;
      const bool found = query(world, c.mask, c.policy, hit);
      const std::string label = std::string(name) + " mask " + std::to_string(c.mask) + " policy " +
                                std::to_string(static_cast<int>(c.policy));
      if (!c.expected) {
        EXPECT_FALSE(found) << label;
        continue;
      }
      ASSERT_TRUE(found) << label;
      ASSERT_TRUE(hit.sceneObject) << label;
      EXPECT_EQ(hit.sceneObject->name(), c.expected) << label;
      EXPECT_EQ(hit.collider->sceneObject().name(), c.expected) << label;
      EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << label;
    }
  }
}

TEST_F(LineUp, HitsReportWhereAndWhat) {
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0.1f, 0.2f, 0.0f}, {0, 0, 2}, 20.0f, hit, kAllLayers, TriggerPolicy::Ignore));
  EXPECT_NEAR(hit.distance, 3.75f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 0.1f, 1e-5f);
  EXPECT_NEAR(hit.point.y, 0.2f, 1e-5f);
  EXPECT_NEAR(hit.point.z, 3.75f, 1e-4f);
  EXPECT_EQ(hit.tag(), "Untagged");
  EXPECT_EQ(hit.layer(), 0);
  EXPECT_EQ(hit.rigidBody.get(), nullptr);
  EXPECT_EQ(hit.transform(), &near->transform());
  // Too short to reach it.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 3.7f, hit, kAllLayers, TriggerPolicy::Ignore));
  // A sphere stops a radius short of the face.
  ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 20.0f, hit, kAllLayers, TriggerPolicy::Ignore));
  EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
  EXPECT_NEAR(hit.point.z, 3.75f, 2e-3f);
  // No direction, no distance: nothing.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 20.0f, hit));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 0.0f, hit));
}

TEST_F(LineUp, AllHitsComeNearestFirstOnePerCollider) {
  // A closed mesh box beyond the others: a ray passes in and out of it, two
  // triangle hits, but it is one collider.
  std::vector<glm::vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, (i & 4 ? 0.5f : -0.5f) + 9.0f});
  std::vector<std::uint32_t> idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  SceneObject& m = scene->CreateObject("mesh");
  m.AddComponent<MeshCollider>(CollisionMesh::Make(v, idx));
  std::vector<RaycastHit> hits;
  ASSERT_EQ(world.RaycastAll({0, 0, -1}, {0, 0, 1}, 30.0f, hits, kAllLayers, TriggerPolicy::Collide), 4);
  const char* order[] = {"trigger", "near", "far", "mesh"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(hits[i].sceneObject->name(), order[i]);
    if (i > 0) {
      EXPECT_GT(hits[i].distance, hits[i - 1].distance);
    }
  }
  EXPECT_NEAR(hits[3].distance, 9.5f, 1e-4f);  // the face it enters by, not the one it leaves by
  EXPECT_GE(hits[3].triangleIndex, 0);
  // The vector is cleared before filling.
  ASSERT_EQ(world.RaycastAll({0, 0, -1}, {0, 0, 1}, 30.0f, hits, kAllLayers, TriggerPolicy::Ignore), 3);
  EXPECT_EQ(hits[0].sceneObject->name(), "near");
  ASSERT_EQ(world.SphereCastAll({0, 0, -1}, 0.2f, {0, 0, 1}, 30.0f, hits, kAllLayers, TriggerPolicy::Ignore), 3);
  EXPECT_EQ(hits[2].sceneObject->name(), "mesh");
}

TEST_F(QueryTest, ARayNeverHitsAColliderThatContainsItsStart) {
  // Behind each test collider stands a wall at z = 5; a ray from inside the
  // collider must reach the wall.
  StaticBox({0, 0, 5}, {10, 10, 0.2f}, "wall");
  auto check = [&](const std::string& kind, Collider& inside) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0.05f, 0.1f, 0.0f}, {0, 0, 1}, 20.0f, hit)) << kind;
    EXPECT_EQ(hit.sceneObject->name(), "wall") << kind;
    // From outside it is hit as usual.
    ASSERT_TRUE(world.Raycast({0.05f, 0.1f, -3.0f}, {0, 0, 1}, 20.0f, hit)) << kind;
    EXPECT_EQ(hit.collider.get(), &inside) << kind;
    Destroy(inside.sceneObject());
    Step(1);
  };
  check("box", StaticBox({0, 0, 0}, {1, 1, 1}, "box"));
  {
    SceneObject& o = scene->CreateObject("sphere");
    check("sphere", o.AddComponent<SphereCollider>(0.6f));
  }
  {
    SceneObject& o = scene->CreateObject("capsule");
    check("capsule", o.AddComponent<CapsuleCollider>(0.5f, 2.0f));
  }
  {
    SceneObject& o = scene->CreateObject("hull");
    std::vector<glm::vec3> pts;
    for (int i = 0; i < 8; ++i) pts.push_back({i & 1 ? 0.6f : -0.6f, i & 2 ? 0.6f : -0.6f, i & 4 ? 0.6f : -0.6f});
    check("hull", o.AddComponent<ConvexCollider>(pts));
  }
  {
    // A child collider of a body.
    SceneObject& o = scene->CreateObject("body");
    RigidBody& b = o.AddComponent<RigidBody>();
    b.SetKinematic(true);
    SceneObject& c = scene->CreateObject("part", &o.transform());
    c.AddComponent<BoxCollider>(glm::vec3(1.0f)).SetCenter({5, 0, 0});
    check("compound", c.AddComponent<BoxCollider>(glm::vec3(1.0f)));
  }
}

TEST_F(QueryTest, AStaticColliderMovedByCodeIsFoundWhereItIsNow) {
  BoxCollider& box = StaticBox({0, 0, 0}, {1, 1, 1});
  Step(1);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  box.transform().SetPosition({10, 0, 0});  // no step between
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  ASSERT_TRUE(world.Raycast({10, 5, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // Scaled by code: the new size counts too.
  box.transform().SetLocalScale({1, 4, 1});
  ASSERT_TRUE(world.Raycast({10, 5, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  // Moved with its parent.
  SceneObject& parent = scene->CreateObject("parent");
  box.transform().SetParent(&parent.transform());
  parent.transform().SetPosition({0, 0, 20});
  EXPECT_TRUE(world.Raycast({10, 5, 20}, {0, -1, 0}, 10.0f, hit));
}

// Queries take in only what moved since the last one: a new layer on its
// own, a collider moved and switched off before anyone looked, a body's
// child that moved while others did not.
TEST_F(QueryTest, WhatChangedBetweenTwoQueriesIsSeenAndNothingElseIsLost) {
  BoxCollider& a = StaticBox({0, 0, 0}, {1, 1, 1}, "a");
  BoxCollider& b = StaticBox({3, 0, 0}, {1, 1, 1}, "b");
  SceneObject& car = scene->CreateObject("car");
  car.AddComponent<RigidBody>().SetUseGravity(false);
  car.transform().SetPosition({6, 0, 0});
  car.AddComponent<BoxCollider>(glm::vec3(1.0f));
  SceneObject& door = scene->CreateObject("door", &car.transform());
  BoxCollider& doorBox = door.AddComponent<BoxCollider>(glm::vec3(0.2f, 1.0f, 1.0f));
  door.transform().SetLocalPosition({0, 0, 3});
  RaycastHit hit;
  auto hits = [&](const glm::vec3& at, std::uint32_t mask = kAllLayers) {
    return world.Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f, hit, mask) ? hit.collider.get() : nullptr;
  };
  ASSERT_EQ(hits({0, 0, 0}), &a);
  // A new layer with no move.
  a.sceneObject().SetLayer(6);
  EXPECT_EQ(hits({0, 0, 0}, ~(1u << 6)), nullptr);
  EXPECT_EQ(hits({0, 0, 0}, 1u << 6), &a);
  // Moved, then switched off before any query; back on, it is where it went.
  b.transform().SetPosition({3, 0, 10});
  b.SetEnabled(false);
  EXPECT_EQ(hits({3, 0, 10}), nullptr);
  EXPECT_EQ(hits({3, 0, 0}), nullptr);
  b.SetEnabled(true);
  EXPECT_EQ(hits({3, 0, 10}), &b);
  // Moved, then gone before any query.
  b.transform().SetPosition({3, 0, 20});
  Destroy(b.sceneObject());
  Step(1);
  EXPECT_EQ(hits({3, 0, 20}), nullptr);
  // The door alone slides on its body, then takes a new layer.
  door.transform().SetLocalPosition({0, 0, -3});
  EXPECT_EQ(hits({6, 0, -3}), &doorBox);
  EXPECT_EQ(hits({6, 0, 3}), nullptr);
  door.SetLayer(7);
  EXPECT_EQ(hits({6, 0, -3}, 1u << 7), &doorBox);
  EXPECT_EQ(hits({6, 0, -3}, ~(1u << 7)), nullptr);
  EXPECT_EQ(hits({6, 0, 0}, ~(1u << 7))->sceneObject().name(), "car");
}

// A flat grid of triangles facing up, like a terrain tile.
std::shared_ptr<const CollisionMesh> Grid(int n, float size) {
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> idx;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) v.push_back({size * (float(x) / n - 0.5f), 0.0f, size * (float(z) / n - 0.5f)});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const std::uint32_t a = std::uint32_t(z * (n + 1) + x), b = a + 1, c = a + std::uint32_t(n + 1), d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});  // clockwise seen from above: the front faces up
    }
  return CollisionMesh::Make(v, idx);
}

TEST_F(QueryTest, TriangleMeshesAreHitOnBothSidesUnlessAskedForTheFrontOnly) {
  SceneObject& t = scene->CreateObject("terrain");
  t.AddComponent<MeshCollider>(Grid(10, 20.0f));
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({1.3f, 5, 2.7f}, {0, -1, 0}, 10.0f, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_LT(hit.triangleIndex, 200);
  ASSERT_TRUE(world.Raycast({1.3f, -5, 2.7f}, {0, 1, 0}, 10.0f, hit));
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);  // faces the ray
  world.SetQueriesHitBackfaces(false);
  EXPECT_FALSE(world.Raycast({1.3f, -5, 2.7f}, {0, 1, 0}, 10.0f, hit));
  EXPECT_TRUE(world.Raycast({1.3f, 5, 2.7f}, {0, -1, 0}, 10.0f, hit));
}

TEST_F(QueryTest, WheelCastsReachTheGroundOneRadiusEarly) {
  SceneObject& t = scene->CreateObject("terrain");
  t.AddComponent<MeshCollider>(Grid(10, 20.0f));
  const QueryShape wheel = WheelHull(0.3f, 0.2f, 16);
  // The wheel turned 30 degrees about its up axis changes nothing downward.
  const glm::quat steer = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  RaycastHit hit;
  ASSERT_TRUE(world.ConvexSweep(wheel, {0.2f, 1.0f, 0.4f}, steer, {0, -1, 0}, 2.0f, hit));
  EXPECT_NEAR(hit.distance, 0.7f, 0.003f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.003f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  ASSERT_TRUE(world.SphereCast({0.2f, 1.0f, 0.4f}, 0.3f, {0, -1, 0}, 2.0f, hit));
  EXPECT_NEAR(hit.distance, 0.7f, 0.003f);
  // Over a kerb: a box 0.1 high under one rim of the wheel, 0.15 to the side.
  StaticBox({0.15f, 0.05f, 0.4f}, {0.1f, 0.1f, 2.0f}, "kerb");
  ASSERT_TRUE(world.ConvexSweep(wheel, {0.2f, 1.0f, 0.4f}, glm::quat(1, 0, 0, 0), {0, -1, 0}, 2.0f, hit));
  EXPECT_EQ(hit.sceneObject->name(), "kerb");
  EXPECT_NEAR(hit.distance, 0.6f, 0.003f);
}

TEST_F(QueryTest, ABodysChildCollidersAreFoundEachWithItsOwnLayerAndObject) {
  SceneObject& car = scene->CreateObject("car");
  RigidBody& body = car.AddComponent<RigidBody>();
  body.SetUseGravity(false);
  car.AddComponent<BoxCollider>(glm::vec3(2, 1, 4));
  SceneObject& door = scene->CreateObject("door", &car.transform());
  door.transform().SetLocalPosition({1.2f, 0, 0});
  door.SetLayer(7);
  BoxCollider& doorBox = door.AddComponent<BoxCollider>(glm::vec3(0.2f, 1, 1));
  car.transform().SetPosition({0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({5, 0, 10}, {-1, 0, 0}, 10.0f, hit));
  EXPECT_EQ(hit.collider.get(), &doorBox);
  EXPECT_EQ(hit.sceneObject.get(), &door);
  EXPECT_EQ(hit.rigidBody.get(), &body);
  EXPECT_NEAR(hit.distance, 5.0f - 1.3f, 1e-4f);
  // Leave the door's layer out: the ray goes on to the body's own box.
  ASSERT_TRUE(world.Raycast({5, 0, 10}, {-1, 0, 0}, 10.0f, hit, ~(1u << 7)));
  EXPECT_EQ(hit.sceneObject.get(), &car);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  // Only the door's layer: just the door.
  ASSERT_TRUE(world.Raycast({5, 0, 10}, {-1, 0, 0}, 10.0f, hit, 1u << 7));
  EXPECT_EQ(hit.sceneObject.get(), &door);
  // The door swings open by code: the next query sees it turned.
  door.transform().SetLocalEulerAngles({0, 90, 0});
  ASSERT_TRUE(world.Raycast({5, 0, 10}, {-1, 0, 0}, 10.0f, hit, 1u << 7));
  EXPECT_NEAR(hit.distance, 5.0f - 1.2f - 0.5f, 1e-3f);
}

TEST_F(QueryTest, AHitKeptAfterItsColliderIsGoneReadsAsNone) {
  BoxCollider& box = StaticBox({0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  Destroy(box.sceneObject());
  Step(1);
  EXPECT_FALSE(hit.collider);
  EXPECT_FALSE(hit.sceneObject);
  EXPECT_EQ(hit.tag(), "");
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
}

}  // namespace
}  // namespace physics_test
