// Surfaces are drawn only with the lights whose range reaches them. Leaving
// a light out must never show: a light out of reach changes no pixel, and a
// light that reaches a wide floor only near one edge still lights it there.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "tests/render/Offscreen.h"

namespace engine {
namespace {

constexpr int kWidth = 160, kHeight = 120;

struct LightReachTest : ::testing::Test {
  void SetUp() override {
    window = test::OpenOffscreen(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL context";
  }

  // A floor 40 m across seen from above, lit by a dim sun.
  engine::Scene& Floor(Runtime& rt) {
    engine::Scene& s = rt.NewScene("floor");
    RenderSettings& rs = RenderSettings::Get();
    rs.sunDirection = {0, -1, 0};
    rs.sunColor = glm::vec3(1.0f);
    rs.sunIntensity = 0.2f;
    rs.ambientColor = glm::vec3(0.1f);
    rs.fogEnabled = false;
    SceneObject& eye = s.CreateObject("camera");
    eye.transform().SetPosition({0, 30, 0});
    eye.transform().SetEulerAngles({90, 0, 0});
    eye.AddComponent<Camera>().SetFieldOfView(60.0f);
    SceneObject& floor = s.CreateObject("floor");
    floor.AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(40.0f, 0.2f, 40.0f)),
                                     Material::Make({0.5f, 0.5f, 0.5f, 1}));
    return s;
  }

  Light& Lamp(engine::Scene& s, glm::vec3 at, float range) {
    SceneObject& o = s.CreateObject("lamp");
    o.transform().SetPosition(at);
    Light& l = o.AddComponent<Light>(LightType::Point);
    l.SetRange(range);
    return l;
  }

  std::unique_ptr<Window> window;
};

TEST_F(LightReachTest, LightsOutOfReachChangeNoPixel) {
  Runtime rt;
  engine::Scene& s = Floor(rt);
  Lamp(s, {0, 0.5f, 0}, 6.0f);  // in reach: the frame has a light to leave out
  rt.Frame(0.02f);
  const test::Pixels before = test::Read(*window);

  // Lamps that stop just short of the floor's top, above and beside it.
  struct Case {
    glm::vec3 at;
    float range;
  };
  const Case far[] = {{{0, 5.2f, 0}, 5.0f}, {{26, 0, 0}, 5.5f}, {{0, 0, -23}, 2.9f}, {{-5, 12, 5}, 2.0f}};
  for (const Case& c : far) Lamp(s, c.at, c.range);
  rt.Frame(0.02f);
  const test::Pixels after = test::Read(*window);
  ASSERT_EQ(before.rgba.size(), after.rgba.size());
  EXPECT_TRUE(before.rgba == after.rgba) << "a light beyond its range changed the picture";
}

TEST_F(LightReachTest, LightReachingOnlyAnEdgeStillLightsIt) {
  Runtime rt;
  engine::Scene& s = Floor(rt);
  rt.Frame(0.02f);
  const test::Pixels dark = test::Read(*window);
  // Over the floor's edge, reaching a few metres onto it on the right of the view.
  Lamp(s, {16, 3, 0}, 7.0f);
  rt.Frame(0.02f);
  const test::Pixels lit = test::Read(*window);
  // The floor at x = 14 m; the camera sees 30 * tan(30 deg) * 4 / 3 = 23 m
  // to each side at its height.
  const float half = 30.0f * std::tan(glm::radians(30.0f)) * (static_cast<float>(kWidth) / kHeight);
  const int nearX = static_cast<int>((0.5f + 14.0f / (2.0f * half)) * kWidth);
  const glm::ivec3 a = dark.At(nearX, kHeight / 2), b = lit.At(nearX, kHeight / 2);
  EXPECT_GT(b.r, a.r + 10) << "the lamp did not light the floor it reaches";
  EXPECT_EQ(dark.At(kWidth / 4, kHeight / 2), lit.At(kWidth / 4, kHeight / 2)) << "the lamp reached too far";
}

}  // namespace
}  // namespace engine
