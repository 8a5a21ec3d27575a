// The whole drawing pipeline on one small fixed scene, offscreen: lit boxes,
// a see-through quad, particles and a canvas with a half-filled bar, a
// Russian label and a button, checked pixel by pixel at places the camera
// and the canvas compute.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/render/Offscreen.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 240;
const glm::vec3 kSky{0.1f, 0.2f, 0.3f};
const glm::vec3 kAmbient{0.2f};
constexpr float kSun = 0.5f;
const glm::vec4 kRed{0.8f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kGreen{0.2f, 0.8f, 0.2f, 1.0f};
const glm::vec4 kGlass{0.0f, 0.0f, 1.0f, 0.5f};
const glm::vec4 kSpark{1.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kBar{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kButton{0.9f, 0.6f, 0.1f, 1.0f};
const char* kLabel = "Привет — «мир»";

struct Scene {
  Camera* camera = nullptr;
  RectTransform* bar = nullptr;
  RectTransform* label = nullptr;
  RectTransform* button = nullptr;
  int clicks = 0;
};

SceneObject& Box(engine::Scene& s, const char* name, glm::vec3 at, const glm::vec4& color) {
  SceneObject& o = s.CreateObject(name);
  o.transform().SetPosition(at);
  o.AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(1.5f)), Material::Make(color));
  return o;
}

RectTransform& Element(engine::Scene& s, const char* name, Transform& parent, glm::vec2 at, glm::vec2 size) {
  SceneObject& o = s.CreateObject(name, &parent);
  auto& r = o.AddComponent<RectTransform>();
  r.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  r.SetPivot(glm::vec2(0.0f));
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  return r;
}

// Builds the scene in the runtime's fresh scene; nothing here depends on a window.
Scene Build(Runtime& rt) {
  Scene out;
  engine::Scene& s = rt.NewScene("pixels");
  RenderSettings& rs = RenderSettings::Get();
  rs.sunDirection = {0, 0, 1};  // straight into the picture: full on the faces we see
  rs.sunColor = glm::vec3(1.0f);
  rs.sunIntensity = kSun;
  rs.ambientColor = kAmbient;
  rs.skyColor = kSky;
  rs.fogEnabled = false;

  SceneObject& eye = s.CreateObject("camera");
  eye.transform().SetPosition({0, 0, -10});
  out.camera = &eye.AddComponent<Camera>();

  Box(s, "red box", {-2, 0, 0}, kRed);
  Box(s, "green box", {2, 0, 0}, kGreen);
  SceneObject& lamp = s.CreateObject("lamp");
  lamp.transform().SetPosition({2, 0, -2});
  lamp.AddComponent<Light>(LightType::Point).SetRange(3.0f);  // reaches the green box only

  SceneObject& glass = s.CreateObject("glass");
  glass.transform().SetPosition({-2, 0, -2});
  auto glassMat = Material::Make(kGlass);
  glassMat->SetTransparent(true);
  glassMat->SetUnlit(true);
  glass.AddComponent<MeshRenderer>(Mesh::Quad(glm::vec2(0.6f)), glassMat);

  SceneObject& sparks = s.CreateObject("sparks");
  sparks.transform().SetPosition({0, 2, 0});
  ParticleSettings ps;
  ps.playOnCreate = false;
  ps.speedMin = ps.speedMax = 0.0f;
  ps.lifetimeMin = ps.lifetimeMax = 100.0f;
  ps.sizeMin = ps.sizeMax = 1.0f;
  ps.startColor = ps.endColor = kSpark;
  sparks.AddComponent<ParticleEmitter>(ps);

  SceneObject& ui = s.CreateObject("canvas");
  ui.AddComponent<Canvas>();
  out.bar = &Element(s, "bar", ui.transform(), {10, 10}, {100, 20});
  auto& bar = out.bar->sceneObject().AddComponent<Image>(kBar);
  bar.SetFillMethod(FillMethod::Horizontal);
  bar.SetFillAmount(0.5f);
  out.label = &Element(s, "label", ui.transform(), {10, 190}, {300, 40});
  auto& text = out.label->sceneObject().AddComponent<Text>(kLabel, 28.0f);
  text.SetColor({1, 1, 1, 1});
  out.button = &Element(s, "button", ui.transform(), {200, 10}, {100, 40});
  out.button->sceneObject().AddComponent<Image>(kButton);
  auto& caption = Element(s, "caption", out.button->transform(), {0, 0}, {100, 40});
  caption.sceneObject().AddComponent<Text>("OK", 20.0f).SetAlignment(TextAlign::Center);
  caption.sceneObject().GetComponent<Text>()->SetColor({0, 0, 0, 1});
  return out;
}

void Settle(Runtime& rt, Scene& sc) {
  rt.Frame(0.02f);  // creation and start steps
  sc.camera->sceneObject().scene().Find("sparks")->GetComponent<ParticleEmitter>()->Emit(30);
  rt.Frame(0.02f);
}

class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = test::OpenOffscreen(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL context: the drawing pipeline cannot be checked";
  }
  std::unique_ptr<Window> window;
};

