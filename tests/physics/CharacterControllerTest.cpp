// The walking capsule on real Bullet scenes.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

// A 2 m capsule of radius 0.5 whose object stands at its feet, on ground
// whose top is at y = 0.
class ControllerTest : public PhysicsScene {
 protected:
  void SetUp() override {
    Ground(0.0f);
    player = &scene->CreateObject("player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 0.1f, 0});
    cc = &player->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    Settle();
  }

  void Settle() {
    for (int i = 0; i < 3; ++i) cc->Move({0, -0.5f, 0});
  }

  // Walks for `frames` frames at `speed` along `dir`, pressed to the ground
  // as the game does; returns the flags of every move or-ed together.
  CollisionFlags Walk(const glm::vec3& dir, float speed, int frames) {
    CollisionFlags all;
    for (int i = 0; i < frames; ++i) {
      rt.Frame(0.02f);
      all.bits |= cc->Move(glm::normalize(dir) * speed * 0.02f + glm::vec3(0, -0.5f, 0)).bits;
    }
    return all;
  }

  float Feet() const { return player->transform().position().y; }

  SceneObject* player = nullptr;
  CharacterController* cc = nullptr;
};

TEST_F(ControllerTest, StandsASkinAboveTheGroundAndIsGrounded) {
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(), cc->skinWidth(), 0.01f);
  const CollisionFlags f = cc->Move({0, -0.5f, 0});
  EXPECT_TRUE(f.below());
  EXPECT_FALSE(f.sides());
  EXPECT_NEAR(glm::length(cc->velocity()), 0.0f, 0.05f);
}

TEST_F(ControllerTest, ClimbsAStepLowerThanItsOffsetAndIsStoppedByAHigherOne) {
  struct Case {
    float height;
    bool climbs;
  };
  const Case cases[] = {{0.15f, true}, {0.28f, true}, {0.35f, false}, {0.6f, false}};
  for (const Case& c : cases) {
    player->transform().SetPosition({0, 0.1f, 0});
    Settle();
    StaticBox({0, 0.5f * c.height, 3.0f}, {4, c.height, 2}, "step");
    Step(1);
    const CollisionFlags flags = Walk({0, 0, 1}, 2.0f, 100);
    const glm::vec3 p = player->transform().position();
    if (c.climbs) {
      EXPECT_GT(p.z, 2.5f) << c.height;
      EXPECT_NEAR(p.y, c.height + cc->skinWidth(), 0.03f) << c.height;
      EXPECT_TRUE(cc->isGrounded()) << c.height;
    } else {
      // Stopped at the edge: the round bottom may reach a little under it.
      EXPECT_LT(p.z, 1.6f) << c.height;
      EXPECT_GT(p.z, 1.3f) << c.height;
      EXPECT_NEAR(p.y, cc->skinWidth(), 0.03f) << c.height;
      EXPECT_TRUE(flags.sides()) << c.height;
    }
    Destroy(*scene->Find("step"));
    Step(1);
  }
}

TEST_F(ControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
  StaticBox({1.5f, 1, 0}, {1, 2, 40}, "wall");  // its face at x = 1
  std::vector<ControllerHit> hits;
  cc->colliderHit.Add(*player, [&hits](const ControllerHit& h) {
    if (h.collider->sceneObject().name() == "wall") hits.push_back(h);
  });
  const CollisionFlags flags = Walk({1, 0, 1}, 2.0f, 50);  // 2 m along the diagonal
  const glm::vec3 p = player->transform().position();
  EXPECT_TRUE(flags.sides());
  EXPECT_LE(p.x, 0.5f + 1e-3f);  // radius from the face, never through it
  EXPECT_GT(p.x, 0.4f);
  // Once at the wall it keeps the part of the walk along it.
  EXPECT_GT(p.z, 1.3f);
  EXPECT_NEAR(cc->velocity().x, 0.0f, 0.05f);
  EXPECT_NEAR(cc->velocity().z, 2.0f * 0.7071f, 0.05f);
  ASSERT_FALSE(hits.empty());
  EXPECT_NEAR(hits.back().normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hits.back().controller, cc);
  EXPECT_EQ(hits.back().rigidBody(), nullptr);
  EXPECT_NEAR(hits.front().point.x, 1.0f, 0.01f);
  EXPECT_GT(glm::dot(hits.front().moveDirection, glm::vec3(1, 0, 0)), 0.5f);
  EXPECT_GE(hits.front().moveLength, 0.0f);
}

