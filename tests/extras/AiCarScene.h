#pragma once
// A headless scene with real Bullet physics for the computer-driven car: a
// flat ground of triangles tagged "Terrain", routes of waypoints, and a car
// of 1,000 kg on four wheel colliders (1.6 m track, 2.6 m wheelbase), with
// its three sensors at the front bumper, built as a scene would give it.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/support/GridMesh.h"
#include "engine/core/Curve.h"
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
#include "extras/ai/AIWheelCollider.h"
#include "extras/ai/AnyCarAI.h"
#include "extras/ai/CarAIInputs.h"
#include "extras/ai/CarAIWaipointTracker.h"
#include "extras/ai/CompetitiveDrivingCheck.h"
#include "extras/ai/WaypointsPath.h"
#include "extras/ai/WheelsFXAI.h"

namespace aicar {

inline constexpr int kCarLayer = 2;  // left out of the wheels' casts
inline constexpr float kTrack = 1.6f;
inline constexpr float kWheelbase = 2.6f;
inline constexpr float kWheelRadius = 0.35f;
// The tops of the struts: the wheels' centres rest half their 0.2 m travel
// below, on ground at y = 0.
inline constexpr float kAnchorHeight = kWheelRadius + 0.1f;

struct AiCarRig {
  engine::SceneObject* car = nullptr;
  AnyCarAI* ai = nullptr;
  engine::RigidBody* body = nullptr;
  AIWheelCollider* wheels[4] = {};
  engine::Transform* models[4] = {};
  WheelsFXAI* effects[4] = {};
  engine::Transform* front = nullptr;
  engine::Transform* right = nullptr;
  engine::Transform* left = nullptr;
  // After start, which AnyCarAI runs.
  CarAIInputs* driver() const { return ai->carAIInputs.get(); }
  CarAIWaipointTracker* tracker() const { return ai->carAIWaypointTracker.get(); }
};

struct AiCarOptions {
  glm::vec3 position{0.0f, kAnchorHeight, 0.0f};
  float yawDegrees = 0.0f;
  bool driving = true;
  WaypointsPath* route = nullptr;
  // Runs on the built car before the scene goes live (tuning).
  std::function<void(AnyCarAI&)> tune;
};

using testsupport::GridMesh;

inline engine::SceneObject& AddGround(engine::Scene& s, float size = 400.0f, float cell = 10.0f) {
  engine::SceneObject& g = s.CreateObject("Ground");
  g.SetTag("Terrain");
  g.AddComponent<engine::MeshCollider>(GridMesh(size, cell));
  return g;
}

inline WaypointsPath& AddRoute(engine::Scene& s, const std::vector<glm::vec3>& points, const std::string& name = "Route") {
  engine::SceneObject& holder = s.CreateObject(name);
  WaypointsPath& route = holder.AddComponent<WaypointsPath>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    engine::SceneObject& node = s.CreateObject("Node" + std::to_string(i), &holder.transform());
    node.transform().SetPosition(points[i]);
    route.nodes.emplace_back(&node.transform());
  }
  return route;
}

// A closed loop: two straights along z, `straight` metres long and
// 2 x `radius` apart, joined by half circles; nodes about `spacing` apart,
// starting at the origin heading +z, turning right at the far end.
inline std::vector<glm::vec3> StadiumRoute(float straight, float radius, float spacing, float height = 0.0f) {
  std::vector<glm::vec3> points;
  const int along = std::max(1, static_cast<int>(std::round(straight / spacing)));
  const int around = std::max(2, static_cast<int>(std::round(engine::kPi * radius / spacing)));
  for (int i = 0; i < along; ++i) points.emplace_back(0.0f, height, straight * static_cast<float>(i) / static_cast<float>(along));
  for (int i = 0; i < around; ++i) {
    const float a = engine::kPi * static_cast<float>(i) / static_cast<float>(around);
    points.emplace_back(radius - radius * std::cos(a), height, straight + radius * std::sin(a));
  }
  for (int i = 0; i < along; ++i)
    points.emplace_back(2.0f * radius, height, straight - straight * static_cast<float>(i) / static_cast<float>(along));
  for (int i = 0; i < around; ++i) {
    const float a = engine::kPi * static_cast<float>(i) / static_cast<float>(around);
    points.emplace_back(radius + radius * std::cos(a), height, -radius * std::sin(a));
  }
  return points;
}

