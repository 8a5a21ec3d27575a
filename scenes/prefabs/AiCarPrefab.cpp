#include "scenes/prefabs/AiCarPrefab.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Curve.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "extras/ai/AIWheelCollider.h"
#include "extras/ai/AnyCarAI.h"
#include "extras/ai/CompetitiveDrivingCheck.h"
#include "extras/ai/EngineAudioAI.h"
#include "extras/ai/SkidTrailAI.h"
#include "extras/ai/WaypointsPath.h"
#include "extras/ai/WheelsFXAI.h"
#include "scenes/Layers.h"
#include "scenes/content/EffectLooks.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Palette.h"
#include "scenes/content/Synth.h"
#include "scenes/content/WorldModels.h"
#include "scenes/prefabs/ModelInstance.h"

namespace scenes::prefabs {

namespace {

using content::ModelBuilder;

// A pale blue saloon, so that it never reads as one of the player's cars.
const content::CarPaint kAiPaint{{0.45f, 0.62f, 0.78f}, {0.12f, 0.12f, 0.14f}};
constexpr int kWheelSegments = 14;
// Sounds are made at this rate: plenty for a crash and a tyre's squeal.
constexpr int kSoundRate = 22050;

content::Model BodyModel(const content::Palette& p, const AiCarTuning& t) {
  const content::CarMaterials paint = p.Car(kAiPaint);
  ModelBuilder b;
  const glm::vec3 body = t.bodySize;
  b.Use(paint.paint);
  b.Box({0.0f, 0.45f, 0.0f}, body);
  b.Use(p.glass);
  b.Box({0.0f, 0.45f + 0.5f * body.y + 0.25f, -0.2f}, {body.x - 0.2f, 0.5f, 0.5f * body.z});
  b.Use(paint.trim);
  for (float z : {0.5f * body.z, -0.5f * body.z}) b.Box({0.0f, 0.3f, z}, {body.x + 0.04f, 0.2f, 0.12f});
  b.Use(p.headLamp);
  for (float x : {-0.6f, 0.6f}) b.Box({x, 0.55f, 0.5f * body.z + 0.02f}, {0.3f, 0.12f, 0.04f});
  b.Use(p.tailLamp);
  for (float x : {-0.6f, 0.6f}) b.Box({x, 0.55f, -0.5f * body.z - 0.02f}, {0.3f, 0.12f, 0.04f});
  return b.Build();
}

content::Model WheelModel(const content::Palette& p, const AiCarTuning& t) {
  ModelBuilder b;
  const float w = 0.5f * t.wheelWidth;
  b.Use(p.rubber);
  b.Cylinder({-w, 0.0f, 0.0f}, {w, 0.0f, 0.0f}, t.wheelRadius, kWheelSegments);
  b.Use(p.rim);
  b.Cylinder({-w - 0.01f, 0.0f, 0.0f}, {w + 0.01f, 0.0f, 0.0f}, 0.6f * t.wheelRadius, kWheelSegments);
  return b.Build();
}

// A crash: a panel's low, dull ring over a burst of crumpling noise.
std::shared_ptr<engine::AudioClip> CrashClip() {
  engine::Random rng(501);
  content::synth::Buffer b(0.9f, kSoundRate);
  b.Impact(0.0f, {{95.0f, 0.5f, 1.0f}, {233.0f, 0.35f, 0.6f}, {517.0f, 0.2f, 0.35f}}, 0.7f, 0.002f);
  b.NoiseBand(0.0f, 0.005f, 0.6f, 1800.0f, 0.8f, 0.5f, rng, 600.0f);
  b.Normalise(0.8f);
  return b.Clip("AiCrash");
}

// A tyre's squeal: a narrow band of noise high up, looping.
std::shared_ptr<engine::AudioClip> SquealClip() {
  engine::Random rng(502);
  content::synth::Buffer b(1.2f, kSoundRate);
  b.NoiseBand(0.0f, 0.05f, 3.0f, 2400.0f, 12.0f, 0.6f, rng);
  b.WrapTail(1.0f);
  b.Normalise(0.5f);
  return b.Clip("AiSqueal");
}

// The route, in world coordinates on the road at height y: the -x lane
// from the east end to the west, a keyhole turn (out to the verge on the
// left, round to the right, back in), the +x lane back, and the same turn at
// the east end, which comes out where the route began.
std::vector<glm::vec3> RoutePoints(const AiCarTuning& t, float y) {
  std::vector<glm::vec3> points;
  const float lane = t.laneOffset;
  const float r = t.turnRadius;
  const auto straight = [&](float from, float to, float z) {
    const int n = std::max(1, static_cast<int>(std::round(std::abs(to - from) / t.nodeSpacing)));
    for (int i = 0; i <= n; ++i)
      points.emplace_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(n), y, z);
  };
  // Round a circle of radius r centred on the road's centre line at x, from
  // the side `fromSide` (-1: -z) to the other, bulging toward `bulge` in x.
  const auto keyhole = [&](float x, float fromSide, float bulge) {
    constexpr int kArc = 6;
    for (int i = 0; i <= kArc; ++i) {
      const float a = engine::kPi * static_cast<float>(i) / static_cast<float>(kArc);
      points.emplace_back(x + bulge * r * std::sin(a), y, fromSide * r * std::cos(a));
    }
  };
  // Down the -x lane (z = -lane: on its right hand heading -x is +z, so the
  // verge it swings out to first is -z).
  straight(t.eastEnd - 2.0f * r, t.westEnd + 2.0f * r, -lane);
  keyhole(t.westEnd, -1.0f, -1.0f);
  straight(t.westEnd + 2.0f * r, t.eastEnd - 2.0f * r, lane);
  keyhole(t.eastEnd, 1.0f, 1.0f);
  return points;
}

engine::SceneObject& Child(engine::Scene& s, const char* name, engine::SceneObject& parent, const glm::vec3& at,
                           int layer) {
  engine::SceneObject& o = s.CreateObject(name, &parent.transform());
  o.SetLayer(layer);
  o.transform().SetLocalPosition(at);
  return o;
}

}  // namespace

