// A steady frame allocates nothing: a driving scene with everything the
// drawing does each frame (lights, see-through glass, smoke, a skid-mark
// ring updated in place, a head-up display with changing texts, bars and a
// held stick), drawn offscreen.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocationCounter.h"
#include "tests/render/Offscreen.h"
#include "tests/ui/CanvasScene.h"

namespace engine {
namespace {

// A wheel's skid marks: a preallocated ring of quads, one rewritten per frame.
struct SkidRing final : Component {
  // The test hands this same pointer to a MeshRenderer, so what OnFrame writes here is what gets
  // drawn.
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  int head = 0;
  static constexpr int kSections = 256;
  SkidRing() {
    mesh->SetDynamic(true);
    // Both lists get their full size once, 1024 vertices and 1536 indices, and OnFrame only
    // overwrites elements. Sections not yet written have all indices zero, so their triangles have
    // no area.
    mesh->vertices.resize(kSections * 4);
    mesh->indices.resize(kSections * 6);
    // Bounds are set by hand, far wider than the strip (z runs from 0 to 25.6), so no rewritten
    // quad calls for new ones.
    mesh->SetBounds({glm::vec3(0.0f), glm::vec3(10000.0f)});
  }
  void OnFrame() override {
    const float z = static_cast<float>(head) * 0.1f;
    MeshVertex* v = &mesh->vertices[static_cast<std::size_t>(head) * 4];
    // Bit 0 of i picks the side and bit 1 the far edge: corners 0 and 1 lie at z, 2 and 3 at z +
    // 0.1.
    for (int i = 0; i < 4; ++i)
      v[i] = {{(i & 1) ? 0.1f : -0.1f, 0.01f, z + ((i & 2) ? 0.1f : 0.0f)}, {0, 1, 0}, {0, 0, 0, 0.5f}, {0, 0}};
    const auto b = static_cast<std::uint32_t>(head * 4);
    // Two triangles sharing the edge b+1 to b+2, both wound to face up like the normals. For head
    // 2, b is 8: 8, 10, 9 and 10, 11, 9.
    const std::uint32_t quad[6] = {b, b + 2, b + 1, b + 2, b + 3, b + 1};
    for (int i = 0; i < 6; ++i) mesh->indices[static_cast<std::size_t>(head * 6 + i)] = quad[i];
    // Ranges are a first element and a count, covering just this section: head 3 marks vertices 12
    // to 15 and indices 18 to 23.
    mesh->MarkVerticesChanged(static_cast<std::size_t>(head) * 4, 4);
    mesh->MarkIndicesChanged(static_cast<std::size_t>(head) * 6, 6);
    // After section 255 the oldest, 0, is overwritten. The 300 warm-up steps pass the wrap, so the
    // counted ones only rewrite used sections.
    head = (head + 1) % kSections;
  }
};

// The head-up display's per-frame work: a rebuilt level text and a moving bar.
struct Gauges final : Component {
  Text* level = nullptr;
  Image* fuel = nullptr;
  float litres = 72.0f;
  // Both pointers must be set before the first frame, as they are used unchecked.
  void OnFrame() override {
    litres -= 0.01f;
    // The text is formatted on the stack, so building it needs no heap. At 0.01 a frame the shown
    // decimal changes about every tenth frame.
    char buf[64];
    std::snprintf(buf, sizeof buf, "Топливо %.1f/%.1f", static_cast<double>(litres), 72.0);
    level->SetText(buf);
    fuel->SetFillAmount(litres / 72.0f);
  }
};

TEST(SteadyFrameTest, ADrivingFrameAllocatesNothing) {
  auto window = test::OpenOffscreen(320, 240);
  ASSERT_TRUE(window);
  Runtime rt;
  Scene& s = rt.NewScene("road");
  SceneObject& eye = s.CreateObject("camera");
  eye.transform().SetPosition({0, 2, -6});
  eye.AddComponent<Camera>();
  auto paint = Material::Make({0.6f, 0.1f, 0.1f, 1});
  for (int i = 0; i < 20; ++i) {
    SceneObject& o = s.CreateObject("prop");
    o.transform().SetPosition({static_cast<float>(i % 5) * 2 - 4, 0, static_cast<float>(i / 5) * 3});
    o.AddComponent<MeshRenderer>(i % 2 ? Mesh::Box() : Mesh::Cylinder(), paint);
  }
  auto glassMat = Material::Make({0.5f, 0.7f, 1, 0.4f});
  glassMat->SetTransparent(true);
  for (int i = 0; i < 3; ++i) s.CreateObject("glass").AddComponent<MeshRenderer>(Mesh::Quad(), glassMat);
  for (int i = 0; i < 10; ++i) {
    SceneObject& l = s.CreateObject("lamp");
    l.transform().SetPosition({static_cast<float>(i), 1, 0});
    l.AddComponent<Light>(i % 3 ? LightType::Point : LightType::Spot);
  }
  ParticleSettings smoke;
  smoke.emissionRate = 200;
  smoke.maxParticles = 150;
  s.CreateObject("smoke").AddComponent<ParticleEmitter>(smoke);
  SceneObject& marks = s.CreateObject("skid marks");
  auto& ring = marks.AddComponent<SkidRing>();
  marks.AddComponent<MeshRenderer>(ring.mesh, Material::Make({1, 1, 1, 1})).sharedMaterial()->SetTransparent(true);

  Canvas& hud = test::MakeCanvas(s, "hud");
  hud.sceneObject().AddComponent<CanvasGroup>().SetAlpha(0.9f);
  auto& gauges = hud.sceneObject().AddComponent<Gauges>();
  gauges.level = &test::Panel(hud, "level", {10, 200}, {300, 30}).AddComponent<Text>("", 20.0f);
  gauges.fuel = test::Panel(hud, "fuel", {10, 10}, {100, 10}).GetComponent<Image>();
  gauges.fuel->SetFillMethod(FillMethod::Radial);
  int clicks = 0;
  SceneObject& pause = test::Panel(hud, "pause", {250, 10}, {60, 30});
  pause.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });
  test::Panel(*pause.GetComponent<Button>(), "caption", {0, 0}, {60, 30}).AddComponent<Text>("Пауза");
  SceneObject& sens = test::Panel(hud, "sensitivity", {120, 10}, {100, 20});
  sens.AddComponent<Slider>().onValueChanged.Add([](float) {});
  auto& stick = test::Panel(hud, "stick", {0, 60}, {100, 100}).AddComponent<test::Probe>();
  // Room up front, so that a growing record does not count as an allocation of the frame.
  stick.seen.reserve(4096);
  CanvasSystem& ui = CanvasSystem::Get();