inline AiCarRig AddAiCar(engine::Scene& s, const AiCarOptions& o, const std::string& name = "AiCar") {
  AiCarRig rig;
  engine::SceneObject& car = s.CreateObject(name);
  car.SetLayer(kCarLayer);
  car.transform().SetPositionAndRotation(
      o.position, glm::angleAxis(o.yawDegrees * engine::kDeg2Rad, glm::vec3(0.0f, 1.0f, 0.0f)));
  rig.body = &car.AddComponent<engine::RigidBody>();
  // Low, as a car's engine and floor put it.
  rig.body->SetCenterOfMass(glm::vec3(0.0f, 0.1f, 0.0f));
  car.AddComponent<engine::BoxCollider>(glm::vec3(1.8f, 0.7f, 4.2f), glm::vec3(0.0f, 0.45f, 0.0f));
  car.AddComponent<CompetitiveDrivingCheck>();

  // Children in the order the car expects: the model, then the colliders
  // (under which its target is made), then the sensors.
  engine::SceneObject& model = s.CreateObject("Model", &car.transform());
  engine::SceneObject& colliders = s.CreateObject("Colliders", &car.transform());
  engine::SceneObject& sensors = s.CreateObject("Sensors", &car.transform());
  model.SetLayer(kCarLayer);
  colliders.SetLayer(kCarLayer);

  const char* names[4] = {"FL", "FR", "BL", "BR"};
  const glm::vec3 at[4] = {{-kTrack / 2, 0, kWheelbase / 2},
                           {kTrack / 2, 0, kWheelbase / 2},
                           {-kTrack / 2, 0, -kWheelbase / 2},
                           {kTrack / 2, 0, -kWheelbase / 2}};
  engine::SceneObject* cols[4] = {};
  engine::SceneObject* wheelModels[4] = {};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& col = s.CreateObject(std::string(names[i]) + "COL", &colliders.transform());
    col.SetLayer(kCarLayer);
    col.transform().SetLocalPosition(at[i]);
    AIWheelCollider& w = col.AddComponent<AIWheelCollider>();
    w.radius = kWheelRadius;
    rig.wheels[i] = &w;
    rig.effects[i] = &col.AddComponent<WheelsFXAI>();
    col.AddComponent<CompetitiveDrivingCheck>();
    cols[i] = &col;
    engine::SceneObject& wm = s.CreateObject(std::string(names[i]) + "Wheel", &model.transform());
    wm.transform().SetLocalPosition(at[i] - glm::vec3(0.0f, 0.1f, 0.0f));
    rig.models[i] = &wm.transform();
    wheelModels[i] = &wm;
  }

  const auto sensor = [&](const char* sensorName, float x) {
    engine::SceneObject& so = s.CreateObject(sensorName, &sensors.transform());
    so.transform().SetLocalPosition(glm::vec3(x, 0.3f, 2.2f));
    return &so.transform();
  };
  rig.front = sensor("FrontSensor", 0.0f);
  rig.right = sensor("RightSensor", 0.8f);
  rig.left = sensor("LeftSensor", -0.8f);

  AnyCarAI& ai = car.AddComponent<AnyCarAI>();
  ai.frontLeft = wheelModels[0];
  ai.frontRight = wheelModels[1];
  ai.backLeft = wheelModels[2];
  ai.backRight = wheelModels[3];
  ai.frontLeftCol = cols[0];
  ai.frontRightCol = cols[1];
  ai.backLeftCol = cols[2];
  ai.backRightCol = cols[3];
  ai.frontSensor = rig.front;
  ai.rightSensor = rig.right;
  ai.leftSensor = rig.left;
  ai.enginePower = engine::Curve::Constant(1.0f);
  ai.maximumSteerAngle = 30.0f;
  ai.steerHelper = 0.6f;
  ai.tractionControl = 0.5f;
  ai.sensorsAngle = 20.0f;
  // A target 15 m ahead, steered at gently: the car returns to its line
  // slowly enough after an obstacle that its flank clears it.
  ai.lookAheadForTarget = 15.0f;
  ai.steerSensitivity = 0.03f;
  ai.isDriving = o.driving;
  ai.AIcircuit = o.route;
  if (o.tune) o.tune(ai);
  rig.car = &car;
  rig.ai = &ai;
  return rig;
}

// Builds the scene through the runtime's registry, so that every object and
// setting exists before any creation step runs, as in the game.
inline void LoadScene(engine::Runtime& rt, std::function<void(engine::Scene&)> build) {
  rt.RegisterScene("aicar", std::move(build));
  rt.LoadSceneNow("aicar");
}

inline void Step(engine::Runtime& rt, int frames) {
  for (int i = 0; i < frames; ++i) rt.Frame(0.02f);
}

// Distance from p to the nearest leg of a closed polyline, in the ground plane.
inline float DistanceToLoop(const std::vector<glm::vec3>& loop, const glm::vec3& p) {
  float best = 1e30f;
  const glm::vec2 q(p.x, p.z);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const glm::vec2 a(loop[i].x, loop[i].z);
    const glm::vec2 b(loop[(i + 1) % loop.size()].x, loop[(i + 1) % loop.size()].z);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? engine::Clamp01(glm::dot(q - a, ab) / len2) : 0.0f;
    best = std::min(best, glm::length(q - (a + ab * t)));
  }
  return best;
}

}  // namespace aicar
