// Particle emitters stepped with a fixed frame time, no window.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {
namespace {

ParticleSettings Steady(float rate, float life, int pool) {
  ParticleSettings s;
  s.emissionRate = rate;
  s.lifetimeMin = s.lifetimeMax = life;
  s.maxParticles = pool;
  s.speedMin = s.speedMax = 0.0f;
  return s;
}

class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitter& Make(const ParticleSettings& s) { return scene.CreateObject("fx").AddComponent<ParticleEmitter>(s); }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) rt.Frame(0.02f);
  }
  Runtime rt;
  Scene& scene = rt.NewScene();
};

TEST_F(ParticleEmitterTest, RateLifetimeAndPoolDecideHowManyLive) {
  struct Case {
    float rate, life;
    int pool;
    int after1s;
  };
  // 50/s for 1 s; half-second lives leave the last half second's 25; a
  // pool of 10 caps everything.
  for (const Case c : {Case{50, 10, 100, 50}, Case{50, 0.5f, 100, 25}, Case{1000, 10, 10, 10}}) {
    ParticleEmitter& e = Make(Steady(c.rate, c.life, c.pool));
    Run(1.0f);
    EXPECT_EQ(e.particleCount(), c.after1s) << "rate " << c.rate << " life " << c.life << " pool " << c.pool;
    EXPECT_LE(e.particleCount(), e.settings().maxParticles);
    rt.Destroy(e.sceneObject());
    rt.Frame(0.0f);
  }
}

TEST_F(ParticleEmitterTest, StopEndsEmissionAndTheAirClearsByItself) {
  ParticleEmitter& e = Make(Steady(50, 0.5f, 100));
  Run(1.0f);
  EXPECT_TRUE(e.isPlaying());
  e.Stop();
  EXPECT_FALSE(e.isPlaying());
  EXPECT_TRUE(e.isAlive());
  Run(0.3f);
  EXPECT_GT(e.particleCount(), 0);
  Run(0.3f);
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isAlive());
  e.Play();
  Run(0.2f);
  EXPECT_EQ(e.particleCount(), 10);
  e.Stop(true);
  EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticleEmitterTest, EmitThrowsAtOnceEvenWhenStoppedAndRateZeroEmitsNothing) {
  ParticleSettings s = Steady(0, 1, 20);
  ParticleEmitter& e = Make(s);
  Run(0.5f);
  EXPECT_EQ(e.particleCount(), 0);
  e.Stop();
  e.Emit(7);
  EXPECT_EQ(e.particleCount(), 7);
  e.Emit(100);
  EXPECT_EQ(e.particleCount(), 20);
  // Smoke scaled by how hard a tyre slides: the rate is turned up and down.
  e.Play();
  e.Clear();
  e.SetEmissionRate(100);
  Run(0.1f);
  EXPECT_EQ(e.particleCount(), 10);
}

TEST_F(ParticleEmitterTest, ABurstWithoutLoopingStopsAfterItsDuration) {
  ParticleSettings s = Steady(100, 5, 100);
  s.looping = false;
  s.duration = 0.2f;
  s.burst = 5;
  s.playOnCreate = false;
  ParticleEmitter& e = Make(s);
  rt.Frame(0.02f);
  EXPECT_EQ(e.particleCount(), 0);
  e.Play();
  EXPECT_EQ(e.particleCount(), 5);
  Run(1.0f);
  EXPECT_FALSE(e.isPlaying());
  EXPECT_EQ(e.particleCount(), 25);  // the burst and 0.2 s at 100/s
}

TEST_F(ParticleEmitterTest, ParticlesFlyAlongForwardAndFallWithGravity) {
  ParticleSettings s = Steady(0, 10, 10);
  s.speedMin = s.speedMax = 2.0f;
  s.coneAngle = 0.0f;
  s.gravity = 1.0f;
  ParticleEmitter& e = Make(s);
  e.transform().SetPosition({1, 10, 0});
  e.transform().SetEulerAngles({0, 90, 0});  // forward is +x
  rt.Frame(0.02f);
  e.Emit(1);
  Run(1.0f);
  const auto& p = e.particles()[0];
  EXPECT_NEAR(p.position.x, 3.0f, 0.05f);
  EXPECT_NEAR(p.position.z, 0.0f, 1e-4f);
  EXPECT_NEAR(p.position.y, 10.0f - 0.5f * 9.81f, 0.15f);
  // Colour and size follow age.
  ParticleSettings fade = Steady(0, 2, 1);
  fade.startColor = {1, 0, 0, 1};
  fade.endColor = {0, 0, 1, 0};
  fade.sizeMin = fade.sizeMax = 1.0f;
  fade.endSizeScale = 3.0f;
  ParticleEmitter& f = Make(fade);
  rt.Frame(0.02f);
  f.Emit(1);
  Run(1.0f);
  EXPECT_NEAR(f.ColorOf(f.particles()[0]).r, 0.5f, 0.02f);
  EXPECT_NEAR(f.ColorOf(f.particles()[0]).a, 0.5f, 0.02f);
  EXPECT_NEAR(f.SizeOf(f.particles()[0]), 2.0f, 0.04f);
}

// Game code that owns an emitter may stop it in its own creation step,
// whichever of the two was added to the object first.
struct StopsItsEmitter : Component {
  void OnCreate() override {
    if (auto* e = GetComponent<ParticleEmitter>()) e->Stop();
  }
};

TEST_F(ParticleEmitterTest, AStopFromAnotherCreationStepHoldsInEitherOrder) {
  for (bool emitterFirst : {true, false}) {
    // A scene built whole before it goes live, as loaded scenes are.
    rt.RegisterScene("afterfire", [emitterFirst](Scene& s) {
      SceneObject& o = s.CreateObject("afterfire");
      if (emitterFirst) o.AddComponent<ParticleEmitter>(Steady(50, 1, 50));
      o.AddComponent<StopsItsEmitter>();
      if (!emitterFirst) o.AddComponent<ParticleEmitter>(Steady(50, 1, 50));
    });
    ASSERT_TRUE(rt.LoadSceneNow("afterfire"));
    Run(0.5f);
    const auto* e = rt.activeScene().Find("afterfire")->GetComponent<ParticleEmitter>();
    EXPECT_FALSE(e->isPlaying()) << "emitter first: " << emitterFirst;
    EXPECT_EQ(e->particleCount(), 0);
  }
}

}  // namespace
}  // namespace engine
