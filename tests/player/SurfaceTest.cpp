// The surface table, its pooled effects and the player's footstep sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/ParticleEmitter.h"
#include "player/surfaces/SurfaceEffect.h"
#include "tests/player/WalkingPlayer.h"

namespace Staltor {
namespace {

using Surfaces::SurfaceEffects;
using testing::WalkingPlayer;

// Feeds made-up ray hits and player messages to the surface system and counts what its pools hand
// out. A hit leads to a surface through the tag of the object struck; the surface's id and the
// effect kind together name a pool, and the pool supplies an effect object that plays on its own
// audio source. Since every spawn raises the pool's hand-out count, an unchanged count is how the
// tests see that nothing was spawned. The hit built here lies at the object's origin with its
// normal straight up.
engine::RaycastHit HitOn(engine::SceneObject& o) {
  engine::RaycastHit hit;
  hit.sceneObject = engine::Ref<engine::SceneObject>(&o);
  hit.point = o.transform().position();
  hit.normal = glm::vec3(0, 1, 0);
  return hit;
}

struct TagCase {
  const char* name;
  const char* tag;
  const char* expectSurface;  // "" for none
  bool withDefault;
};

class SurfaceByTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(SurfaceByTag, TheFirstSurfaceWithTheTagElseTheDefault) {
  WalkingPlayer w({.sounds = true});
  // The walking player's scene comes with Concrete as the default. Taking it away is what lets an
  // unknown tag end with no surface at all.
  if (!GetParam().withDefault) w.surfaces->SetDefaultSurface(nullptr);
  engine::SceneObject& o = w.rt.activeScene().CreateObject("ground");
  o.SetTag(GetParam().tag);
  const Surfaces::SurfaceInfo* s = w.surfaces->GetSurfaceInfo(HitOn(o));
  // A null surface is turned into an empty name, so that finding none can be compared like any
  // other result.
  EXPECT_EQ(s ? s->name() : std::string(), GetParam().expectSurface);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, SurfaceByTag,
    ::testing::Values(TagCase{"Registered", "Grass", "Grass", true}, TagCase{"Other", "Concrete", "Concrete", true},
                      TagCase{"Unknown", "Metal", "Concrete", true}, TagCase{"Untagged", "Untagged", "Concrete", true},
                      TagCase{"Empty", "", "Concrete", true}, TagCase{"Blank", "  ", "Concrete", true},
                      TagCase{"UnknownWithoutDefault", "Metal", "", false}),
    [](const ::testing::TestParamInfo<TagCase>& i) { return std::string(i.param.name); });

TEST(Surfaces, TheManagerWorksOnCopiesWithAFootstepPoolEach) {
  WalkingPlayer w({.sounds = true});
  const auto& table = w.surfaces->Surfaces();
  ASSERT_EQ(table.size(), 2u);
  // Pools are keyed by the copy's instance id, not the asset's, so a pool has to be looked up
  // through the manager's own table; the id of w.grass would not lead to it.
  EXPECT_NE(table[0].get(), w.grass.get());  // a run-time copy
  EXPECT_EQ(table[0]->name(), "Grass");
  EXPECT_NE(table[0]->InstanceId(), w.grass->InstanceId());
  EXPECT_EQ(w.surfaces->DefaultSurface(), table[1].get());  // the default became its copy
  for (const auto& s : table) {
    const Pooling::ObjectPool* pool = w.pools->FindPool(s->PoolId(SurfaceEffects::SoftFootstep));
    ASSERT_NE(pool, nullptr) << s->name();
    EXPECT_EQ(pool->CurrentSize(), 3);
    EXPECT_EQ(pool->MaxSize(), 3);
    // A pool exists just for the effects that were set up: asking for another kind gives null,
    // which callers have to expect.
    EXPECT_EQ(w.pools->FindPool(s->PoolId(SurfaceEffects::BulletHit)), nullptr);
  }
  EXPECT_EQ(std::string(table[0]->PoolId(SurfaceEffects::SoftFootstep)),
            std::to_string(table[0]->InstanceId()) + "SoftFootstep");
  // The object from which the pool was made is looked for after a frame has run, since its removal
  // need not show before then.
  w.Frame();
  EXPECT_EQ(w.rt.activeScene().Find("Grass_SoftFootstep"), nullptr);  // the making object is gone
}

TEST(Surfaces, SpawnsPlacesAndPlaysThePooledEffect) {
  WalkingPlayer w({.sounds = true});
  engine::SceneObject& ground = w.rt.activeScene().CreateObject("ground");
  ground.SetTag("Grass");
  engine::RaycastHit hit = HitOn(ground);
  // The tag decides the surface and the point only places the effect, so moving the point away
  // from the object still gives Grass.
  hit.point = glm::vec3(1, 0, 2);
  const Pooling::ObjectPool* pool = w.pools->FindPool(w.surfaces->Surfaces()[0]->PoolId(SurfaceEffects::SoftFootstep));
  w.surfaces->SpawnEffect(hit, SurfaceEffects::SoftFootstep, 0.5f);
  EXPECT_EQ(pool->HandOutCount(), 1);
  EXPECT_EQ(pool->InUseCount(), 1u);
  // No pool for bullet hits, no surface 7.
  w.surfaces->SpawnEffect(hit, SurfaceEffects::BulletHit, 1.0f);
  // An index outside the table, above or below, is ignored without touching a pool. Index 0
  // further down is Grass again and so draws on the same pool as the hit did.
  w.surfaces->SpawnEffect(7, SurfaceEffects::SoftFootstep, 1.0f, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  w.surfaces->SpawnEffect(-1, SurfaceEffects::SoftFootstep, 1.0f, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(pool->HandOutCount(), 1);
  w.surfaces->SpawnEffect(0, SurfaceEffects::SoftFootstep, 1.0f, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(pool->HandOutCount(), 2);
  // Each pooled copy sounds on its own source, not on the one it was copied from.
  Pooling::PoolableObject* obj = w.pools->GetObject(w.surfaces->Surfaces()[0]->PoolId(SurfaceEffects::SoftFootstep));
  // Two of the pool's three objects are already out, so this takes the last one.
  ASSERT_NE(obj, nullptr);
  Surfaces::SurfaceEffect* fx = obj->sceneObject().GetComponent<Surfaces::SurfaceEffect>();
  ASSERT_TRUE(fx && fx->Initialized() && fx->Source());
  EXPECT_EQ(&fx->Source()->sceneObject(), &obj->sceneObject());
  fx->Play(1.0f);
  // Exactly one shot shows that the sound went to this copy's source and that fetching the object
  // had not already started one.
  EXPECT_EQ(fx->Source()->oneShotsPlaying(), 1);
}

TEST(Surfaces, AnEffectCopiesItsVisualTemplateAndPlaysItsParticles) {
  engine::Runtime rt;
  rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
  engine::Scene& s = rt.NewScene();
  engine::SceneObject& sparks = s.CreateObject("Sparks");
  engine::ParticleEmitter& emitter = sparks.AddComponent<engine::ParticleEmitter>();
  // The template is stopped first, and so is its copy before the last Play, so that a playing
  // emitter can be put down to Play alone.
  emitter.Stop(true);
  engine::SceneObject& holder = s.CreateObject("fx");
  Surfaces::SurfaceEffect& fx = holder.AddComponent<Surfaces::SurfaceEffect>();
  fx.Play(1.0f);  // before Init: nothing
  SoundPlayer sound(SoundPlayer::ClipList{testing::Beep("a"), testing::Beep("b")});
  fx.Init(sound, &sparks);
  ASSERT_TRUE(fx.Initialized());
  ASSERT_EQ(fx.Particles().size(), 1u);
  EXPECT_NE(fx.Particles()[0].get(), &emitter);  // a copy, under the effect
  EXPECT_EQ(fx.Particles()[0]->transform().parent(), &holder.transform());
  // The second call brings an empty sound and no template. If it took effect, the clip count would
  // drop from 2 to 0.
  fx.Init(SoundPlayer{}, nullptr);  // a second Init changes nothing
  EXPECT_EQ(fx.Audio().ClipCount(), 2);
  fx.Particles()[0]->Stop(true);
  fx.Play(1.0f);
  EXPECT_TRUE(fx.Particles()[0]->isPlaying());
  // One shot in total: the Play before Init was dropped, not kept for later.
  EXPECT_EQ(fx.Source()->oneShotsPlaying(), 1);
}

TEST(Surfaces, FootstepsAndLandingsSoundAboveTheirThresholds) {
  WalkingPlayer w({.sounds = true});
  w.Settle();
  w.Frame(10);
  const Pooling::ObjectPool* pool = w.pools->FindPool(w.surfaces->Surfaces()[0]->PoolId(SurfaceEffects::SoftFootstep));
  // Counting starts after the player has settled, so effects spawned while it came to rest do not
  // matter. The checks below compare with this value, not with 0.
  const auto start = pool->HandOutCount();
  const float x = std::sqrt(0.1f);
  // The threshold is on the squared speed, and a rounded root need not square back to the same
  // float. This makes sure that the step below is tested exactly at the limit.
  ASSERT_EQ(x * x, 0.1f);
  w.player->Velocity.Set(glm::vec3(x, 0, 0));
  w.player->MoveCycleEnded.Send();  // exactly 0.1: nothing
  EXPECT_EQ(pool->HandOutCount(), start);
  // Speed squared is now 0.25, above 0.1. The velocity keeps this value to the end, so the last
  // step is silent for want of ground, not of speed.
  w.player->Velocity.Set(glm::vec3(0.5f, 0, 0));
  w.player->MoveCycleEnded.Send();
  EXPECT_EQ(pool->HandOutCount(), start + 1);
  const float threshold = w.audio->Footsteps().FallImpactThreeshold;
  // The nearest float below the threshold stays silent while the threshold itself plays: landings
  // include their limit, footsteps exclude theirs.
  w.player->FallImpact.Send(std::nextafter(threshold, 0.0f));
  EXPECT_EQ(pool->HandOutCount(), start + 1);
  w.player->FallImpact.Send(threshold);  // exactly at the threshold: plays
  EXPECT_EQ(pool->HandOutCount(), start + 2);
  // Off the ground (the ray finds nothing): no footstep.
  w.root->transform().SetPosition(glm::vec3(0, 5, 0));
  w.player->MoveCycleEnded.Send();
  EXPECT_EQ(pool->HandOutCount(), start + 2);
}

}  // namespace
}  // namespace Staltor
