// The car's engine sound, exhaust after-fire and lamps: pitch and volume
// against revs and throttle, starting and stopping, bursts against the
// engine's after-fire events and their chances, lamp intensities and
// blinking. The car is a real car on real Bullet; the sound goes to
// OpenAL's silent output.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CarScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "tests/audio/AudioTestKit.h"
#include "vehicle/effects/AfterFire.h"
#include "vehicle/effects/CarLight.h"
#include "vehicle/effects/EngineSound.h"

namespace {

using namespace Pandrel::Vexa::Effect;

// A real car with its engine sound, an exhaust with flames and a pop, and
// two lamps: a head lamp with two lights (one on a child switched off) and a
// blinking indicator.
struct Car {
  engine::Runtime rt;
  cartest::CarRig rig;
  EngineSound* sound = nullptr;
  AfterFire* fire = nullptr;
  engine::ParticleEmitter* flames = nullptr;
  CarLight* lamp = nullptr;
  CarLight* indicator = nullptr;
  engine::Light *lampLight = nullptr, *lampChildLight = nullptr, *hiddenLight = nullptr;
  engine::MeshRenderer* lens = nullptr;
  std::shared_ptr<engine::Material> lensMaterial = engine::Material::Make({1, 1, 1, 1});

  Car() {
    engine::audiotest::QuietBackends();
    rt.RegisterScene("car", [this](engine::Scene& s) {
      cartest::AddFlatGround(s);
      cartest::AddCar(s, rig, {});
      engine::Transform* body = &rig.body->transform();
      engine::SceneObject& engineBay = s.CreateObject("Engine", body);
      sound = &engineBay.AddComponent<EngineSound>();
      sound->SetClip(engine::audiotest::Sine(110.0f, 0.5f));

      engine::SceneObject& exhaust = s.CreateObject("Exhaust", body);
      flames = &exhaust.AddComponent<engine::ParticleEmitter>();
      exhaust.AddComponent<engine::AudioSource>().SetClip(engine::audiotest::Sine(300.0f, 0.05f));
      fire = &exhaust.AddComponent<AfterFire>();

      engine::SceneObject& head = s.CreateObject("HeadLamp", body);
      lampLight = &head.AddComponent<engine::Light>(engine::LightType::Spot);
      lampChildLight = &s.CreateObject("Beam", &head.transform()).AddComponent<engine::Light>();
      engine::SceneObject& off = s.CreateObject("Spare", &head.transform());
      hiddenLight = &off.AddComponent<engine::Light>();
      off.SetActive(false);
      lens = &s.CreateObject("Lens", &head.transform()).AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), lensMaterial);
      lamp = &head.AddComponent<CarLight>();
      lamp->SetRenderers({lens});
      lamp->SetEmissionColor({1.0f, 0.9f, 0.6f, 1.0f});
      lamp->SetMaxEmissionIntensity(0.8f);
      lamp->SetMaxLightIntensity(2.0f);

      indicator = &s.CreateObject("Indicator", body).AddComponent<CarLight>();
      indicator->SetBlink(true);
    });
    rt.LoadSceneNow("car");
  }
  Pandrel::Vexa::Physics::CarController& car() const { return *rig.car; }
  engine::AudioSource& source() const { return *sound->Source(); }
};

// --- engine sound ---------------------------------------------------------------------------------

TEST(EngineSound, IsMadeSilentAndPlayingAndFindsItsCar) {
  Car c;
  ASSERT_NE(c.sound->Source(), nullptr);
  EXPECT_EQ(c.sound->Car(), c.rig.car) << "the car controller of a parent";
  EXPECT_TRUE(c.source().loop());
  EXPECT_FLOAT_EQ(c.source().volume(), 0.0f);
  EXPECT_FLOAT_EQ(c.source().spatialBlend(), 1.0f);
  EXPECT_TRUE(c.source().IsPlaying());
  EXPECT_EQ(c.source().clip(), c.sound->Clip());
  EXPECT_FLOAT_EQ(c.source().minDistance(), 1.0f) << "the audio source's own unless the scene sets more";
  // Until the game starts the engine nothing follows it.
  c.car().Engine().SetRPM(6000.0f);
  c.car().SetThrottleInput(1.0f);
  c.sound->UpdateSound(1.0f);
  EXPECT_FLOAT_EQ(c.source().volume(), 0.0f);
  EXPECT_FLOAT_EQ(c.source().pitch(), 1.0f);
}