AiCarRig BuildAiCar(engine::Scene& s, engine::SceneObject& place, const content::Palette& palette,
                    const AiCarTuning& t) {
  const float road = content::kTileY + content::kRoadLift;
  // The struts' tops stand one wheel radius plus half the travel over the road.
  const float anchor = t.wheelRadius + 0.5f * t.suspension;

  // The route, under the car's place so that it goes with it.
  engine::SceneObject& routeObject = s.CreateObject("AiRoute", &place.transform());
  WaypointsPath& route = routeObject.AddComponent<WaypointsPath>();
  const std::vector<glm::vec3> points = RoutePoints(t, road + anchor);
  for (std::size_t i = 0; i < points.size(); ++i) {
    engine::SceneObject& node = s.CreateObject("Node" + std::to_string(i), &routeObject.transform());
    node.transform().SetPosition(points[i]);
    route.nodes.emplace_back(&node.transform());
  }

  // On the route's first node, heading down the road.
  AiCarRig rig = AddAiCar(s, &place, palette, t, &route, points.front(), engine::QuatFromEuler({0.0f, -90.0f, 0.0f}));
  rig.route = &route;
  return rig;
}

AiCarRig AddAiCar(engine::Scene& s, engine::SceneObject* place, const content::Palette& palette, const AiCarTuning& t,
                  WaypointsPath* route, const glm::vec3& position, const glm::quat& rotation) {
  AiCarRig rig;
  rig.route = route;
  const content::EffectLooks looks = content::EffectLooks::Make();
  engine::Transform* parent = place ? &place->transform() : nullptr;

  // The skid trails' template: a dark strip along the road, cleared 10 s
  // after the wheel lets it go.
  ModelBuilder strip;
  strip.Use(looks.skidmark);
  strip.Box({0.0f, 0.01f, 0.0f}, {t.wheelWidth, 0.005f, 0.6f});
  engine::SceneObject& trail = ModelObject(s, "SkidTrail", place, strip.Build(), glm::vec3(0.0f));
  trail.AddComponent<SkidTrailAI>().persistTime = t.skidTrailSeconds;
  trail.SetActive(false);

  engine::SceneObject& car = s.CreateObject("AiCar", parent);
  car.SetLayer(kCarBodyLayer);
  car.transform().SetPositionAndRotation(position, rotation);
  auto& body = car.AddComponent<engine::RigidBody>();
  body.SetMass(t.mass);
  // Low, where the engine and the floor put it.
  body.SetCenterOfMass({0.0f, 0.1f, 0.0f});
  car.AddComponent<engine::BoxCollider>(t.bodySize, glm::vec3(0.0f, 0.45f, 0.0f));
  car.AddComponent<CompetitiveDrivingCheck>();
  rig.car = &car;

  engine::SceneObject& model = ModelObject(s, "Model", &car, BodyModel(palette, t), glm::vec3(0.0f));
  model.SetLayer(kCarBodyLayer);
  engine::SceneObject& colliders = Child(s, "Colliders", car, glm::vec3(0.0f), kCarBodyLayer);
  engine::SceneObject& sensors = Child(s, "Sensors", car, glm::vec3(0.0f), kCarBodyLayer);

  const std::shared_ptr<engine::AudioClip> squeal = SquealClip();
  const content::Model wheelModel = WheelModel(palette, t);
  const char* names[4] = {"FL", "FR", "BL", "BR"};
  const glm::vec3 at[4] = {{-0.5f * t.track, 0.0f, 0.5f * t.wheelbase},
                           {0.5f * t.track, 0.0f, 0.5f * t.wheelbase},
                           {-0.5f * t.track, 0.0f, -0.5f * t.wheelbase},
                           {0.5f * t.track, 0.0f, -0.5f * t.wheelbase}};
  engine::SceneObject* cols[4] = {};
  engine::SceneObject* wheels[4] = {};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& col = Child(s, (std::string(names[i]) + "COL").c_str(), colliders, at[i], kCarBodyLayer);
    auto& wheel = col.AddComponent<AIWheelCollider>();
    wheel.radius = t.wheelRadius;
    wheel.layerMask = kWheelGroundMask;
    col.AddComponent<CompetitiveDrivingCheck>();
    auto& fx = col.AddComponent<WheelsFXAI>();
    engine::ParticleSettings smoke = looks.smoke;
    smoke.playOnCreate = false;
    fx.skidParticles = &Child(s, "Smoke", col, glm::vec3(0.0f), kCarBodyLayer).AddComponent<engine::ParticleEmitter>(smoke);
    fx.skidTrailPrefab = &trail;
    auto& skid = col.AddComponent<engine::AudioSource>();
    skid.SetClip(squeal);
    skid.SetLoop(true);
    skid.SetSpatialBlend(1.0f);
    fx.skidAudioSource = &skid;
    cols[i] = &col;
    wheels[i] = &ModelObject(s, (std::string(names[i]) + "Wheel").c_str(), &model, wheelModel,
                             at[i] - glm::vec3(0.0f, 0.5f * t.suspension, 0.0f));
  }

  // The exhaust under the second child, where the car looks for it.
  engine::SceneObject& pipe = Child(s, "ExhaustPipe(Clone)", colliders,
                                    {0.5f, 0.2f, -0.5f * t.bodySize.z - 0.05f}, kCarBodyLayer);
  pipe.transform().SetLocalRotation(engine::QuatFromEuler({0.0f, 180.0f, 0.0f}));
  pipe.AddComponent<engine::ParticleEmitter>(looks.flame);
  pipe.AddComponent<engine::AudioSource>().SetSpatialBlend(1.0f);

  const auto sensor = [&](const char* name, float x) {
    return &Child(s, name, sensors, {x, t.sensorHeight, t.sensorAhead}, kCarBodyLayer).transform();
  };

  AnyCarAI& ai = car.AddComponent<AnyCarAI>();
  ai.frontLeft = wheels[0];
  ai.frontRight = wheels[1];
  ai.backLeft = wheels[2];
  ai.backRight = wheels[3];
  ai.frontLeftCol = cols[0];
  ai.frontRightCol = cols[1];
  ai.backLeftCol = cols[2];
  ai.backRightCol = cols[3];
  ai.frontSensor = sensor("FrontSensor", 0.0f);
  ai.rightSensor = sensor("RightSensor", t.sensorSpread);
  ai.leftSensor = sensor("LeftSensor", -t.sensorSpread);
  ai.vehicleMass = t.mass;
  ai.suspensionDistance = t.suspension;
  ai.enginePower = engine::Curve::Constant(1.0f);
  ai.maxSpeed = t.maxSpeed;
  ai.maximumSteerAngle = t.maxSteerAngle;
  ai.steerHelper = t.steerHelper;
  ai.tractionControl = t.tractionControl;
  ai.sensorsAngle = t.sensorsAngle;
  ai.lookAheadForTarget = t.lookAhead;
  ai.steerSensitivity = t.steerSensitivity;
  ai.lateralWander = t.lateralWander;
  ai.exhaustFlame = true;
  ai.collisionSystem = true;
  ai.collisionSound = CrashClip();
  ai.collisionVolume = t.collisionVolume;
  ai.AIcircuit = route;
  ai.isDriving = route != nullptr;
  car.AddComponent<EngineAudioAI>();
  rig.ai = &ai;
  return rig;
}

}  // namespace scenes::prefabs
