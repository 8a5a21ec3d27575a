// The small scripts of the computer-driven car: the crash sound, the follow
// camera, the skid-trail clean-up, the wheel effects, the breakable parts
// and the engine sound's link to its car.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "extras/ai/DamageSystemAI.h"
#include "extras/ai/EngineAudioAI.h"
#include "extras/ai/FollowPlayerAI.h"
#include "extras/ai/MeshCollisionScriptAI.h"
#include "extras/ai/SkidTrailAI.h"
#include "tests/extras/AiCarScene.h"

namespace aicar {
namespace {

std::shared_ptr<engine::AudioClip> CrashClip() {
  std::vector<float> samples(4410);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.3f * static_cast<float>(i));
  return engine::AudioClip::FromSamples("crash", samples, 1, 44100);
}

// An AI car with its crash sound set, a wall it can be pushed against, and
// the sound service mixing into memory.
struct CrashScene {
  engine::Runtime rt;
  AiCarRig car;
  std::shared_ptr<engine::AudioClip> clip = CrashClip();
  explicit CrashScene(bool soundOn) {
    engine::Random::Global().Seed(1);
    // Added before the scene loads, so the service is already there when the car's scripts start.
    rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    LoadScene(rt, [this, soundOn](engine::Scene& s) {
      AddGround(s);
      // With driving off, the car stands still until a test shoves it. The tuning runs while the
      // scene is being built, which is early enough for DamageSystemAI to find these values when
      // it starts.
      car = AddAiCar(s, {.driving = false, .tune = [this, soundOn](AnyCarAI& a) {
                           a.collisionSystem = soundOn;
                           a.collisionSound = clip;
                           a.collisionVolume = 0.7f;
                         }});
      engine::SceneObject& wall = s.CreateObject("Wall");
      wall.transform().SetPosition(glm::vec3(0.0f, 1.0f, 5.0f));
      wall.AddComponent<engine::BoxCollider>(glm::vec3(6.0f, 2.0f, 1.0f));
    });
    // A tenth of a second for the start steps to run and the car to come to rest on its wheels, so
    // that tests read settings already copied.
    Step(rt, 5);
  }
  // Looks the component up on each call and dereferences it unchecked, so it relies on the prefab
  // having put a DamageSystemAI on the car's own object.
  DamageSystemAI& damage() { return *car.car->GetComponent<DamageSystemAI>(); }
  // Shoves the car into the wall ahead.
  void DriveIntoTheWall() {
    // The wall's near face is at z = 4.5 and the car's nose a little over 2 m ahead of its centre,
    // leaving a gap of some 2.3 m. At 8 m/s the 25 frames (0.5 s) would cover 4 m, so contact
    // comes well before they end.
    car.body->SetVelocity(car.car->transform().forward() * 8.0f);
    Step(rt, 25);
  }
};

TEST(DamageSystemAI, CopiesTheCarsCrashSettingsOnceAtStart) {
  CrashScene s(true);
  EXPECT_TRUE(s.damage().collisionSystemOn);
  EXPECT_EQ(s.damage().collisionSound, s.clip);
  EXPECT_FLOAT_EQ(s.damage().collisionVolume, 0.7f);
  EXPECT_EQ(s.damage().ACAI.get(), s.car.ai);
  // A change to the car after the start must not reach the copy: it still reads 0.7 a frame later.
  s.car.ai->collisionVolume = 0.1f;
  Step(s.rt, 1);
  EXPECT_FLOAT_EQ(s.damage().collisionVolume, 0.7f);
}

TEST(DamageSystemAI, ACrashPlaysTheCrashSound) {
  CrashScene s(true);
  EXPECT_FALSE(s.damage().crashSound);  // made on the first crash
  s.DriveIntoTheWall();
  engine::AudioSource* source = s.damage().crashSound.get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(&source->sceneObject(), s.car.car);
  EXPECT_GE(source->oneShotsPlaying(), 1);

  // The same shove with the system switched off leaves no source behind, which shows that the
  // setting, and not the collision alone, decides whether one is made.
  CrashScene quiet(false);
  quiet.DriveIntoTheWall();
  EXPECT_FALSE(quiet.damage().crashSound);
}

TEST(DamageSystemAI, TheCrashSourceIsSetUpAsAskedAndKept) {
  // Sound is off, so no crash can make a source first and the one examined comes from the direct
  // call below.
  CrashScene s(false);
  engine::AudioSource& source = s.damage().SetUpCollisionAudioSource(s.clip);
  EXPECT_EQ(s.damage().crashSound.get(), &source);
  EXPECT_EQ(source.clip(), s.clip);
  EXPECT_FALSE(source.loop());
  EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
  EXPECT_FLOAT_EQ(source.minDistance(), 5.0f);
  EXPECT_FLOAT_EQ(source.maxDistance(), 600.0f);
  EXPECT_FLOAT_EQ(source.dopplerLevel(), 2.0f);
  // Setting the source up does not start it. Its volume also stays at 1 although the car asks for
  // 0.7, so the crash volume is not stored on the source here.
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);  // the source's own default
}

