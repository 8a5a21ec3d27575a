// The arrow-like projectile in a small scene of its own: it flies on its
// rigid body, sticks into a box it hits and twangs, is set into what it does
// not stick in and left free to fall, shows the surface's hit effect, and
// goes 10 s after its launch.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "player/equipment/ShaftedProjectile.h"
#include "player/pooling/PoolingManager.h"
#include "player/surfaces/HitEffectPools.h"
#include "player/surfaces/SurfaceManager.h"
#include "tests/player/WalkingPlayer.h"

namespace Staltor {
namespace {

struct Range {
  engine::Runtime rt;
  engine::RigidBody* target = nullptr;
  engine::SceneObject* floor = nullptr;
  Pooling::PoolingManager* pools = nullptr;
  Surfaces::SurfaceManager* surfaces = nullptr;

  Range() {
    rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    rt.RegisterScene("range", [this](engine::Scene& s) {
      floor = &s.CreateObject("Floor");
      floor->SetTag("Ground");
      floor->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
      floor->AddComponent<engine::BoxCollider>(glm::vec3(60.0f, 1.0f, 60.0f));
      // A crate of 20 kg, 1 m across, standing 10 m down the range.
      engine::SceneObject& crate = s.CreateObject("Crate");
      crate.SetTag("Wood");
      crate.transform().SetPosition(glm::vec3(0.0f, 0.5f, 10.0f));
      crate.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
      target = &crate.AddComponent<engine::RigidBody>();
      target->SetMass(20.0f);

      pools = &s.CreateObject("Pools").AddComponent<Pooling::PoolingManager>();
      auto wood = std::make_shared<Surfaces::SurfaceInfo>("Wood");
      wood->RegisteredTags = {"Wood"};
      wood->BulletHitEffect.AudioEffect.SetClips({testing::Beep("thunk")});
      surfaces = &s.CreateObject("Surfaces").AddComponent<Surfaces::SurfaceManager>();
      surfaces->SetSurfaces({wood});
    });
    rt.LoadSceneNow("range");
    Surfaces::CreateBulletHitPools(*surfaces);
  }

