// One drawn frame of a busy scene, offscreen at 1280 x 720: 200 meshes of
// about 500 triangles (100,000 in all: hilly ground tiles and posts along a
// road, seen from the driver's seat), a sun, a car's four lamps, fog, smoke,
// and a canvas of 40 elements (bars, labels in Russian, buttons). Aim: 60 frames per
// second or better on the software renderer with 8 cores. BM_Frame/1 is the
// same scene with coarse far meshes beyond 40 m (about 38,000 triangles).
//
//   SDL_VIDEODRIVER=offscreen bench_render
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Core.h"
#include "engine/core/Memory.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// As the game's executable does at start-up: the rasteriser's memory stays
// with the program from one frame to the next.
const bool kHeapKept = KeepFreedMemory();

RectTransform& Element(Scene& s, Transform& parent, glm::vec2 at, glm::vec2 size) {
  SceneObject& o = s.CreateObject("element", &parent);
  auto& r = o.AddComponent<RectTransform>();
  r.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  r.SetPivot(glm::vec2(0.0f));
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  return r;
}

// Detail beyond this is cut in the variant with far meshes: ground tiles
// keep one point in 4 inside (and all of their edges), posts keep 16 sides.
constexpr float kFarDistance = 40.0f;  // m

void BuildScene(Scene& s, bool farMeshes) {
  // The driver's view down the road; everything is laid out in front, so
  // that nothing is culled.
  SceneObject& eye = s.CreateObject("camera");
  eye.transform().SetPosition({0, 1.5f, -2});
  eye.transform().SetEulerAngles({4, 0, 0});
  eye.AddComponent<Camera>().SetFieldOfView(60.0f);

  // 120 hilly ground tiles of 512 triangles, 5 m a side, 4 wide and 30 deep...
  auto hills = [](float x, float z) { return 0.4f * std::sin(0.3f * x) * std::cos(0.25f * z); };
  auto ground = Material::Make({0.35f, 0.5f, 0.25f, 1});
  for (int i = 0; i < 120; ++i) {
    const float x = static_cast<float>(i % 4) * 5.0f - 7.5f, z = static_cast<float>(i / 4) * 5.0f + 2.5f;
    SceneObject& o = s.CreateObject("tile");
    o.transform().SetPosition({x, 0, z});
    auto height = [&](float u, float v) { return hills(u + x, v + z); };
    auto& r = o.AddComponent<MeshRenderer>(Mesh::TerrainGrid(16, 16, 5.0f / 16.0f, height), ground);
    if (farMeshes) r.SetFarMesh(Mesh::TerrainGrid(16, 16, 5.0f / 16.0f, height, 4), kFarDistance);
  }
  // ...and 80 posts and trees of 488 triangles along the road.
  auto post = Mesh::Cylinder(0.3f, 3.0f, 122);
  auto farPost = Mesh::Cylinder(0.3f, 3.0f, 16);
  auto paint = Material::Make({0.7f, 0.3f, 0.2f, 1});
  for (int i = 0; i < 80; ++i) {
    SceneObject& o = s.CreateObject("post");
    o.transform().SetPosition({i % 2 ? 4.0f : -4.0f, 1.5f, static_cast<float>(i / 2) * 3.5f + 8.0f});
    auto& r = o.AddComponent<MeshRenderer>(post, paint);
    if (farMeshes) r.SetFarMesh(farPost, kFarDistance);
  }
  // Headlights and tail lamps.
  for (int i = 0; i < 4; ++i) {
    SceneObject& l = s.CreateObject("lamp");
    l.transform().SetPosition({i % 2 ? 0.8f : -0.8f, 0.7f, i < 2 ? 0.0f : -4.0f});
    if (i < 2) l.transform().SetEulerAngles({8, 0, 0});
    Light& light = l.AddComponent<Light>(i < 2 ? LightType::Spot : LightType::Point);
    light.SetRange(i < 2 ? 40.0f : 4.0f);
    light.SetSpotAngle(50.0f);
    if (i >= 2) light.SetColor({1, 0.1f, 0.1f});
  }
  ParticleSettings smoke;
  smoke.emissionRate = 100;
  smoke.maxParticles = 200;
  SceneObject& exhaust = s.CreateObject("smoke");
  exhaust.transform().SetPosition({0.5f, 0.4f, 4});
  exhaust.AddComponent<ParticleEmitter>(smoke);

  SceneObject& ui = s.CreateObject("hud");
  ui.AddComponent<Canvas>();
  for (int i = 0; i < 20; ++i) {
    auto& img =
        Element(s, ui.transform(),
                {20.0f + static_cast<float>(i % 10) * 120.0f, 20.0f + static_cast<float>(i / 10) * 40.0f}, {100, 24})
            .sceneObject()
            .AddComponent<Image>(glm::vec4(0.2f, 0.8f, 0.3f, 0.8f));
    img.SetFillMethod(i % 2 ? FillMethod::Horizontal : FillMethod::Radial);
    img.SetFillAmount(0.3f + 0.03f * static_cast<float>(i));
  }
  for (int i = 0; i < 15; ++i)
    Element(s, ui.transform(), {20.0f + static_cast<float>(i % 5) * 250.0f, 600.0f - static_cast<float>(i / 5) * 40.0f},
            {240, 36})
        .sceneObject()
        .AddComponent<Text>("Пройдено: 12 км — день 3", 18.0f);
  for (int i = 0; i < 5; ++i) {
    SceneObject& b =
        Element(s, ui.transform(), {20.0f + static_cast<float>(i) * 160.0f, 120.0f}, {140, 50}).sceneObject();
    b.AddComponent<Image>(glm::vec4(0.9f, 0.6f, 0.1f, 1));
    b.AddComponent<Button>();
  }
}

// The frame as described above; with the argument 1, with far meshes.
void BM_Frame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  auto window = Window::Open(o);
  if (!window) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  Runtime rt;
  BuildScene(rt.NewScene("bench"), state.range(0) != 0);
  for (int i = 0; i < 30; ++i) rt.Frame(1.0f / 60.0f);
  for (auto _ : state) {
    rt.Frame(1.0f / 60.0f);
    window->Finish();  // the frame is done, not just queued
  }
  const Renderer::Stats& st = Renderer::Get().stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = st.triangles;
  state.counters["draws"] = st.drawCalls;
  state.counters["far"] = st.farMeshes;
  state.SetLabel(window->rendererName() + (kHeapKept ? "" : ", heap returned each frame"));
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