TEST(EngineSound, PitchFollowsTheRevsBetweenItsLimits) {
  struct Case {
    float rpm, revLimit, minPitch, maxPitch, pitch;
  };
  const Case cases[] = {
      {0.0f, 7000.0f, 0.5f, 1.5f, 0.5f},     {3500.0f, 7000.0f, 0.5f, 1.5f, 1.0f},
      {7000.0f, 7000.0f, 0.5f, 1.5f, 1.5f},  {9000.0f, 7000.0f, 0.5f, 1.5f, 1.5f},  // past the limit: still the top
      {-400.0f, 7000.0f, 0.5f, 1.5f, 0.5f},  // dragged backwards by the clutch
      {5000.0f, 0.0f, 0.5f, 1.5f, 0.5f},     // no rev limit: the bottom, no division by 0
      {0.0f, 7000.0f, -1.0f, 1.0f, 0.0f},    // a tuning that would go below 0 holds at 0
      {1750.0f, 7000.0f, -1.0f, 1.0f, 0.0f}, {5250.0f, 7000.0f, -1.0f, 1.0f, 0.5f},
  };
  Car c;
  c.sound->StartEngine(true);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.rpm << " rpm of " << k.revLimit);
    c.car().Engine().SetRevLimitRPM(k.revLimit);
    c.car().Engine().SetRPM(k.rpm);
    c.sound->SetMinPitch(k.minPitch);
    c.sound->SetMaxPitch(k.maxPitch);
    EXPECT_FLOAT_EQ(c.sound->PitchTarget(), k.pitch);
    c.sound->UpdateSound(1.0f);  // damping 20 over a second: there at once
    EXPECT_FLOAT_EQ(c.source().pitch(), k.pitch);
  }
}

TEST(EngineSound, VolumeFollowsTheThrottle) {
  struct Case {
    float throttle, maxVolume, throttleOff, volume;
  };
  const Case cases[] = {{0.0f, 1.0f, 0.5f, 0.5f},  {1.0f, 1.0f, 0.5f, 1.0f},  {0.5f, 1.0f, 0.5f, 0.75f},
                        {3.0f, 1.0f, 0.5f, 1.0f},  {0.0f, 0.8f, 0.25f, 0.2f}, {1.0f, 0.8f, 0.25f, 0.8f}};
  Car c;
  c.sound->StartEngine(true);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "throttle " << k.throttle);
    c.car().SetThrottleInput(k.throttle);
    c.sound->SetMaxVolume(k.maxVolume);
    c.sound->SetThrottleOffVolume(k.throttleOff);
    EXPECT_FLOAT_EQ(c.sound->VolumeTarget(), k.volume);
    c.sound->UpdateSound(1.0f);
    EXPECT_FLOAT_EQ(c.source().volume(), k.volume);
  }
}

TEST(EngineSound, FollowsAtTheDampingRate) {
  Car c;
  c.sound->StartEngine(true);
  c.car().Engine().SetRPM(7000.0f);  // pitch target 1.5 from 1
  c.car().SetThrottleInput(1.0f);    // volume target 1 from 0
  c.sound->UpdateSound(0.01f);       // k = 0.2
  EXPECT_NEAR(c.source().pitch(), 1.1f, 1e-5f);
  EXPECT_NEAR(c.source().volume(), 0.2f, 1e-5f);
  c.sound->UpdateSound(0.01f);
  EXPECT_NEAR(c.source().pitch(), 1.18f, 1e-5f);
  EXPECT_NEAR(c.source().volume(), 0.36f, 1e-5f);
}

TEST(EngineSound, StoppingSilencesAtOnceAndStartingFadesInFromZero) {
  Car c;
  c.sound->StartEngine(true);
  c.car().SetThrottleInput(1.0f);
  c.sound->UpdateSound(1.0f);
  ASSERT_FLOAT_EQ(c.source().volume(), 1.0f);
  c.sound->StartEngine(false);
  EXPECT_FALSE(c.sound->isStarting);
  EXPECT_FALSE(c.source().IsPlaying());
  EXPECT_FLOAT_EQ(c.source().volume(), 0.0f);
  c.sound->UpdateSound(1.0f);
  EXPECT_FLOAT_EQ(c.source().volume(), 0.0f) << "a stopped engine stays silent";
  c.sound->StartEngine(true);
  EXPECT_TRUE(c.source().IsPlaying());
  EXPECT_NEAR(c.source().time(), 0.0f, 1e-3f) << "from the clip's start";
  c.sound->UpdateSound(1.0f / 60.0f);
  EXPECT_NEAR(c.source().volume(), 1.0f / 3.0f, 1e-5f);
}

