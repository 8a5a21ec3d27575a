#pragma once
// A headless scene with real Bullet physics for the computer-driven car: a
// flat ground of triangles tagged "Terrain", routes of waypoints, and the
// game's own car of 1,000 kg on four wheel colliders (1.6 m track, 2.6 m
// wheelbase), with its effects and its three sensors at the front bumper,
// built by its prefab.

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
#include "scenes/Layers.h"
#include "scenes/content/Palette.h"
#include "scenes/prefabs/AiCarPrefab.h"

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

// The game's own computer-driven car (scenes/prefabs/AiCarPrefab), with
// the tuning these tests were measured with.
inline scenes::prefabs::AiCarTuning TestTuning() {
  scenes::prefabs::AiCarTuning t;
  t.track = kTrack;
  t.wheelbase = kWheelbase;
  t.wheelRadius = kWheelRadius;
  t.maxSpeed = 200.0f;
  t.sensorsAngle = 20.0f;
  // A target 15 m ahead, steered at gently: the car returns to its line
  // slowly enough after an obstacle that its flank clears it.
  t.lookAhead = 15.0f;
  t.steerSensitivity = 0.03f;
  t.lateralWander = 3.0f;
  return t;
}

inline AiCarRig AddAiCar(engine::Scene& s, const AiCarOptions& o, const std::string& name = "AiCar") {
  static_assert(kCarLayer == scenes::kCarBodyLayer);
  const scenes::prefabs::AiCarRig built = scenes::prefabs::AddAiCar(
      s, nullptr, scenes::content::Palette::Make(), TestTuning(), o.route, o.position,
      glm::angleAxis(o.yawDegrees * engine::kDeg2Rad, glm::vec3(0.0f, 1.0f, 0.0f)));
  AiCarRig rig;
  rig.car = built.car;
  rig.ai = built.ai;
  rig.car->SetName(name);
  rig.body = rig.car->GetComponent<engine::RigidBody>();
  AnyCarAI& ai = *rig.ai;
  engine::SceneObject* const cols[4] = {ai.frontLeftCol.get(), ai.frontRightCol.get(), ai.backLeftCol.get(),
                                        ai.backRightCol.get()};
  engine::SceneObject* const wheels[4] = {ai.frontLeft.get(), ai.frontRight.get(), ai.backLeft.get(),
                                          ai.backRight.get()};
  for (int i = 0; i < 4; ++i) {
    rig.wheels[i] = cols[i]->GetComponent<AIWheelCollider>();
    rig.effects[i] = cols[i]->GetComponent<WheelsFXAI>();
    rig.models[i] = &wheels[i]->transform();
  }
  rig.front = ai.frontSensor.get();
  rig.right = ai.rightSensor.get();
  rig.left = ai.leftSensor.get();
  ai.isDriving = o.driving;
  if (o.tune) o.tune(ai);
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
