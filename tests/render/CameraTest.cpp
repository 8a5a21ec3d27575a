// Cameras without any window: projections, rays, and which camera draws.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Pose {
  glm::vec3 position;
  glm::vec3 euler;  // degrees
};

class CameraTest : public ::testing::TestWithParam<Pose> {
 protected:
  Camera& MakeCamera(const Pose& p, float fov = 60.0f) {
    SceneObject& o = scene.CreateObject("camera");
    o.transform().SetPosition(p.position);
    o.transform().SetEulerAngles(p.euler);
    Camera& c = o.AddComponent<Camera>();
    c.SetFieldOfView(fov);
    return c;
  }
  MeshRenderer& MakeBox(const glm::vec3& at, float size) {
    SceneObject& o = scene.CreateObject("box");
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(size)), Material::Make(glm::vec4(1.0f)));
  }
  Runtime rt;
  Scene& scene = rt.NewScene("cameras");
};

TEST_P(CameraTest, RayThroughTheViewportCentreHitsTheBoxItLooksAt) {
  const Pose pose = GetParam();
  Camera& cam = MakeCamera(pose);
  const glm::vec3 ahead = cam.transform().forward();
  const MeshRenderer& target = MakeBox(pose.position + ahead * 20.0f, 2.0f);
  // A decoy just beside the line of sight, to the camera's right.
  const MeshRenderer& decoy = MakeBox(pose.position + ahead * 20.0f + cam.transform().right() * 5.0f, 2.0f);
  const Ray ray = cam.ViewportPointToRay({0.5f, 0.5f});
  float d = 0;
  ASSERT_TRUE(target.worldBounds().IntersectRay(ray.origin, ray.direction, d));
  // The ray starts on the near plane and enters the box after 19 m of the 20.
  EXPECT_NEAR(glm::length(ray.origin - pose.position), cam.nearClip(), 1e-3f);
  EXPECT_NEAR(glm::length(ray.origin + ray.direction * d - pose.position), 19.0f, 0.6f);
  EXPECT_FALSE(decoy.worldBounds().IntersectRay(ray.origin, ray.direction, d));
  // Through the right part of the picture, the decoy is hit instead.
  const glm::vec3 v = cam.WorldToViewportPoint(decoy.worldBounds().center);
  EXPECT_GT(v.x, 0.5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 20.0f, 1e-3f);
  const Ray side = cam.ViewportPointToRay({v.x, v.y});
  EXPECT_TRUE(decoy.worldBounds().IntersectRay(side.origin, side.direction, d));
  EXPECT_FALSE(target.worldBounds().IntersectRay(side.origin, side.direction, d));
}

TEST_P(CameraTest, ProjectionAndRaysAreInverses) {
  Camera& cam = MakeCamera(GetParam(), 70.0f);
  const glm::vec2 screen = cam.pixelSize();
  for (glm::vec2 vp : {glm::vec2(0.5f), glm::vec2(0.1f, 0.9f), glm::vec2(0.95f, 0.05f), glm::vec2(0.3f, 0.6f)}) {
    for (float depth : {1.0f, 7.5f, 300.0f}) {
      const Ray r = cam.ViewportPointToRay(vp);
      // The point at that depth along the ray, found by its distance in front.
      const float t = (depth - cam.nearClip()) / glm::dot(r.direction, cam.transform().forward());
      const glm::vec3 world = r.GetPoint(t);
      const glm::vec3 back = cam.WorldToViewportPoint(world);
      EXPECT_NEAR(back.x, vp.x, 1e-3f);
      EXPECT_NEAR(back.y, vp.y, 1e-3f);
      EXPECT_NEAR(back.z, depth, 1e-2f * depth);
      const glm::vec3 px = cam.WorldToScreenPoint(world);
      EXPECT_NEAR(px.x, vp.x * screen.x, 0.5f);
      EXPECT_NEAR(px.y, vp.y * screen.y, 0.5f);
      const glm::vec3 again = cam.ScreenToWorldPoint({vp * screen, depth});
      EXPECT_NEAR(glm::length(again - world), 0.0f, 1e-3f * depth);
      const Ray s = cam.ScreenPointToRay(vp * screen);
      EXPECT_NEAR(glm::length(s.origin - r.origin), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::dot(s.direction, r.direction), 1.0f, 1e-6f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraTest,
                         ::testing::Values(Pose{{0, 0, 0}, {0, 0, 0}}, Pose{{3, 1.7f, -12}, {0, 90, 0}},
                                           Pose{{-40, 5, 8}, {20, 225, 0}}, Pose{{0, 2, 0}, {-35, 10, 15}}));

TEST(CameraProjectionTest, ScreenAxesFollowTheWorldAndTheFieldOfView) {
  Runtime rt;
  Renderer::Get().SetScreenSize({1000, 500});
  Scene& s = rt.NewScene();
  Camera& cam = s.CreateObject("camera").AddComponent<Camera>();  // at the origin looking along +z
  cam.SetFieldOfView(90.0f);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
  // Right is right and up is up on the screen; the vertical field of view
  // spans the screen's height, the horizontal one follows the aspect.
  auto px = [&](glm::vec3 w) { return glm::vec2(cam.WorldToScreenPoint(w)); };
  EXPECT_NEAR(px({0, 0, 10}).x, 500.0f, 1e-3f);
  EXPECT_NEAR(px({0, 10, 10}).y, 500.0f, 1e-2f);  // 45 degrees up: the top edge
  EXPECT_NEAR(px({0, -10, 10}).y, 0.0f, 1e-2f);
  EXPECT_NEAR(px({20, 0, 10}).x, 1000.0f, 1e-2f);  // tan = 2 at aspect 2: the right edge
  EXPECT_NEAR(px({-10, 0, 10}).x, 250.0f, 1e-2f);
  // Behind the camera reads as negative depth.
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
  cam.SetAspect(1.0f);
  EXPECT_NEAR(px({10, 0, 10}).x, 1000.0f, 1e-2f);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST(CameraSelectionTest, TheLastEnabledCameraDrawsAndHandsBackWhenSwitchedOff) {
  Runtime rt;
  Scene& s = rt.NewScene();
  EXPECT_EQ(Camera::Current(), nullptr);
  Camera& walk = s.CreateObject("walk").AddComponent<Camera>();
  Camera& car = s.CreateObject("car").AddComponent<Camera>();
  Camera& chase = s.CreateObject("chase").AddComponent<Camera>();
  EXPECT_EQ(Camera::Current(), &chase);
  chase.SetEnabled(false);
  EXPECT_EQ(Camera::Current(), &car);
  car.sceneObject().SetActive(false);
  EXPECT_EQ(Camera::Current(), &walk);
  car.sceneObject().SetActive(true);
  EXPECT_EQ(Camera::Current(), &car);
  walk.SetEnabled(false);
  walk.SetEnabled(true);
  EXPECT_EQ(Camera::Current(), &walk);
  rt.Destroy(walk.sceneObject());
  rt.Frame(0.02f);
  EXPECT_EQ(Camera::Current(), &car);
}

}  // namespace
}  // namespace engine