// --- after-fire -----------------------------------------------------------------------------------

TEST(AfterFire, StartsStoppedAndListensToItsCarsEngine) {
  Car c;
  EXPECT_EQ(c.fire->Particle(), c.flames);
  EXPECT_EQ(c.fire->Car(), c.rig.car);
  EXPECT_FALSE(c.flames->isPlaying());
  engine::AudioSource& pipe = *c.flames->GetComponent<engine::AudioSource>();
  EXPECT_EQ(pipe.oneShotsPlaying(), 0);
  c.car().Engine().OnAfterFire().Invoke();
  EXPECT_TRUE(c.flames->isPlaying());
  EXPECT_EQ(pipe.oneShotsPlaying(), 1) << "and it pops";
  c.car().Engine().OnAfterFire().Invoke();
  EXPECT_EQ(pipe.oneShotsPlaying(), 1) << "once a burst";
}

TEST(AfterFire, ABurstLastsItsDurationAndSwallowsTheEventsDuringIt) {
  // The game clock stands at 0 here: a burst ends at its length.
  Car c;
  auto& afterFire = c.car().Engine().OnAfterFire();
  afterFire.Invoke();
  const float end = c.fire->EndTime();
  EXPECT_GE(end, 0.05f);
  EXPECT_LE(end, 0.1f);
  struct Step {
    float at;
    bool event;
    bool playing;
  };
  // A second event 0.02 s later, then the frames up to and past the end.
  const Step steps[] = {{0.02f, true, true}, {0.04f, false, true}, {end - 0.001f, false, true}, {end, false, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    if (s.event) afterFire.Invoke();
    EXPECT_EQ(c.fire->EndTime(), end) << "one burst for both events";
    c.fire->UpdateBurst(s.at);
    EXPECT_EQ(c.flames->isPlaying(), s.playing);
  }
  // Once it is over the next event makes a new burst.
  afterFire.Invoke();
  EXPECT_TRUE(c.flames->isPlaying());
}

TEST(AfterFire, BurstLengthsSpreadEvenlyBetweenTheirLimits) {
  Car c;
  c.fire->SetMinDuration(0.05f);
  c.fire->SetMaxDuration(0.1f);
  float lo = 1.0f, hi = 0.0f, sum = 0.0f;
  const int n = 2000;
  for (int i = 0; i < n; ++i) {
    c.fire->OnAfterFire();
    const float d = c.fire->EndTime();  // the game clock stands at 0
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    sum += d;
    c.fire->UpdateBurst(1.0f);
  }
  EXPECT_GE(lo, 0.05f);
  EXPECT_LT(lo, 0.052f);
  EXPECT_LE(hi, 0.1f);
  EXPECT_GT(hi, 0.098f);
  EXPECT_NEAR(sum / n, 0.075f, 0.002f);
}

TEST(AfterFire, FlamesFollowTheEnginesChancesOfAPopOnALift) {
  // A lift of the pedal at high revs leaves a window in which the exhaust
  // may pop, with a chance that fades as the window closes: one in
  // 0.23, 0.21, ... per drivetrain sub-step after a full lift. The share of
  // lifts that show flames is the chance of at least one pop in the window.
  struct Case {
    float rpm, drop;
    double share;
  };
  const Case cases[] = {{6000.0f, 1.0f, 0.792}, {6000.0f, 0.5f, 0.291}, {6000.0f, 0.25f, 0.066},
                        {2500.0f, 1.0f, 0.0},   {6000.0f, 0.0f, 0.0}};
  Car c;
  auto& e = c.car().Engine();
  // A repeatable run, and the game's source left as the test found it.
  const engine::Random::State kept = engine::Random::Global().GetState();
  engine::Random::Global().Seed(17);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.rpm << " rpm, lift " << k.drop);
    e.SetRPM(k.rpm);
    const int lifts = 1500;
    int shown = 0;
    for (int i = 0; i < lifts; ++i) {
      e.UpdateMixture(1.0f, 0.02f);
      c.fire->UpdateBurst(1e9f);  // any burst before the lift is over
      for (int step = 0; step < 20; ++step) e.UpdateMixture(1.0f - k.drop, 0.02f);
      if (c.flames->isPlaying()) ++shown;
      c.fire->UpdateBurst(1e9f);
      e.UpdateMixture(1.0f, 0.02f);
    }
    EXPECT_NEAR(static_cast<double>(shown) / lifts, k.share, 0.035);
  }
  engine::Random::Global().SetState(kept);
}