TEST_F(ControllerTest, WalksUpSlopesWithinItsLimitAndNotSteeperOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  const Case cases[] = {{20.0f, true}, {40.0f, true}, {55.0f, false}, {70.0f, false}};
  for (const Case& c : cases) {
    player->transform().SetPosition({0, 0.1f, 0});
    Settle();
    // A long slab tilted about x, rising toward +z from z = 2.
    SceneObject& ramp = scene->CreateObject("ramp");
    const float a = glm::radians(c.degrees);
    ramp.transform().SetEulerAngles({-c.degrees, 0, 0});
    ramp.transform().SetPosition({0, 4.0f * std::sin(a) - 0.5f * std::cos(a), 2.0f + 4.0f * std::cos(a) + 0.5f * std::sin(a)});
    ramp.AddComponent<BoxCollider>(glm::vec3(4, 1, 8));
    Step(1);
    Walk({0, 0, 1}, 2.0f, 150);
    const float y = Feet();
    if (c.climbs)
      EXPECT_GT(y, 1.0f) << c.degrees;
    else
      EXPECT_LT(y, 0.35f) << c.degrees;  // at most up the step offset, never up the face
    Destroy(ramp);
    Step(1);
  }
}

TEST_F(ControllerTest, LandsWithTheBelowFlagAndOnlyThen) {
  player->transform().SetPosition({0, 3, 0});
  cc->Move({0, -0.01f, 0});
  EXPECT_FALSE(cc->isGrounded());
  int landedAt = -1;
  for (int i = 0; i < 100 && landedAt < 0; ++i) {
    rt.Frame(0.02f);
    const CollisionFlags f = cc->Move({0, -0.1f, 0});
    if (f.below()) landedAt = i;
    else EXPECT_FALSE(cc->isGrounded());
  }
  ASSERT_GE(landedAt, 0);
  EXPECT_NEAR(landedAt, 29, 1);  // 2.9 m at 0.1 m a move
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(), cc->skinWidth(), 0.01f);
}