TEST_F(RenderSceneTest, DrawsTheFixedSceneAtTheRightPlaces) {
  Runtime rt;
  Scene sc = Build(rt);
  Settle(rt, sc);
  const std::string path = ::testing::TempDir() + "render_scene.png";
  ASSERT_TRUE(window->Screenshot(path));
  // Checked from the file, so the PNG itself is proved too.
  auto png = Texture::Load(path);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width(), kWidth);
  ASSERT_EQ(png->height(), kHeight);
  auto at = [&](glm::vec2 p) {
    const glm::u8vec4 c = png->GetPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    return glm::ivec3(c.r, c.g, c.b);
  };
  const Camera& cam = *sc.camera;
  auto screen = [&](glm::vec3 w) { return glm::vec2(cam.WorldToScreenPoint(w)); };

  // The sky where nothing stands.
  EXPECT_TRUE(test::Near(at({5, 120}), test::Bytes(kSky)));
  // The red box's front face, lit by ambient and the full sun, beside the glass.
  const glm::vec3 lit = glm::vec3(kRed) * (kAmbient + glm::vec3(kSun));
  EXPECT_TRUE(test::Near(at(screen({-2.55f, 0.45f, -0.75f})), test::Bytes(lit)));
  // The glass over it: half its blue, half the box.
  EXPECT_TRUE(test::Near(at(screen({-2, 0, -2})), test::Bytes(0.5f * glm::vec3(kGlass) + 0.5f * lit), 4));
  // The green box has a lamp in front of it as well: brighter than sun and ambient alone.
  const glm::ivec3 green = at(screen({2, 0, -0.75f}));
  const glm::ivec3 sunOnly = test::Bytes(glm::vec3(kGreen) * (kAmbient + glm::vec3(kSun)));
  EXPECT_GT(green.r, sunOnly.r + 25);
  EXPECT_GE(green.g, 250);
  // The particles, all at the emitter, facing the camera.
  EXPECT_TRUE(test::Near(at(screen({0, 2, 0})), test::Bytes(glm::vec3(kSpark)), 6));
  EXPECT_TRUE(test::Near(at(screen({0, 3.2f, 0})), test::Bytes(kSky)));

  // The bar is filled on its left half only.
  const glm::vec2 bar = sc.bar->position();
  EXPECT_TRUE(test::Near(at(bar + glm::vec2(25, 10)), test::Bytes(glm::vec3(kBar))));
  EXPECT_TRUE(test::Near(at(bar + glm::vec2(75, 10)), test::Bytes(kSky)));
  // The button: its colour round its dark caption, and it is what the pointer finds there.
  const glm::vec2 button = sc.button->position();
  EXPECT_TRUE(test::Near(at(button + glm::vec2(8, 8)), test::Bytes(glm::vec3(kButton))));
  EXPECT_EQ(CanvasSystem::Get().Raycast(button + glm::vec2(8, 8)), &sc.button->sceneObject());
  int dark = 0;
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 40; ++y)
      if (at(button + glm::vec2(x, y)).r < 100) ++dark;
  EXPECT_GT(dark, 20) << "the caption did not show";
  // The Russian label: the font has every glyph, and the text lights pixels
  // only within its box.
  EXPECT_TRUE(CanvasSystem::CanDraw(kLabel));
  const glm::vec2 label = sc.label->position();
  int inside = 0, outside = 0;
  for (int x = 0; x < kWidth; ++x)
    for (int y = 180; y < kHeight; ++y) {
      const bool bright = at({x, y}).r > 200;
      const bool in = x >= label.x && x < label.x + 300 && y >= label.y && y < label.y + 40;
      (in ? inside : outside) += bright ? 1 : 0;
    }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderSceneTest, SdlOffscreenAndSurfacelessEglDrawTheSamePixels) {
  std::vector<std::uint8_t> first;
  {
    Runtime rt;
    Scene sc = Build(rt);
    Settle(rt, sc);
    ASSERT_TRUE(window->ReadPixels(first));
  }
  window.reset();
  window = test::OpenOffscreen(kWidth, kHeight, WindowMode::Surfaceless);
  ASSERT_TRUE(window) << "no surfaceless EGL context";
  ASSERT_EQ(window->mode(), WindowMode::Surfaceless);
  Runtime rt;
  Scene sc = Build(rt);
  Settle(rt, sc);
  std::vector<std::uint8_t> second;
  ASSERT_TRUE(window->ReadPixels(second));
  ASSERT_EQ(first.size(), second.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < first.size(); ++i) differ += first[i] != second[i];
  EXPECT_EQ(differ, 0u);
}