  // An arrow at (x, 0.5, 0), flying down the range (+z) at speed: its tip
  // at its origin, its shaft and collider behind it.
  ShaftedProjectile& Arrow(bool sticks, float speed = 30.0f, float x = 0.0f) {
    engine::SceneObject& a = rt.activeScene().CreateObject("Arrow");
    a.transform().SetPosition(glm::vec3(x, 0.5f, 0.0f));
    a.AddComponent<engine::BoxCollider>(glm::vec3(0.05f, 0.05f, 0.7f), glm::vec3(0.0f, 0.0f, -0.35f));
    auto& body = a.AddComponent<engine::RigidBody>();
    body.SetMass(0.1f);
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(0.0f, 0.0f, speed));
    auto& arrow = a.AddComponent<ShaftedProjectile>();
    arrow.m_AllowSticking = sticks;
    arrow.m_AudioSource = &a.AddComponent<engine::AudioSource>();
    arrow.m_TwangSettings.Audio.SetClips({testing::Beep("twang")});
    arrow.Launch();
    return arrow;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(0.02f);
  }
};

TEST(ShaftedProjectile, SticksIntoTheBoxItHitsAndTwangs) {
  Range r;
  ShaftedProjectile& arrow = r.Arrow(true);
  EXPECT_FALSE(arrow.GetComponent<engine::BoxCollider>()->enabled());  // off in flight
  for (int i = 0; i < 50 && !arrow.Done(); ++i) r.Step(1);
  ASSERT_TRUE(arrow.Done());
  engine::Transform& t = arrow.transform();
  EXPECT_EQ(t.parent(), &r.target->transform());
  // 0.2 m into the crate's near face (its local z of -0.5), and it stays
  // there as the crate moves off.
  EXPECT_NEAR(r.target->transform().InverseTransformPoint(t.position()).z, -0.3f, 1e-3f);
  EXPECT_TRUE(arrow.GetComponent<engine::RigidBody>()->isKinematic());
  EXPECT_TRUE(arrow.GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_EQ(arrow.m_AudioSource->oneShotsPlaying(), 1);
  EXPECT_TRUE(engine::PhysicsWorld::Get().IsIgnored(*arrow.GetComponent<engine::BoxCollider>(),
                                                    *r.target->GetComponent<engine::BoxCollider>()));
  // The crate took the impulse: 15 N·s on 20 kg, and carries the arrow off.
  EXPECT_GT(r.target->velocity().z, 0.3f);
  const glm::vec3 stuckAt = r.target->transform().InverseTransformPoint(t.position());
  r.Step(25);
  EXPECT_GT(r.target->transform().position().z, 10.05f);
  EXPECT_NEAR(glm::distance(r.target->transform().InverseTransformPoint(t.position()), stuckAt), 0.0f, 1e-3f);
}

TEST(ShaftedProjectile, OneThatDoesNotStickIsSetIntoTheSurfaceAndLeftFree) {
  Range r;
  // Slow, so that the step after the hit carries it only 10 cm on.
  ShaftedProjectile& arrow = r.Arrow(false, 5.0f);
  engine::Transform& t = arrow.transform();
  for (int i = 0; i < 200 && !arrow.Done(); ++i) r.Step(1);
  ASSERT_TRUE(arrow.Done());
  EXPECT_EQ(t.parent(), nullptr);
  // In the crate's near face (z = 9.5) as the step that set it 0.2 m in ends.
  EXPECT_GT(t.position().z, 9.6f);
  EXPECT_LT(t.position().z, 9.8f);
  engine::RigidBody& body = *arrow.GetComponent<engine::RigidBody>();
  EXPECT_FALSE(body.isKinematic());
  EXPECT_TRUE(arrow.GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_EQ(arrow.m_AudioSource->oneShotsPlaying(), 0);  // no twang
  EXPECT_FALSE(engine::PhysicsWorld::Get().IsIgnored(*arrow.GetComponent<engine::BoxCollider>(),
                                                     *r.target->GetComponent<engine::BoxCollider>()));
  body.SetUseGravity(true);
  r.Step(100);
  // Free on its body: it came down to the floor at the crate.
  EXPECT_LT(t.position().y, 0.2f);
  EXPECT_LT(std::abs(r.target->transform().InverseTransformPoint(t.position()).x), 1.0f);
}

TEST(ShaftedProjectile, TheSurfaceCheckSetsItTheOffsetPastTheHitPointStuckOrNot) {
  struct Case {
    bool sticks;
    float offset;
  };
  for (const Case c : {Case{false, 0.2f}, Case{true, 0.2f}, Case{false, 0.05f}}) {
    SCOPED_TRACE(std::string(c.sticks ? "sticking" : "free") + " at " + std::to_string(c.offset));
    Range r;
    ShaftedProjectile& arrow = r.Arrow(c.sticks, 0.0f);
    arrow.m_PenetrationOffset = c.offset;
    arrow.CheckForSurfaces(glm::vec3(0.0f, 0.5f, 8.8f), glm::vec3(0.0f, 0.0f, 3.0f));
    ASSERT_TRUE(arrow.Done());
    const glm::vec3 at = arrow.transform().position();
    EXPECT_NEAR(at.z, 9.5f + c.offset, 1e-4f);  // the crate's face is the hit point
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_TRUE(arrow.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(arrow.GetComponent<engine::RigidBody>()->isKinematic(), c.sticks);
  }
}

TEST(ShaftedProjectile, ATriggerCountsAsAHit) {
  Range r;
  engine::SceneObject& gate = r.rt.activeScene().CreateObject("Gate");
  gate.transform().SetPosition(glm::vec3(0.0f, 0.5f, 5.0f));
  gate.AddComponent<engine::BoxCollider>(glm::vec3(2.0f, 2.0f, 0.2f)).SetTrigger(true);
  ShaftedProjectile& arrow = r.Arrow(true);
  for (int i = 0; i < 50 && !arrow.Done(); ++i) r.Step(1);
  EXPECT_EQ(arrow.transform().parent(), &gate.transform());
}

TEST(ShaftedProjectile, AHitShowsTheSurfacesEffectWhichGoesBackToItsPool) {
  Range r;
  const Surfaces::SurfaceInfo& wood = *r.surfaces->Surfaces()[0];
  Pooling::ObjectPool* pool = r.pools->FindPool(wood.PoolId(Surfaces::SurfaceEffects::BulletHit));
  ASSERT_NE(pool, nullptr);
  ShaftedProjectile& arrow = r.Arrow(true);
  for (int i = 0; i < 50 && !arrow.Done(); ++i) r.Step(1);
  EXPECT_EQ(pool->HandOutCount(), 1);
  EXPECT_EQ(pool->InUseCount(), 1u);
  r.Step(240);  // 4.8 s
  EXPECT_EQ(pool->InUseCount(), 1u);
  r.Step(20);
  EXPECT_EQ(pool->InUseCount(), 0u);
}

TEST(ShaftedProjectile, GoesTenSecondsAfterItsLaunchHitOrNot) {
  Range r;
  engine::Ref<engine::SceneObject> missed = &r.Arrow(true, 30.0f, 20.0f).sceneObject();  // beside the crate
  engine::Ref<engine::SceneObject> stuck = &r.Arrow(true).sceneObject();
  r.Step(495);
  EXPECT_TRUE(missed);
  EXPECT_TRUE(stuck);
  EXPECT_FALSE(missed->GetComponent<ShaftedProjectile>()->Done());
  r.Step(10);
  EXPECT_FALSE(missed);
  EXPECT_FALSE(stuck);
}

TEST(ShaftedProjectile, AProjectileNotLaunchedLooksForNothing) {
  Range r;
  engine::SceneObject& a = r.rt.activeScene().CreateObject("Idle");
  a.transform().SetPosition(glm::vec3(0.0f, 0.5f, 8.8f));  // within 2 m of the crate
  a.AddComponent<engine::RigidBody>().SetKinematic(true);
  auto& idle = a.AddComponent<ShaftedProjectile>();
  r.Step(20);
  EXPECT_FALSE(idle.Launched());
  EXPECT_FALSE(idle.Done());
}

}  // namespace
}  // namespace Staltor
