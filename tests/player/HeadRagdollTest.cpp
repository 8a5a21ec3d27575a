// The head-ragdoll death and respawn, in a small scene of its own: the
// player's record with a view, the head, and the things a death switches off.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "player/entity/Player.h"
#include "player/view/PlayerCamera.h"
#include "player/view/PlayerDeath.h"
#include "tests/player/LogCapture.h"

namespace Staltor {
namespace {

// A component that only stands for one to be switched off.
class Hud : public engine::Component {};

// The pointers are filled while the scene is built inside the constructor and own nothing; they
// are for use only while rt is alive.
struct DeathScene {
  engine::Runtime rt;
  Player* player = nullptr;
  PlayerDeath* death = nullptr;
  engine::Transform* root = nullptr;
  engine::Transform* view = nullptr;
  engine::RigidBody* head = nullptr;
  engine::SceneObject* hands = nullptr;
  Hud* hud = nullptr;
  engine::BoxCollider* body = nullptr;

  // tune runs at the end of the scene's building, after the default lists are set and before the
  // first frame, so it can add to those lists or replace settings. Left empty, it is skipped.
  explicit DeathScene(std::function<void(PlayerDeath&)> tune = {}) {
    // A fixed seed makes random draws from the global generator the same in every run.
    engine::Random::Global().Seed(1);
    rt.RegisterScene("death", [&](engine::Scene& s) {
      engine::SceneObject& floor = s.CreateObject("Floor");
      // The box is 1 high and centred at -0.5, which puts its top at y = 0, level with the
      // player's root.
      floor.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
      floor.AddComponent<engine::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));

      engine::SceneObject& r = s.CreateObject("Player");
      r.transform().SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
      root = &r.transform();
      player = &r.AddComponent<Player>();
      body = &r.AddComponent<engine::BoxCollider>(glm::vec3(0.6f, 1.8f, 0.6f), glm::vec3(0.0f, 0.9f, 0.0f));
      hud = &r.AddComponent<Hud>();
      engine::SceneObject& v = s.CreateObject("View", root);
      v.transform().SetLocalPosition(glm::vec3(0.0f, 1.6f, 0.0f));
      view = &v.transform();
      auto& camera = v.AddComponent<PlayerCamera>();
      player->SetCamera(&camera);
      hands = &s.CreateObject("Hands", view);

      engine::SceneObject& h = s.CreateObject("Head", root);
      h.transform().SetLocalPosition(glm::vec3(0.0f, 1.6f, 0.0f));
      h.AddComponent<engine::SphereCollider>(0.12f);
      head = &h.AddComponent<engine::RigidBody>();
      head->SetMass(4.0f);

      death = &r.AddComponent<PlayerDeath>();
      death->m_Head = head;
      // One entry of each kind, so a test can tell the three lists apart by looking at hands, hud
      // and body.
      death->m_ObjectsToDisable = {hands};
      death->m_BehavioursToDisable = {hud};
      death->m_CollidersToDisable = {body};
      if (tune) tune(*death);
    });
    rt.LoadSceneNow("death");
    Step(1);  // the record starts and tells its parts
  }
  // A frame is 0.02 s, so 50 frames make one second.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(0.02f);
  }
  // The velocity has to be set before the health change, since the throw of the head is worked out
  // from it. Health is reported straight to the death component, without going through the
  // player's record.
  void Die(const glm::vec3& velocity = glm::vec3(0.0f)) {
    player->Velocity.Set(velocity);
    death->OnChanged_Health(0.0f);
    Step(1);  // the death waits a frame
  }
};

TEST(HeadRagdoll, TheHeadWaitsHiddenAndKinematic) {
  DeathScene d;
  EXPECT_FALSE(d.head->sceneObject().activeSelf());
  EXPECT_TRUE(d.head->isKinematic());
  EXPECT_EQ(d.death->CameraStartParent(), d.root);
  EXPECT_EQ(d.death->CameraStartPosition(), glm::vec3(0.0f, 1.6f, 0.0f));
}

TEST(HeadRagdoll, OnlyAHealthOfExactlyNothingKills) {
  // Just above zero, below zero and well above it. Each value gets a fresh scene, and three frames
  // are more than the one a death waits.
  for (float health : {0.0001f, -1.0f, 50.0f}) {
    DeathScene d;
    d.death->OnChanged_Health(health);
    d.Step(3);
    EXPECT_EQ(d.view->parent(), d.root) << health;
    EXPECT_TRUE(d.hands->activeSelf()) << health;
  }
}