// --- lamps --------------------------------------------------------------------------------------------

TEST(CarLight, CollectsItsLightsAndStartsDark) {
  Car c;
  std::vector<engine::Light*> lights;
  for (const auto& l : c.lamp->Lights()) lights.push_back(l.get());
  EXPECT_EQ(lights, (std::vector<engine::Light*>{c.lampLight, c.lampChildLight})) << "not the switched-off child";
  EXPECT_FALSE(c.lamp->On());
  EXPECT_FALSE(c.lampLight->enabled());
  EXPECT_FALSE(c.lampChildLight->enabled());
  EXPECT_FALSE(c.lens->material().emission());
}

TEST(CarLight, ShowsItsIntensityInItsLightsAndGlow) {
  struct Case {
    float intensity;
    bool lit;
  };
  const Case cases[] = {{1.0f, true}, {0.5f, true}, {0.0f, false}, {2.0f, true}};
  Car c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.intensity);
    c.lamp->TurnOn(k.intensity);
    EXPECT_TRUE(c.lamp->On()) << "on even when it shows dark";
    EXPECT_EQ(c.lamp->Lit(), k.lit);
    EXPECT_EQ(c.lampLight->enabled(), k.lit);
    EXPECT_EQ(c.lampChildLight->enabled(), k.lit);
    EXPECT_EQ(c.lens->material().emission(), k.lit);
    if (k.lit) {
      EXPECT_FLOAT_EQ(c.lampLight->intensity(), 2.0f * k.intensity);
      const glm::vec4 glow = glm::vec4(1.0f, 0.9f, 0.6f, 1.0f) * k.intensity * 0.8f;
      EXPECT_EQ(c.lens->material().emissionColor(), glow);
    }
  }
  EXPECT_FALSE(c.lensMaterial->emission()) << "the renderer's own copy glows, not the shared material";
  c.lamp->TurnOff();
  EXPECT_FALSE(c.lamp->On());
  EXPECT_FLOAT_EQ(c.lamp->Intensity(), 0.0f);
  EXPECT_FALSE(c.lampLight->enabled());
  EXPECT_FALSE(c.lens->material().emission());
}

TEST(CarLight, ANewIntensityRestartsTheBlinkAndTheSameOneDoesNothing) {
  Car c;
  c.rt.Frame(0.3f);  // the game clock moves on
  c.indicator->TurnOn(1.0f);
  const float first = c.indicator->TurnedOnTime();
  EXPECT_GT(first, 0.0f);
  c.rt.Frame(0.3f);
  c.indicator->TurnOn(1.0f);
  EXPECT_EQ(c.indicator->TurnedOnTime(), first);
  c.indicator->TurnOn(0.5f);
  EXPECT_GT(c.indicator->TurnedOnTime(), first);
  EXPECT_FLOAT_EQ(c.indicator->Intensity(), 0.5f);
}

TEST(CarLight, BlinksLitForTheFirstHalfOfEachInterval) {
  struct Case {
    float interval, sinceOn;
    bool lit;
  };
  const Case cases[] = {
      {1.0f, 0.0f, true},  {1.0f, 0.25f, true}, {1.0f, 0.5f, true}, {1.0f, 0.6f, false}, {1.0f, 0.99f, false},
      {1.0f, 1.2f, true},  {1.0f, 1.7f, false}, {0.4f, 0.1f, true}, {0.4f, 0.3f, false}, {0.4f, 0.45f, true},
      {0.0f, 0.0f, true},  {0.0f, 0.7f, true},  {0.0f, 12.3f, true},  // no interval: it stays on
  };
  Car c;
  c.indicator->TurnOn(1.0f);
  const float on = c.indicator->TurnedOnTime();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "interval " << k.interval << ", " << k.sinceOn << " s on");
    c.indicator->SetBlinkInterval(k.interval);
    c.indicator->UpdateBlink(on + k.sinceOn);
    EXPECT_EQ(c.indicator->Lit(), k.lit);
  }
  // A lamp that does not blink stays as it was shown, and one that is off
  // stays dark.
  c.lamp->TurnOn(1.0f);
  c.lamp->UpdateBlink(on + 0.7f);
  EXPECT_TRUE(c.lamp->Lit());
  c.indicator->TurnOff();
  c.indicator->UpdateBlink(on);
  EXPECT_FALSE(c.indicator->Lit());
}

}  // namespace
