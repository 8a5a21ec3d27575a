// Ground contact and suspension of a single wheel on real Bullet geometry:
// the three cast kinds, compression, the contact frame, relative velocity,
// the cylinder caster's upkeep and the model pose.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CarScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/physics/CylinderCaster.h"
#include "vehicle/physics/Wheel.h"

using namespace Pandrel::Vexa::Physics;

namespace {

// The physics step the wheel's steps are handed, s.
constexpr float kStep = 0.02f;

// A kinematic carrier on layer 2 holding one wheel `height` above flat
// ground, optionally pitched by `groundTilt` degrees with the ground.
struct WheelRig {
  engine::Runtime rt;
  engine::RigidBody* carrier = nullptr;
  Wheel* wheel = nullptr;
  engine::Transform* model = nullptr;

  WheelRig(WheelCollisionType type, float height, float groundTilt = 0.0f) {
    rt.RegisterScene("wheel", [&](engine::Scene& s) {
      if (groundTilt == 0.0f)
        cartest::AddFlatGround(s, 50.0f);
      else
        cartest::AddSlope(s, groundTilt);
      engine::SceneObject& body = s.CreateObject("Carrier");
      body.SetLayer(cartest::kCarLayer);
      const glm::quat q = cartest::SlopeRotation(groundTilt);
      body.transform().SetPositionAndRotation(q * glm::vec3(0.0f, height, 0.0f), q);
      carrier = &body.AddComponent<engine::RigidBody>();
      carrier->SetKinematic(true);
      engine::SceneObject& wo = s.CreateObject("Wheel", &body.transform());
      wheel = &wo.AddComponent<Wheel>();
      wheel->SetCollisionType(type);
      engine::SceneObject& m = s.CreateObject("Model", &body.transform());
      model = &m.transform();
      wheel->SetModel(model);
    });
    rt.LoadSceneNow("wheel");
  }
};

struct ContactCase {
  const char* what;
  WheelCollisionType type;
  float height;  // anchor above the ground
  bool grounded;
  float compression;
};

TEST(WheelContact, CompressionFromTheGroundDistance) {
  // Radius 0.3, travel 0.125: the casts reach 0.425 below the anchor.
  const ContactCase cases[] = {
      {"ray, just inside the cast", WheelCollisionType::Ray, 0.42f, true, 0.005f},
      {"ray, resting", WheelCollisionType::Ray, 0.33f, true, 0.095f},
      {"ray, nearer than a radius", WheelCollisionType::Ray, 0.2f, true, 0.225f},
      {"ray, out of reach", WheelCollisionType::Ray, 0.5f, false, 0.0f},
      {"sphere, resting", WheelCollisionType::Sphere, 0.33f, true, 0.095f},
      {"sphere, out of reach", WheelCollisionType::Sphere, 0.5f, false, 0.0f},
      {"cylinder, resting", WheelCollisionType::Cylinder, 0.33f, true, 0.095f},
      {"cylinder, just inside", WheelCollisionType::Cylinder, 0.42f, true, 0.005f},
      {"cylinder, out of reach", WheelCollisionType::Cylinder, 0.5f, false, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WheelRig rig(c.type, c.height);
    Wheel& w = *rig.wheel;
    w.Collision();
    w.AddSuspensionForce(kStep);
    EXPECT_EQ(w.Grounded(), c.grounded);
    EXPECT_NEAR(w.SuspensionCompression(), c.compression, 2e-3f);
    if (c.grounded) {
      // The first grounded step follows a previous compression of 0, as
      // after a jump: the whole compression counts as one step's change and
      // the bump damping adds to the spring.
      const float x = w.SuspensionCompression();
      EXPECT_NEAR(w.Load(), w.SuspensionSpring() * x + w.SuspensionBump() * x / kStep, 1.0f);
    }
    if (!c.grounded) {
      EXPECT_EQ(w.Load(), 0.0f);
      EXPECT_EQ(w.ContactPosition(), glm::vec3(0.0f));
      EXPECT_EQ(w.LongitudinalDirection(), glm::vec3(0.0f));
      continue;
    }
    // At rest the damper reads no speed: load = k x compression (the first
    // cast compares with a previous compression of 0, so cast twice).
    w.Collision();
    w.AddSuspensionForce(kStep);
    EXPECT_NEAR(w.Load(), w.SuspensionSpring() * w.SuspensionCompression(), 1.0f);
    EXPECT_NEAR(w.ContactPosition().y, 0.0f, 2e-3f);
    EXPECT_NEAR(glm::dot(w.GroundNormal(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(w.LongitudinalDirection().z, 1.0f, 1e-5f);
    EXPECT_NEAR(w.LateralDirection().x, 1.0f, 1e-5f);
    // The centre rides up with the compression; above the anchor when the
    // ground is nearer than a radius.
    EXPECT_NEAR(w.Center().y, c.height - 0.125f + c.compression, 2e-3f);
  }
}

TEST(WheelContact, TheSpringNeverPullsAndTheAntiRollBarAdds) {
  WheelRig rig(WheelCollisionType::Ray, 0.42f);
  Wheel& w = *rig.wheel;
  w.Collision();
  w.Collision();  // at rest
  w.SetAntiRollBarForce(-1.0e6f);
  w.AddSuspensionForce(kStep);
  EXPECT_EQ(w.Load(), 0.0f);
  w.SetAntiRollBarForce(500.0f);
  w.AddSuspensionForce(kStep);
  EXPECT_NEAR(w.Load(), w.SuspensionSpring() * w.SuspensionCompression() + 500.0f, 1.0f);
}

TEST(WheelContact, ASteeredWheelOnASlopeLaysItsFrameIntoTheSlope) {
  WheelRig rig(WheelCollisionType::Ray, 0.33f, 20.0f);
  Wheel& w = *rig.wheel;
  w.SetSteerAngle(25.0f);
  w.SetToeAngle(5.0f);
  w.SetCamberAngle(10.0f);  // camber leaves the contact frame alone
  w.Collision();
  ASSERT_TRUE(w.Grounded());
  const glm::vec3 n = w.GroundNormal();
  const glm::quat slope = cartest::SlopeRotation(20.0f);
  EXPECT_NEAR(glm::dot(n, slope * glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(w.LongitudinalDirection(), n), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(w.LateralDirection(), n), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(w.LongitudinalDirection()), 1.0f, 1e-5f);
  // Turned by steer + toe = 30° from the slope's own forward.
  const glm::vec3 forward = slope * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::dot(w.LongitudinalDirection(), forward), std::cos(30.0f * engine::kDeg2Rad), 1e-4f);
  EXPECT_GT(glm::dot(w.LongitudinalDirection(), slope * glm::vec3(1, 0, 0)), 0.0f);
}

TEST(WheelContact, VelocitiesAreMeasuredAgainstAMovingGround) {
  engine::Runtime rt;
  Wheel* wheel = nullptr;
  engine::RigidBody* platform = nullptr;
  rt.RegisterScene("platform", [&](engine::Scene& s) {
    // A free box floating with gravity off, sliding along x at 5 m/s.
    engine::SceneObject& p = s.CreateObject("Platform");
    p.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    p.AddComponent<engine::BoxCollider>(glm::vec3(20.0f, 1.0f, 20.0f));
    auto& pb = p.AddComponent<engine::RigidBody>();
    pb.SetUseGravity(false);
    pb.SetVelocity(glm::vec3(5.0f, 0.0f, 0.0f));
    platform = &pb;
    engine::SceneObject& body = s.CreateObject("Carrier");
    body.SetLayer(cartest::kCarLayer);
    body.transform().SetPosition(glm::vec3(0.0f, 0.33f, 0.0f));
    body.AddComponent<engine::RigidBody>().SetKinematic(true);
    wheel = &s.CreateObject("Wheel", &body.transform()).AddComponent<Wheel>();
  });
  rt.LoadSceneNow("platform");
  wheel->Collision();
  ASSERT_TRUE(wheel->Grounded());
  EXPECT_NEAR(wheel->LateralVelocity(), -5.0f, 1e-3f);
  EXPECT_NEAR(wheel->LongitudinalVelocity(), 0.0f, 1e-3f);
  // The tyre sees the ground sliding away to the right: the wheel slides
  // left over it.
  wheel->AddFrictionForce(0.002f);
  EXPECT_NEAR(wheel->SlipAngle(), std::atan(0.5f), 1e-4f);
  // The next physics step's contact is measured afresh, slip included.
  platform->SetVelocity(glm::vec3(0.0f));
  wheel->Collision();
  wheel->AddFrictionForce(0.002f);
  EXPECT_NEAR(wheel->LateralVelocity(), 0.0f, 1e-3f);
  EXPECT_NEAR(wheel->SlipAngle(), 0.0f, 1e-4f);
}

TEST(CylinderCast, NearestHitOnTheMaskOnly) {
  engine::Runtime rt;
  Wheel* wheel = nullptr;
  rt.RegisterScene("cyl", [&](engine::Scene& s) {
    cartest::AddFlatGround(s, 50.0f);
    // A slab 10 cm above the ground on layer 5, directly under the wheel.
    engine::SceneObject& slab = s.CreateObject("Slab");
    slab.SetLayer(5);
    slab.transform().SetPosition(glm::vec3(0.0f, 0.05f, 0.0f));
    slab.AddComponent<engine::BoxCollider>(glm::vec3(2.0f, 0.1f, 2.0f));
    engine::SceneObject& body = s.CreateObject("Carrier");
    body.SetLayer(cartest::kCarLayer);
    body.transform().SetPosition(glm::vec3(0.0f, 0.4f, 0.0f));
    body.AddComponent<engine::RigidBody>().SetKinematic(true);
    wheel = &s.CreateObject("Wheel", &body.transform()).AddComponent<Wheel>();
    wheel->SetCollisionType(WheelCollisionType::Cylinder);
  });
  rt.LoadSceneNow("cyl");
  CylinderCaster* caster = wheel->GetCylinderCaster();
  ASSERT_NE(caster, nullptr);
  EXPECT_EQ(caster->sceneObject().name(), "CylinderCast");
  EXPECT_EQ(caster->transform().localPosition(), glm::vec3(0.0f, 0.3f, 0.0f));
  wheel->Collision();
  ASSERT_TRUE(wheel->Grounded());
  EXPECT_NEAR(wheel->HitInfo().distance, 0.3f, 2e-3f);  // the slab's top, 0.3 below the anchor
  EXPECT_EQ(wheel->HitInfo().layer(), 5);
  wheel->SetLayerMask(~(1 << 5) & ~(1 << 2));
  wheel->Collision();
  ASSERT_TRUE(wheel->Grounded());
  EXPECT_NEAR(wheel->HitInfo().distance, 0.4f, 2e-3f);  // through to the ground
  engine::RaycastHit hit;
  EXPECT_FALSE(caster->Cast(glm::vec3(0, 1, 0), hit, 1.0f, -5, engine::TriggerPolicy::Ignore));
  EXPECT_EQ(hit.distance, std::numeric_limits<float>::max());
}

TEST(CylinderCast, TheMeshIsTheTyreSideAndIsBuiltOnlyWhenItsSizeChanges) {
  WheelRig rig(WheelCollisionType::Cylinder, 0.33f);
  Wheel& w = *rig.wheel;
  CylinderCaster* caster = w.GetCylinderCaster();
  ASSERT_NE(caster, nullptr);
  const auto mesh = caster->GenerateMesh();
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->vertices().size(), 32u);
  EXPECT_EQ(mesh->indices().size(), 96u);
  EXPECT_NEAR(mesh->vertices()[0].x, -0.1f, 1e-6f);
  EXPECT_NEAR(mesh->vertices()[0].z, -0.3f, 1e-6f);  // angle 0 is the tyre's bottom
  EXPECT_NEAR(mesh->vertices()[9].y, 0.3f, 1e-6f);   // a quarter turn on, the front
  EXPECT_EQ(mesh->indices()[94], 1u);                // the last quad wraps to the first

  const int built = caster->MeshBuildCount();
  for (int i = 0; i < 5; ++i) w.Collision();
  EXPECT_EQ(caster->MeshBuildCount(), built);
  // Sizes below the caster's own floor: compared as the caster holds them,
  // so the mesh is built once and not again every step.
  w.SetRadius(0.005f);
  w.SetWidth(0.002f);
  for (int i = 0; i < 5; ++i) w.Collision();
  EXPECT_EQ(caster->MeshBuildCount(), built + 1);
  EXPECT_EQ(caster->Radius(), 0.01f);
  EXPECT_EQ(caster->Width(), 0.01f);
  // The caster turns with steer + toe and leans with camber.
  w.SetRadius(0.3f);
  w.SetSteerAngle(20.0f);
  w.SetCamberAngle(-5.0f);
  w.Collision();
  const glm::vec3 e = caster->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 20.0f, 1e-3f);
  EXPECT_NEAR(e.z, 355.0f, 1e-3f);
}

TEST(WheelPose, SpinAngleIsWrappedAndTheModelFollows) {
  WheelRig rig(WheelCollisionType::Ray, 0.33f);
  Wheel& w = *rig.wheel;
  w.Collision();
  WheelTestAccess::SetAngularVelocity(w, 100.0f);
  // An hour of driving at 100 rad/s.
  for (int i = 0; i < 180000; ++i) w.UpdateModel(kStep);
  EXPECT_GE(w.AngleInRadian(), 0.0f);
  EXPECT_LT(w.AngleInRadian(), 2.0f * engine::kPi);
  // Backwards too.
  WheelTestAccess::SetAngularVelocity(w, -30.0f);
  for (int i = 0; i < 1000; ++i) w.UpdateModel(kStep);
  EXPECT_GE(w.AngleInRadian(), 0.0f);
  EXPECT_LT(w.AngleInRadian(), 2.0f * engine::kPi);

  // Each pose turns the model by the spin over the step it is handed.
  WheelTestAccess::SetAngle(w, 0.0f);
  WheelTestAccess::SetAngularVelocity(w, 10.0f);
  w.UpdateModel(kStep);
  EXPECT_NEAR(w.AngleInRadian(), 10.0f * kStep, 1e-6f);
  w.UpdateModel(0.5f * kStep);
  EXPECT_NEAR(w.AngleInRadian(), 1.5f * 10.0f * kStep, 1e-6f);

  WheelTestAccess::SetAngle(w, 0.5f * engine::kPi);
  WheelTestAccess::SetAngularVelocity(w, 0.0f);
  w.SetSteerAngle(90.0f);
  w.UpdateModel(kStep);
  EXPECT_NEAR(glm::distance(rig.model->position(), w.Center()), 0.0f, 1e-5f);
  // Steered a quarter turn right (the wheel now faces +x) and rolled forward
  // a quarter turn: the model's bottom point has gone round to the back.
  const glm::vec3 p = rig.model->TransformPoint(glm::vec3(0.0f, -0.3f, 0.0f));
  EXPECT_NEAR(p.x - w.Center().x, -0.3f, 1e-4f);
  EXPECT_NEAR(p.y - w.Center().y, 0.0f, 1e-4f);
  const glm::vec3 onCircle = w.GetLocalPointOnCircumference(0.5f * engine::kPi, 0.1f);
  EXPECT_NEAR(onCircle.y, 0.3f, 1e-6f);
  EXPECT_NEAR(onCircle.z, 0.0f, 1e-6f);
}

}  // namespace