TEST_F(ControllerTest, BumpsACeilingWithTheAboveFlagAndNeverReportsBelowGoingUp) {
  StaticBox({0, 3.0f, 0}, {4, 1, 4}, "ceiling");  // underside at 2.5: half a metre over the head
  const CollisionFlags small = cc->Move({0, 0.2f, 0});
  EXPECT_FALSE(small.above());
  EXPECT_FALSE(small.below());
  EXPECT_FALSE(cc->isGrounded());
  const CollisionFlags bump = cc->Move({0, 1.0f, 0});
  EXPECT_TRUE(bump.above());
  EXPECT_FALSE(bump.below());
  EXPECT_NEAR(Feet() + 2.0f, 2.5f - cc->skinWidth(), 0.01f);
  // Going up while walking along the ground is still no landing.
  player->transform().SetPosition({0, 0.1f, 5});
  Settle();
  const CollisionFlags hop = cc->Move({0.1f, 0.05f, 0});
  EXPECT_FALSE(hop.below());
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(ControllerTest, WalksThroughTriggersWhichHearIt) {
  BoxCollider& zone = StaticBox({0, 1, 2}, {4, 2, 1}, "zone");
  zone.SetTrigger(true);
  Recorder& zoneLog = zone.sceneObject().AddComponent<Recorder>();
  Walk({0, 0, 1}, 2.0f, 100);
  EXPECT_GT(player->transform().position().z, 3.5f);
  ASSERT_EQ(zoneLog.Count("trigger-enter"), 1);
  EXPECT_EQ(zoneLog.First("trigger-enter")->tag, "Player");
  EXPECT_EQ(zoneLog.First("trigger-enter")->other, cc);
  EXPECT_EQ(zoneLog.Count("trigger-exit"), 1);
}

TEST_F(ControllerTest, BodiesCollideWithItAndHearWhoTouchedThem) {
  RigidBody& crate = BoxBody({0, 4, 0}, glm::vec3(0.6f), 5.0f, "crate");
  Recorder& crateLog = crate.sceneObject().AddComponent<Recorder>();
  int frames = 0;
  while (crateLog.Count("contact-enter") == 0 && frames++ < 100) Step(1);
  ASSERT_EQ(crateLog.Count("contact-enter"), 1);
  EXPECT_EQ(crateLog.First("contact-enter")->tag, "Player");
  EXPECT_EQ(crateLog.First("contact-enter")->other, cc);
  // It landed on the head (2 m up, plus the skin) and does not sink into it.
  EXPECT_GT(crate.transform().position().y, 2.3f);
  Step(5);
  EXPECT_GT(crate.transform().position().y, 2.3f);
  // Walking into a loose box: the capsule is stopped by it and can push it
  // through its hit callback, as the game does with props.
  RigidBody& prop = BoxBody({0, 0.5f, 3}, glm::vec3(1.0f), 1.0f, "prop");
  player->transform().SetPosition({0, 0.1f, 0});
  Destroy(crate.sceneObject());
  Step(1);
  Settle();
  cc->colliderHit.Add(*player, [](const ControllerHit& h) {
    if (RigidBody* b = h.rigidBody()) b->AddForceAtPosition(h.moveDirection * 60.0f, h.point);
  });
  Walk({0, 0, 1}, 2.0f, 75);
  EXPECT_GT(prop.transform().position().z, 3.2f);
  EXPECT_LT(player->transform().position().z, prop.transform().position().z - 0.9f);
}

TEST_F(ControllerTest, APropAsleepIsWokenByThePlayerAndPutBackByCode) {
  RigidBody& prop = BoxBody({0, 0.5f, 2.5f}, glm::vec3(1.0f), 1.0f, "prop");
  Recorder& log = prop.sceneObject().AddComponent<Recorder>();
  Step(5);
  prop.Sleep();
  ASSERT_TRUE(prop.IsSleeping());
  Walk({0, 0, 1}, 2.0f, 40);
  EXPECT_EQ(log.Count("contact-enter", "Player"), 1);
  EXPECT_FALSE(prop.IsSleeping());  // the capsule's touch woke it
  // Back to its place, held there: the body is where the code put it.
  player->transform().SetPosition({0, 0.1f, -6});
  prop.transform().SetPositionAndRotation({0, 0.5f, 2.5f}, glm::quat(1, 0, 0, 0));
  prop.SetKinematic(true);
  Step(5);
  EXPECT_NEAR(glm::length(prop.transform().position() - glm::vec3(0, 0.5f, 2.5f)), 0.0f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 5, 2.5f}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.rigidBody.get(), &prop);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(ControllerTest, KeepsItsFeetOnRollingGroundForAWholeWalk) {
  // Hills of up to 25 degrees on a mesh, two metres above the flat ground.
  auto height = [](float x, float z) { return 2.0f + 1.5f * std::sin(0.3f * x) * std::cos(0.25f * z); };
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> idx;
  const int n = 60;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      const float px = float(x) - n / 2, pz = float(z) - n / 2;
      v.push_back({px, height(px, pz), pz});
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const auto a = std::uint32_t(z * (n + 1) + x), b = a + 1, c = a + std::uint32_t(n + 1), d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  scene->CreateObject("hills").AddComponent<MeshCollider>(CollisionMesh::Make(v, idx));
  player->transform().SetPosition({0, height(0, 0) + 0.5f, 0});
  Settle();
  int airborne = 0;
  float worst = 0.0f;
  for (int i = 0; i < 500; ++i) {
    const float a = 0.01f * static_cast<float>(i);
    rt.Frame(0.02f);
    const CollisionFlags f = cc->Move(glm::vec3(std::cos(a), 0, std::sin(a)) * 4.0f * 0.02f + glm::vec3(0, -0.5f, 0));
    airborne += !f.below();
    const glm::vec3 p = player->transform().position();
    worst = std::max(worst, std::abs(p.y - height(p.x, p.z)));
  }
  EXPECT_EQ(airborne, 0);
  EXPECT_LT(worst, 0.2f);  // the skin, plus the round bottom over a hollow
  EXPECT_GT(glm::length(player->transform().position()), 5.0f);  // it got somewhere
}

TEST_F(ControllerTest, VelocityIsTheDistanceReallyMovedOverTheFrame) {
  Walk({1, 0, 0}, 3.0f, 10);
  EXPECT_NEAR(cc->velocity().x, 3.0f, 0.01f);
  EXPECT_NEAR(cc->velocity().y, 0.0f, 0.01f);
  StaticBox({3.0f, 1, 0}, {1, 2, 4}, "wall");
  Walk({1, 0, 0}, 3.0f, 60);
  EXPECT_NEAR(glm::length(cc->velocity()), 0.0f, 0.01f);  // pressing into the wall, going nowhere
}

}  // namespace
}  // namespace physics_test