struct CameraScene {
  engine::Runtime rt;
  FollowPlayerAI* follow = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* places[2] = {};
  engine::Transform* look = nullptr;
  explicit CameraScene(float fixedStep) {
    // Set before the scene loads. The tests pass the same length to Frame, so that one frame holds
    // one physics step and the share travelled can be checked exactly.
    rt.clock().fixedDelta = fixedStep;
    rt.RegisterScene("camera", [this](engine::Scene& s) {
      engine::SceneObject& cam = s.CreateObject("Camera");
      camera = &cam.AddComponent<engine::Camera>();
      follow = &cam.AddComponent<FollowPlayerAI>();
      for (int i = 0; i < 2; ++i) {
        places[i] = &s.CreateObject("Place").transform();
        follow->camerasPlaces.emplace_back(places[i]);
      }
      places[0]->SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
      places[1]->SetPosition(glm::vec3(0.0f, 0.0f, -20.0f));
      look = &s.CreateObject("Look").transform();
      look->SetPosition(glm::vec3(0.0f, 0.0f, 50.0f));
      follow->lookTarget = look;
      // An offset added to the chosen place: the first goal is (10, 0, 0) + (0, 5, 0) = (10, 5,
      // 0).
      follow->dist = glm::vec3(0.0f, 5.0f, 0.0f);
    });
    rt.LoadSceneNow("camera");
  }
};

TEST(FollowPlayerAI, TrailsItsPlaceByAShareOfTheWayEachStep) {
  struct Case {
    float step;
    float share;  // of the way to the goal per physics step
  } cases[] = {{0.02f, 0.2f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.25f, 1.0f}};
  for (const Case& c : cases) {
    CameraScene s(c.step);
    s.rt.Frame(c.step);
    EXPECT_FLOAT_EQ(s.camera->nearClip(), 0.2f);
    EXPECT_EQ(s.follow->cameraTarget.get(), s.places[0]);
    const glm::vec3 goal(10.0f, 5.0f, 0.0f);
    // The camera starts at the origin, so its position after one step is the goal times the share,
    // for instance (2, 1, 0) for a 0.02 s step.
    EXPECT_NEAR(glm::distance(s.camera->transform().position(), goal * c.share), 0.0f, 1e-4f) << c.step;
    // It looks at its target.
    const glm::vec3 toLook = glm::normalize(s.look->position() - s.camera->transform().position());
    EXPECT_NEAR(glm::dot(s.camera->transform().forward(), toLook), 1.0f, 1e-4f) << c.step;
  }
}

TEST(FollowPlayerAI, APlaceChosenAnewTakesEffectOnTheNextStep) {
  // A step of 0.1 s covers the whole way, so each frame ends exactly on its goal and nothing of
  // the first place is left in the second result.
  CameraScene s(0.1f);
  s.rt.Frame(0.1f);
  s.follow->dx = 1;
  s.rt.Frame(0.1f);
  EXPECT_EQ(s.follow->cameraTarget.get(), s.places[1]);
  EXPECT_NEAR(glm::distance(s.camera->transform().position(), glm::vec3(0.0f, 5.0f, -20.0f)), 0.0f, 1e-4f);
}