TEST(HeadRagdoll, DeathSwitchesThingsOffAndThrowsTheViewOnTheHead) {
  DeathScene d;
  // Taken before the death, to show that the change of parent keeps the view's place in the world.
  const glm::vec3 viewAt = d.view->position();
  d.Die(glm::vec3(2.5f, 0.0f, 0.0f));
  EXPECT_FALSE(d.hands->activeSelf());
  EXPECT_FALSE(d.hud->enabled());
  EXPECT_FALSE(d.body->enabled());
  EXPECT_EQ(d.view->parent(), &d.head->transform());
  EXPECT_NEAR(glm::distance(d.view->position(), viewAt), 0.0f, 1e-4f);  // where it was
  EXPECT_TRUE(d.head->sceneObject().activeSelf());
  EXPECT_FALSE(d.head->isKinematic());
  // Walking at 2.5 m/s: half of it as a force, and a spin.
  EXPECT_NEAR(glm::length(d.head->pendingForce()), 1.25f, 1e-4f);
  EXPECT_GT(glm::length(d.head->pendingTorque()), 0.0f);
  // The limit is the length of a spin with 0.5 * 35 = 17.5 on all three axes, about 30.3.
  EXPECT_LE(glm::length(d.head->pendingTorque()), 0.5f * 35.0f * std::sqrt(3.0f));
  // The head falls and rolls on the floor, the view with it.
  d.Step(100);
  // The view began 1.6 up; after 100 frames, or 2 s, it must have come down with the head.
  EXPECT_LT(d.view->position().y, 0.5f);
}

// The speed is sqrt(40² + 5²), about 40.3, and half of it would be a force of about 20.2, so the
// cap of 10 decides.
TEST(HeadRagdoll, AFastFallThrowsTheHeadNoHarderThanTen) {
  DeathScene d;
  d.Die(glm::vec3(0.0f, -40.0f, 5.0f));
  EXPECT_NEAR(glm::length(d.head->pendingForce()), 10.0f, 1e-3f);
}

TEST(HeadRagdoll, RespawnsAfterItsDelayAndNotBefore) {
  DeathScene d;
  // A walking input is left set so that its clearing at respawn can be seen.
  d.player->MoveInput.Set(glm::vec2(1.0f, 0.0f));
  d.Die(glm::vec3(1.0f, 0.0f, 0.0f));
  d.Step(240);  // 4.8 s of the 5
  EXPECT_EQ(d.view->parent(), &d.head->transform());
  EXPECT_FALSE(d.hands->activeSelf());
  // With the one frame inside Die this makes 256 frames, or 5.12 s, just past the delay.
  d.Step(15);
  EXPECT_EQ(d.view->parent(), d.root);
  EXPECT_EQ(d.view->localPosition(), glm::vec3(0.0f, 1.6f, 0.0f));
  // The view turned with the rolling head, so its rotation has to be put back as well as its
  // place.
  EXPECT_EQ(d.view->localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(d.hands->activeSelf());
  EXPECT_TRUE(d.hud->enabled());
  EXPECT_TRUE(d.body->enabled());
  EXPECT_FALSE(d.head->sceneObject().activeSelf());
  EXPECT_TRUE(d.head->isKinematic());
  EXPECT_EQ(d.head->transform().localPosition(), glm::vec3(0.0f, 1.6f, 0.0f));
  EXPECT_EQ(d.player->MoveInput.Get(), glm::vec2(0.0f));
}

TEST(HeadRagdoll, WithoutRespawnOrWithTheSceneRestartingTheViewStaysOnTheHead) {
  // The two settings go together here: false means no respawn at all, true means a respawn that
  // restarts the scene. Neither may put the view back in place, and 400 frames are 8 s, well past
  // the delay.
  for (bool restart : {false, true}) {
    DeathScene d([restart](PlayerDeath& pd) {
      pd.m_Respawn = restart;
      pd.m_RestartSceneOnRespawn = restart;
    });
    d.Die();
    d.Step(400);
    EXPECT_EQ(d.view->parent(), &d.head->transform()) << restart;
    EXPECT_FALSE(d.hands->activeSelf()) << restart;
  }
}

TEST(HeadRagdoll, MissingEntriesAreSkippedWithAWarningAtDeathAndQuietlyAtRespawn) {
  // Declared before the scene, so the sink is in place while the scene is built and is removed
  // only after the scene is gone.
  testing::LogCapture log;
  DeathScene d([](PlayerDeath& pd) {
    // The null follows the real entry in each list.
    pd.m_ObjectsToDisable.push_back(nullptr);
    pd.m_BehavioursToDisable.push_back(nullptr);
    pd.m_CollidersToDisable.push_back(nullptr);
    pd.m_RespawnDuration = 1.0f;
  });
  d.Die();
  EXPECT_EQ(log.Count("Check out PlayerDeath for missing references, an object reference was found null!"), 1);
  EXPECT_EQ(log.Count("Check out PlayerDeath for missing references, a behaviour reference was found null!"), 1);
  EXPECT_EQ(log.Count("Check out PlayerDeath for missing references, a collider reference was found null!"), 1);
  EXPECT_FALSE(d.hands->activeSelf());
  // Comparing the total number of lines catches any new message during the respawn, not just the
  // three texts above. The 60 frames are 1.2 s, past the shortened delay of 1 s.
  const std::size_t lines = log.lines.size();
  d.Step(60);
  EXPECT_TRUE(d.hands->activeSelf());
  EXPECT_EQ(log.lines.size(), lines);
}

}  // namespace
}  // namespace Staltor