  int frame = 0;
  auto step = [&] {
    // A finger holds the stick and moves; the mouse presses the pause button and the slider.
    const float wobble = static_cast<float>(frame % 10);
    // Pointer 2 goes down once and is never lifted, so the stick stays held through all 420 steps.
    if (frame == 0) ui.PointerDown(2, {50, 110});
    ui.PointerMove(2, {50 + wobble, 110});
    // Pressed and released on one spot inside the pause panel, giving one click per step.
    ui.PointerDown(-1, {280, 25});
    ui.PointerUp(-1, {280, 25});
    // x runs from 130 to 175 over ten steps, within the slider's panel, so each press lands on a
    // new place.
    ui.PointerDown(-1, {130 + wobble * 5, 20});
    ui.PointerUp(-1, {130 + wobble * 5, 20});
    rt.Frame(1.0f / 60.0f);
    ++frame;
  };
  // Long enough for every pool, list and particle buffer to reach its size.
  for (int i = 0; i < 300; ++i) step();
  testsupport::CountAllocations(true);
  const std::size_t before = testsupport::AllocationCount();
  // Without this check a counter that never counted would let the test pass with zero.
  int* volatile probe = new int(1);  // the counter counts (volatile: not optimised away)
  delete probe;
  ASSERT_EQ(testsupport::AllocationCount(), before + 1);
  for (int i = 0; i < 120; ++i) step();
  // The extra 1 taken off is the probe. The total is read before the checks below, whose own
  // allocations must not count.
  const std::size_t allocated = testsupport::AllocationCount() - before - 1;
  testsupport::CountAllocations(false);
  EXPECT_EQ(allocated, 0u);
  // One click for each of the 300 warm-up and 120 counted steps: proof that the input really
  // reached the button.
  EXPECT_EQ(clicks, 420);
  // Guards against an empty pass: a frame that draws nothing would allocate nothing too.
  EXPECT_GT(Renderer::Get().stats().particles, 100);
  EXPECT_GT(Renderer::Get().stats().drawCalls, 20);
}

}  // namespace
}  // namespace engine