TEST_F(RenderSceneTest, FogTakesFarThingsTowardsTheFogColour) {
  Runtime rt;
  Scene sc = Build(rt);
  RenderSettings& rs = RenderSettings::Get();
  rs.fogEnabled = true;
  rs.fogColor = {1, 0, 1};
  rs.fogDensity = 0.1f;  // at 10 m: exp(-1) of the surface stays
  Settle(rt, sc);
  const test::Pixels px = test::Read(*window);
  const glm::vec3 point(-2.55f, 0.45f, -0.75f);
  const float d = glm::length(point - glm::vec3(0, 0, -10));
  const float keep = std::exp(-(0.1f * d) * (0.1f * d));
  const glm::vec3 lit = glm::vec3(kRed) * (kAmbient + glm::vec3(kSun));
  EXPECT_TRUE(test::Near(px.At(glm::vec2(sc.camera->WorldToScreenPoint(point))),
                         test::Bytes(glm::mix(rs.fogColor, lit, keep)), 4));
  // The sky is the sky colour, not fogged: fog belongs to surfaces.
  EXPECT_TRUE(test::Near(px.At(5, 120), test::Bytes(kSky)));
}

TEST_F(RenderSceneTest, HiddenRenderersAndDisabledLightsLeaveNoTrace) {
  Runtime rt;
  Scene sc = Build(rt);
  Settle(rt, sc);
  engine::Scene& s = rt.activeScene();
  s.Find("red box")->GetComponent<MeshRenderer>()->SetVisible(false);
  s.Find("glass")->GetComponent<MeshRenderer>()->SetEnabled(false);
  s.Find("lamp")->GetComponent<Light>()->SetEnabled(false);
  rt.Frame(0.02f);
  const test::Pixels px = test::Read(*window);
  auto screen = [&](glm::vec3 w) { return glm::vec2(sc.camera->WorldToScreenPoint(w)); };
  EXPECT_TRUE(test::Near(px.At(screen({-2, 0, -0.75f})), test::Bytes(kSky)));
  EXPECT_TRUE(test::Near(px.At(screen({2, 0, -0.75f})), test::Bytes(glm::vec3(kGreen) * (kAmbient + glm::vec3(kSun)))));
}

}  // namespace
}  // namespace engine