TEST(SkidTrailAI, AFinishedTrailGoesAfterItsTimeAndARunningOneStays) {
  struct Case {
    const char* where;
    int depth;  // parents above the trail
    bool goes;
  } cases[] = {{"at the top of the scene", 0, true}, {"under a top-level object", 1, true},
               {"under a wheel under a car", 2, false}};
  for (const Case& c : cases) {
    engine::Runtime rt;
    // This reference turns false once the object is destroyed, which is how the test sees the
    // trail go.
    engine::Ref<engine::SceneObject> trail;
    rt.RegisterScene("trail", [&](engine::Scene& s) {
      engine::Transform* parent = nullptr;
      // Each holder hangs under the one before, so depth 2 gives the car, wheel, trail chain of a
      // trail still being laid. A single parent still counts as finished.
      for (int i = 0; i < c.depth; ++i) parent = &s.CreateObject("Holder", parent).transform();
      engine::SceneObject& t = s.CreateObject("Trail", parent);
      t.AddComponent<SkidTrailAI>().persistTime = 1.0f;
      trail = &t;
    });
    rt.LoadSceneNow("trail");
    // 49 frames make 0.98 s, just short of the 1 s persist time, and the five after them bring it
    // to 1.08 s.
    for (int f = 0; f < 49; ++f) rt.Frame(0.02f);
    EXPECT_TRUE(trail) << c.where << ": not at once";
    for (int f = 0; f < 5; ++f) rt.Frame(0.02f);
    EXPECT_EQ(!trail, c.goes) << c.where;
  }
}

TEST(WheelsFXAI, SmokeAndASkidTrailThatIsLetGoAndCleared) {
  engine::Random::Global().Seed(1);
  engine::Runtime rt;
  AiCarRig car;
  engine::SceneObject* prefab = nullptr;
  engine::ParticleEmitter* smoke = nullptr;
  LoadScene(rt, [&](engine::Scene& s) {
    AddGround(s);
    car = AddAiCar(s, {.driving = false});
    prefab = &s.CreateObject("SkidTrail");
    prefab->AddComponent<SkidTrailAI>().persistTime = 5.0f;
    prefab->SetActive(false);  // a template: its copies are switched on
    engine::SceneObject& puff = s.CreateObject("Smoke");
    engine::ParticleSettings settings;
    settings.playOnCreate = false;
    // No frame runs between the two smoke calls below, and playOnCreate is off, so the particle
    // counts come from those calls alone.
    settings.lifetimeMin = settings.lifetimeMax = 5.0f;
    smoke = &puff.AddComponent<engine::ParticleEmitter>(settings);
    car.effects[0]->skidParticles = smoke;
    car.effects[0]->skidTrailPrefab = prefab;
  });
  Step(rt, 10);
  WheelsFXAI& fx = *car.effects[0];
  EXPECT_EQ(fx.carAI.get(), car.ai);
  EXPECT_EQ(fx.wheelCollider.get(), car.wheels[0]);
  EXPECT_FALSE(fx.suspensionSoundOn);  // the ground under it has not moved

  fx.EmitTyreSmoke();
  EXPECT_TRUE(fx.skidding);
  EXPECT_EQ(smoke->particleCount(), 1);
  const engine::Transform& wheel = car.wheels[0]->transform();
  // Smoke comes from the foot of the wheel, one radius (0.35 m) below its centre along the wheel's
  // own up axis, and the trail hangs at the same spot.
  EXPECT_NEAR(glm::distance(smoke->transform().position(), wheel.position() - wheel.up() * kWheelRadius), 0.0f, 1e-4f);
  engine::Transform* trail = fx.skidTrail.get();
  ASSERT_NE(trail, nullptr);
  // The template was switched off, so the copy is made active here to let its own clean-up script
  // run in the frames that follow.
  trail->sceneObject().SetActive(true);
  EXPECT_EQ(trail->parent(), &wheel);
  EXPECT_NEAR(glm::distance(trail->localPosition(), glm::vec3(0.0f, -kWheelRadius, 0.0f)), 0.0f, 1e-5f);
  fx.EmitTyreSmoke();  // still skidding: smoke, but no second trail
  EXPECT_EQ(fx.skidTrail.get(), trail);
  EXPECT_EQ(smoke->particleCount(), 2);

  // Running under the wheel it stays, however long.
  Step(rt, 400);
  ASSERT_TRUE(fx.skidTrail);
  fx.EndSkidTrail();
  EXPECT_FALSE(fx.skidding);
  EXPECT_EQ(trail->parent(), nullptr);
  // Its own clean-up (5 s) comes before the wheel's (15 s).
  Step(rt, 240);
  EXPECT_TRUE(fx.skidTrail);
  Step(rt, 20);
  EXPECT_FALSE(fx.skidTrail);

  // This test adds no AudioSystem, so only the playing flag is checked, not any sound.
  fx.skidAudioSource = &car.car->AddComponent<engine::AudioSource>();
  fx.PlayAudio();
  EXPECT_TRUE(fx.playingAudio);
  fx.StopAudio();
  EXPECT_FALSE(fx.playingAudio);
}

