#pragma once
// A headless scene with real Bullet physics and one car on it, for the
// vehicle tests: a 1,200 kg body on layer 2 (which the wheels' default mask
// leaves out), four wheels 2.5 m apart on a 1.5 m track, the car controller
// with its defaults, the slope hold and the air drag.

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/support/GridMesh.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/physics/AirResistance.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/StopSlidingDownSlope.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Physics {

// Reaches into a wheel's state for tests that start it from a given spin,
// slip or contact without a world around it.
struct WheelTestAccess {
  static void SetAngularVelocity(Wheel& w, float omega) { w._angularVelocity = omega; }
  static void SetSlipRatio(Wheel& w, float slip) { w._slipRatio = slip; }
  // A new contact, as Collision() leaves it (the slip's contact part is
  // worked out afresh).
  static void SetContact(Wheel& w, bool grounded, float load, float longitudinalVelocity, float lateralVelocity) {
    w._grounded = grounded;
    w._load = load;
    w._longitudinalVelocity = longitudinalVelocity;
    w._lateralVelocity = lateralVelocity;
    w._contactSlipValid = false;
  }
  static void SetCompression(Wheel& w, float compression) { w._suspensionCompression = compression; }
  static void SetAngle(Wheel& w, float angle) { w._angleInRadian = angle; }
};

}  // namespace Pandrel::Vexa::Physics

namespace cartest {

using namespace Pandrel::Vexa::Physics;

inline constexpr float kMass = 1200.0f;
inline constexpr float kWheelbase = 2.5f;
inline constexpr float kTrack = 1.5f;
inline constexpr int kCarLayer = 2;
// Anchor height above flat ground when each spring carries its static load
// with the set-up's rates (compression g / (2 pi 1.6 Hz)^2 = 0.097 m).
inline constexpr float kRideHeight = 0.125f - 0.0971f + 0.3f;

struct CarOptions {
  glm::vec3 position{0.0f, kRideHeight, 0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  WheelCollisionType collisionType = WheelCollisionType::Ray;
  DriveType driveType = DriveType::RWD;
  bool slopeHold = true;
  bool airResistance = true;
  bool models = true;
  // Runs on the built car before the scene goes live (tuning).
  std::function<void(CarController&)> tune;
};

struct CarRig {
  engine::SceneObject* body = nullptr;
  engine::RigidBody* rigidbody = nullptr;
  CarController* car = nullptr;
  StopSlidingDownSlope* hold = nullptr;
  Wheel* wheels[4] = {};
  engine::Transform* models[4] = {};
};

inline void AddCar(engine::Scene& s, CarRig& rig, const CarOptions& o) {
  engine::SceneObject& body = s.CreateObject("Car");
  body.SetLayer(kCarLayer);
  body.transform().SetPositionAndRotation(o.position, o.rotation);
  auto& rb = body.AddComponent<engine::RigidBody>();
  rb.SetMass(kMass);
  // The shell sits clear of the wheels' casts and of the ground.
  body.AddComponent<engine::BoxCollider>(glm::vec3(1.7f, 0.5f, 4.0f), glm::vec3(0.0f, 0.5f, 0.0f));
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const glm::vec3 at[4] = {{-kTrack / 2, 0, kWheelbase / 2},
                           {kTrack / 2, 0, kWheelbase / 2},
                           {-kTrack / 2, 0, -kWheelbase / 2},
                           {kTrack / 2, 0, -kWheelbase / 2}};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& wo = s.CreateObject(names[i], &body.transform());
    wo.SetLayer(kCarLayer);
    wo.transform().SetLocalPosition(at[i]);
    Wheel& w = wo.AddComponent<Wheel>();
    w.SetCollisionType(o.collisionType);
    rig.wheels[i] = &w;
    if (o.models) {
      engine::SceneObject& model = s.CreateObject(std::string(names[i]) + "Model", &body.transform());
      w.SetModel(&model.transform());
      rig.models[i] = &model.transform();
    }
  }
  auto& car = body.AddComponent<CarController>();
  car.SetWheelFrontLeft(rig.wheels[0]);
  car.SetWheelFrontRight(rig.wheels[1]);
  car.SetWheelRearLeft(rig.wheels[2]);
  car.SetWheelRearRight(rig.wheels[3]);
  car.SetDriveType(o.driveType);
  if (o.tune) o.tune(car);
  if (o.slopeHold) rig.hold = &body.AddComponent<StopSlidingDownSlope>();
  if (o.airResistance) body.AddComponent<AirResistance>();
  rig.body = &body;
  rig.rigidbody = &rb;
  rig.car = &car;
}

using testsupport::GridMesh;

// Flat static ground whose surface is y = 0, `size` metres square.
inline void AddFlatGround(engine::Scene& s, float size = 2000.0f, float cell = 10.0f) {
  engine::SceneObject& g = s.CreateObject("Ground");
  g.AddComponent<engine::MeshCollider>(GridMesh(size, cell));
}

// The slope's rotation: pitched about x, positive tilts +z downwards.
inline glm::quat SlopeRotation(float degrees) {
  return glm::angleAxis(degrees * engine::kDeg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
}

// A plane through the origin tilted by `degrees` about x.
inline void AddSlope(engine::Scene& s, float degrees, float size = 400.0f) {
  engine::SceneObject& g = s.CreateObject("Slope");
  g.transform().SetRotation(SlopeRotation(degrees));
  g.AddComponent<engine::MeshCollider>(GridMesh(size));
}

// Builds the scene through the runtime's registry, so that every object and
// setting exists before any creation step runs, as in the game.
inline CarRig LoadCarScene(engine::Runtime& rt, const CarOptions& o, std::function<void(engine::Scene&)> ground) {
  CarRig rig;
  rt.RegisterScene("car", [&rig, &o, ground](engine::Scene& s) {
    ground(s);
    AddCar(s, rig, o);
  });
  rt.LoadSceneNow("car");
  return rig;
}

inline void Step(engine::Runtime& rt, int steps) {
  for (int i = 0; i < steps; ++i) rt.Frame(0.02f);
}

inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace cartest
