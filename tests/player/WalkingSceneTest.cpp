// The whole walking player in a headless scene: keys through SDL and the
// action system, the capsule on Bullet, footsteps from the surface pools.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "tests/input/SdlInjector.h"
#include "tests/player/FakeGameHost.h"
#include "tests/player/WalkingPlayer.h"

namespace Staltor {
namespace {

using testing::FakeGameHost;
using testing::WalkingPlayer;
using sdlinput::Key;

TEST(WalkingScene, WalksRunsJumpsClimbsAStepStopsAtAWallAndSoundsTheGrass) {
  FakeGameHost host;
  WalkingPlayer w({.bridge = true, .sounds = true});
  ASSERT_TRUE(engine::InputSystem::Get().sdlReady());
  engine::InputFeed::Clear();
  // A 0.2 m step from z = 4 to 6 and a wall whose face is at z = 12.
  engine::BoxCollider& step = w.Box(glm::vec3(0.0f, 0.1f, 5.0f), glm::vec3(10.0f, 0.2f, 2.0f), "step");
  step.sceneObject().SetTag("Grass");
  w.Box(glm::vec3(0.0f, 1.5f, 12.5f), glm::vec3(10.0f, 3.0f, 1.0f), "wall");
  w.Settle();
  const Pooling::ObjectPool* grass =
      w.pools->FindPool(w.surfaces->Surfaces()[0]->PoolId(Surfaces::SurfaceEffects::SoftFootstep));
  const Pooling::ObjectPool* concrete =
      w.pools->FindPool(w.surfaces->Surfaces()[1]->PoolId(Surfaces::SurfaceEffects::SoftFootstep));
  ASSERT_TRUE(grass && concrete);
  ASSERT_EQ(grass->CurrentSize(), 3);
  const auto landedSteps = grass->HandOutCount();  // the spawn landing may have sounded

  // Walk forward with W.
  Key(engine::Key::W, true);
  w.Frame(50);
  EXPECT_EQ(w.player->MoveInput.Get(), glm::vec2(0, 1));
  EXPECT_TRUE(w.player->Walk.Active());
  EXPECT_GT(w.Feet().z, 1.2f);
  EXPECT_NEAR(w.player->Velocity.Get().z, 2.5f, 0.1f);
  EXPECT_NEAR(w.Feet().x, 0.0f, 1e-3f);
  EXPECT_GT(grass->HandOutCount(), landedSteps);  // footsteps on the floor's surface

  // Run with Shift, over the step.
  Key(engine::Key::LeftShift, true);
  float onStep = -1.0f;
  for (int i = 0; i < 50; ++i) {
    w.Frame();
    if (w.Feet().z > 4.5f && w.Feet().z < 5.5f) onStep = std::max(onStep, w.Feet().y);
  }
  EXPECT_TRUE(w.player->Run.Active());
  EXPECT_NEAR(glm::length(w.player->Velocity.Get()), 4.5f, 0.25f);
  EXPECT_NEAR(onStep, 0.2f + w.capsule->skinWidth(), 0.05f);
  EXPECT_EQ(host.Count("SetAnimCheck Run true"), 1);
  Key(engine::Key::LeftShift, false);
  w.Frame();
  EXPECT_FALSE(w.player->Run.Active());

  // Jump with Space.
  w.Frame(20);
  const float ground = w.Feet().y;
  const auto beforeJump = grass->HandOutCount();
  Key(engine::Key::Space, true);
  w.Frame();
  Key(engine::Key::Space, false);
  EXPECT_TRUE(w.player->Jump.Active());
  EXPECT_EQ(w.audio->MovementAudio().JumpAudio.LastClipPlayed(), 0);  // the jump sound
  float top = ground;
  for (int i = 0; i < 100 && w.player->Jump.Active(); ++i) {
    w.Frame();
    top = std::max(top, w.Feet().y);
  }
  EXPECT_FALSE(w.player->Jump.Active());
  EXPECT_GT(top - ground, 0.8f);
  EXPECT_GT(grass->HandOutCount(), beforeJump);  // the landing sounded too

  // On to the wall.
  for (int i = 0; i < 300; ++i) w.Frame();
  EXPECT_LT(w.Feet().z, 12.0f - w.capsule->radius() + 0.01f);
  EXPECT_GT(w.Feet().z, 12.0f - w.capsule->radius() - 0.15f);
  EXPECT_TRUE(w.movement->CollisionFlags().sides());
  EXPECT_LT(glm::length(w.player->Velocity.Get()), 0.2f);
  EXPECT_EQ(concrete->HandOutCount(), 0);  // every step was on grass
  Key(engine::Key::W, false);
  w.Frame();
}

}  // namespace
}  // namespace Staltor
