// Physics in steady play allocates nothing: stepping, contacts, queries and
// controller moves reuse what they grew while warming up. Every allocation in
// this test program is counted, so a frame that makes one is seen; Bullet's
// own go through its pool, which falls back to operator new when empty.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "PhysicsScene.h"

namespace physics_test {
namespace {

class Walker : public Component {
 public:
  CharacterController* cc = nullptr;
  int touched = 0;
  float t = 0;

 protected:
  void OnStart() override {
    cc = GetComponent<CharacterController>();
    cc->colliderHit.Add(*this, [this](const ControllerHit&) { ++touched; });
  }
  void OnFrame() override {
    t += Time::delta();
    const glm::vec3 dir(std::cos(t), 0.0f, std::sin(t));
    cc->Move(dir * 2.0f * Time::delta() + glm::vec3(0, -0.5f, 0));
  }
};

class Prober : public Component {
 public:
  std::vector<RaycastHit> hits;
  int found = 0;
  QueryShape wheel = WheelHull(0.3f, 0.2f);

 protected:
  void OnStart() override { hits.reserve(16); }
  void OnPhysicsStep() override {
    PhysicsWorld& w = PhysicsWorld::Get();
    RaycastHit hit;
    for (int i = 0; i < 4; ++i) {
      const glm::vec3 p(-3.0f + 2.0f * i, 2.0f, 1.0f);
      found += w.Raycast(p, {0, -1, 0}, 3.0f, hit, ~(1u << 2), TriggerPolicy::Ignore);
      found += w.SphereCast(p, 0.3f, {0, -1, 0}, 3.0f, hit);
      found += w.ConvexSweep(wheel, p, glm::quat(1, 0, 0, 0), {0, -1, 0}, 3.0f, hit);
    }
    found += w.RaycastAll({-10, 0.5f, 0}, {1, 0, 0}, 20.0f, hits);
  }
};

TEST_F(PhysicsScene, SteadyPhysicsFramesAllocateNothing) {
  // Terrain, props resting and knocking about, a trigger, a kinematic mover,
  // a walking capsule and wheels casting every step.
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> idx;
  const int n = 20;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) v.push_back({float(x) - n / 2, 0.1f * std::sin(float(x + z)), float(z) - n / 2});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const std::uint32_t a = std::uint32_t(z * (n + 1) + x), b = a + 1, c = a + std::uint32_t(n + 1), d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  scene->CreateObject("terrain").AddComponent<MeshCollider>(CollisionMesh::Make(v, idx));
  for (int i = 0; i < 6; ++i) {
    RigidBody& b = BoxBody({-5.0f + 2.0f * i, 1.0f + 0.5f * i, 4.0f});
    b.sceneObject().AddComponent<Recorder>();
  }
  for (int i = 0; i < 4; ++i) Ball({-4.0f + 2.5f * i, 3.0f, -4.0f}, 0.3f);
  BoxCollider& zone = StaticBox({0, 1, 0}, {4, 2, 4}, "zone");
  zone.SetTrigger(true);
  zone.sceneObject().AddComponent<Recorder>();
  RigidBody& mover = BoxBody({0, 0.6f, -7}, {1, 1, 1}, 1.0f, "mover");
  mover.SetKinematic(true);
  SceneObject& player = scene->CreateObject("player");
  player.transform().SetPosition({0, 0.5f, 0});
  player.AddComponent<CharacterController>().SetCenter({0, 1, 0});
  player.AddComponent<Walker>();
  scene->CreateObject("prober").AddComponent<Prober>();

  for (int i = 0; i < 300; ++i) {
    mover.transform().SetPosition({3.0f * std::sin(0.02f * i), 0.6f, -7});
    rt.Frame(0.02f);
  }
  for (auto& r : scene->objects())
    if (auto* rec = r->GetComponent<Recorder>()) {
      rec->events.clear();
      rec->events.shrink_to_fit();
      rec->events.reserve(4096);
    }
  const std::size_t before = testsupport::AllocationCount();
  for (int i = 300; i < 400; ++i) {
    mover.transform().SetPosition({3.0f * std::sin(0.02f * i), 0.6f, -7});
    rt.Frame(0.02f);
  }
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_GT(scene->Find("prober")->GetComponent<Prober>()->found, 0);
}

}  // namespace
}  // namespace physics_test
