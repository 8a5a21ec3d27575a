#pragma once
// A headless runtime with a live scene and helpers to build physics objects.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using namespace engine;

class PhysicsScene : public ::testing::Test {
 protected:
  Runtime rt;
  Scene* scene = &rt.NewScene("physics");
  PhysicsWorld& world = PhysicsWorld::Get(rt);

  // A static box whose top face is at `top`, centred on (x, z).
  BoxCollider& Ground(float top = 0.0f, const glm::vec3& size = {40.0f, 1.0f, 40.0f}, const std::string& name = "ground") {
    SceneObject& o = scene->CreateObject(name);
    o.transform().SetPosition({0.0f, top - 0.5f * size.y, 0.0f});
    return o.AddComponent<BoxCollider>(size);
  }

  BoxCollider& StaticBox(const glm::vec3& centre, const glm::vec3& size, const std::string& name = "box") {
    SceneObject& o = scene->CreateObject(name);
    o.transform().SetPosition(centre);
    return o.AddComponent<BoxCollider>(size);
  }

  // A dynamic body with one box collider.
  RigidBody& BoxBody(const glm::vec3& centre, const glm::vec3& size = glm::vec3(1.0f), float mass = 1.0f,
                     const std::string& name = "body") {
    SceneObject& o = scene->CreateObject(name);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>(size);
    RigidBody& b = o.AddComponent<RigidBody>();
    b.SetMass(mass);
    return b;
  }

  RigidBody& Ball(const glm::vec3& centre, float radius = 0.5f, const std::string& name = "ball") {
    SceneObject& o = scene->CreateObject(name);
    o.transform().SetPosition(centre);
    o.AddComponent<SphereCollider>(radius);
    return o.AddComponent<RigidBody>();
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(0.02f);
  }
};

// Collects what the physics told the components of one object.
class Recorder : public Component {
 public:
  struct Event {
    std::string kind;
    Collider* other;
    int points;
    glm::vec3 relativeVelocity;
    glm::vec3 firstNormal;
    std::string tag;
  };
  std::vector<Event> events;

  int Count(const std::string& kind) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind;
    return n;
  }
  int Count(const std::string& kind, const std::string& tag) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind && e.tag == tag;
    return n;
  }
  const Event* First(const std::string& kind) const {
    for (const Event& e : events)
      if (e.kind == kind) return &e;
    return nullptr;
  }

  void OnContactEnter(const Contact& c) override { Note("contact-enter", c); }
  void OnContactStay(const Contact& c) override { Note("contact-stay", c); }
  void OnContactExit(const Contact& c) override { Note("contact-exit", c); }
  void OnTriggerEnter(Collider& c) override { events.push_back({"trigger-enter", &c, 0, {}, {}, c.sceneObject().tag()}); }
  void OnTriggerStay(Collider& c) override { events.push_back({"trigger-stay", &c, 0, {}, {}, c.sceneObject().tag()}); }
  void OnTriggerExit(Collider& c) override { events.push_back({"trigger-exit", &c, 0, {}, {}, c.sceneObject().tag()}); }

 private:
  void Note(const char* kind, const Contact& c) {
    events.push_back({kind, c.collider, static_cast<int>(c.points.size()), c.relativeVelocity,
                      c.points.empty() ? glm::vec3(0.0f) : c.points[0].normal, c.tag()});
  }
};

// Captures logged errors for the life of the object.
class LogCapture {
 public:
  LogCapture() {
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
  }
  ~LogCapture() { SetLogSink(nullptr); }
  std::vector<std::string> errors, warnings;
};

inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A wheel to sweep, built as a game would: the hull of `sides` corners on each
// rim of a cylinder about the x axis, at (±width/2, r·sin θ, -r·cos θ).
inline QueryShape WheelHull(float radius, float width, int sides = 16) {
  std::vector<glm::vec3> corners;
  for (int i = 0; i < sides; ++i) {
    const float a = 6.28318531f * static_cast<float>(i) / static_cast<float>(sides);
    const float y = radius * std::sin(a), z = -radius * std::cos(a);
    corners.push_back({-0.5f * width, y, z});
    corners.push_back({0.5f * width, y, z});
  }
  return QueryShape::ConvexHull(corners);
}

}  // namespace physics_test