TEST(MeshCollisionScriptAI, APartFallsOffAfterItsHitsAndAFixedOneNever) {
  engine::Random::Global().Seed(1);
  engine::Runtime rt;
  AiCarRig car;
  MeshCollisionScriptAI* parts[2] = {};
  LoadScene(rt, [&](engine::Scene& s) {
    AddGround(s);
    car = AddAiCar(s, {.driving = false});
    // A closed cube 0.6 m wide, two triangles to a face, shared by both parts.
    const std::shared_ptr<const engine::CollisionMesh> cube = engine::CollisionMesh::Make(
        {{-0.3f, -0.3f, -0.3f}, {0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, -0.3f}, {-0.3f, 0.3f, -0.3f},
         {-0.3f, -0.3f, 0.3f}, {0.3f, -0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}, {-0.3f, 0.3f, 0.3f}},
        {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1, 3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2});
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject& bumper = s.CreateObject("Bumper", &car.car->transform());
      bumper.transform().SetLocalPosition(glm::vec3(0.0f, 1.5f, i == 0 ? 2.5f : -2.5f));
      // As triggers the parts do not push against the car while they hang on it.
      bumper.AddComponent<engine::MeshCollider>(cube).SetTrigger(true);
      parts[i] = &bumper.AddComponent<MeshCollisionScriptAI>();
      // The first part falls at its second hit. Zero does not mean "at once" but marks the part as
      // fixed.
      parts[i]->loseAftCollisions = i == 0 ? 2 : 0;
    }
  });
  Step(rt, 2);
  EXPECT_FALSE(parts[0]->fixedMesh);
  EXPECT_TRUE(parts[1]->fixedMesh);
  EXPECT_FLOAT_EQ(parts[0]->sqrDemRange, 10000.0f);
  engine::Collider& other = *car.car->GetComponent<engine::Collider>();
  // The handler is called directly with one of the car's own colliders, so the number of hits is
  // exact and needs no real contact.
  for (MeshCollisionScriptAI* p : parts) p->OnTriggerEnter(other);
  EXPECT_TRUE(parts[0]->collisionHappened);
  EXPECT_EQ(parts[0]->transform().parent(), &car.car->transform());  // one hit of two
  for (MeshCollisionScriptAI* p : parts) p->OnTriggerEnter(other);
  EXPECT_EQ(parts[0]->transform().parent(), nullptr);
  EXPECT_EQ(parts[1]->transform().parent(), &car.car->transform());
  // The second hit unhooks the part at once, but its rigid body comes later, within the six frames
  // (0.12 s) below.
  EXPECT_EQ(parts[0]->GetComponent<engine::RigidBody>(), nullptr);  // not yet
  Step(rt, 6);
  engine::RigidBody* loose = parts[0]->GetComponent<engine::RigidBody>();
  ASSERT_NE(loose, nullptr);
  EXPECT_FLOAT_EQ(loose->mass(), 50.0f);
  // No longer a trigger, the part can now come to rest on things.
  EXPECT_FALSE(parts[0]->GetComponent<engine::MeshCollider>()->isTrigger());
  // It falls to the ground, clear of the car.
  const float before = parts[0]->transform().position().y;
  // Half a second of free fall is about 1.2 m, so a drop of 0.3 m leaves ample margin.
  Step(rt, 25);
  EXPECT_LT(parts[0]->transform().position().y, before - 0.3f);
  // The impact step has no crash on record and does nothing.
  EXPECT_FALSE(parts[0]->hitPoint.has_value());
}

TEST(EngineAudioAI, FindsItsCar) {
  engine::Random::Global().Seed(1);
  engine::Runtime rt;
  AiCarRig car;
  EngineAudioAI* audio = nullptr;
  LoadScene(rt, [&](engine::Scene& s) {
    AddGround(s);
    car = AddAiCar(s, {.driving = false});
    // The script gets no reference to the car. It has to find the AnyCarAI by itself, and one
    // frame is enough for that.
    audio = &car.car->AddComponent<EngineAudioAI>();
  });
  Step(rt, 1);
  EXPECT_EQ(audio->carAI.get(), car.ai);
}

}  // namespace
}  // namespace aicar
