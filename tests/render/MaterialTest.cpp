// Materials: shared and per-renderer copies, named properties, the glow switch.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "tests/render/Offscreen.h"

namespace engine {
namespace {

TEST(MaterialTest, NamedPropertiesKeepTheirValuesAndTwoNamesAreTheDrawingsOwn) {
  Material m({0.5f, 0.5f, 0.5f, 1});
  EXPECT_FALSE(m.HasFloat("_RampPower"));
  EXPECT_EQ(m.GetFloat("_RampPower", 3.0f), 3.0f);
  m.SetFloat("_RampPower", 1.5f);
  // Writing a name again replaces its value, so the read below gives 2.5 and not 1.5.
  m.SetFloat("_RampPower", 2.5f);
  EXPECT_TRUE(m.HasFloat("_RampPower"));
  EXPECT_EQ(m.GetFloat("_RampPower"), 2.5f);
  m.SetColor("_Tint", {1, 0, 0, 1});
  EXPECT_EQ(m.GetColor("_Tint"), glm::vec4(1, 0, 0, 1));
  // "_Color" is the main colour, "_EmissionColor" the glow.
  m.SetColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(m.color(), glm::vec4(0, 1, 0, 1));
  // The other way round from "_Color" above: set through the dedicated setter, read back by name.
  m.SetEmissionColor({0.2f, 0.3f, 0.4f, 1});
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.2f, 0.3f, 0.4f, 1));
}

TEST(MaterialTest, ARenderersOwnCopyLeavesTheSharedMaterialAndOtherRenderersAlone) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto shared = Material::Make({1, 0, 0, 1});
  auto box = Mesh::Box();
  auto& a = s.CreateObject("a").AddComponent<MeshRenderer>(box, shared);
  auto& b = s.CreateObject("b").AddComponent<MeshRenderer>(box, shared);
  // The first material() call copies the shared material and puts the copy in this renderer's
  // slot. From then on sharedMaterial() returns the copy too, as checked below.
  Material& own = a.material();
  EXPECT_NE(&own, shared.get());
  EXPECT_EQ(&a.material(), &own);  // made once
  own.SetColor({0, 0, 1, 1});
  EXPECT_EQ(shared->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_EQ(a.sharedMaterial().get(), &own);
  // A copied object shares the copy it was made from until it asks for its own.
  SceneObject& c = rt.Copy(a.sceneObject());
  auto* cr = c.GetComponent<MeshRenderer>();
  EXPECT_EQ(cr->sharedMaterial().get(), &own);
  EXPECT_NE(&cr->material(), &own);
  // The new copy is taken from a's blue one, not from the red material both began with.
  EXPECT_EQ(cr->material().color(), glm::vec4(0, 0, 1, 1));
  // Putting a shared material back drops the renderer's copy.
  a.SetSharedMaterial(shared);
  EXPECT_NE(&a.material(), shared.get());
  // Red again: this copy is made afresh from the shared material, so the earlier blue is gone.
  EXPECT_EQ(a.material().color(), glm::vec4(1, 0, 0, 1));
}

TEST(MaterialTest, PartsOfAMeshUseTheirOwnSlotsAndTheLastServesTheRest) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto mesh = Mesh::Box();
  // Each pair is a first index and a count: 0-11, 12-23 and 24-35, four triangles a part.
  mesh->submeshes = {{0, 12}, {12, 12}, {24, 12}};
  auto& r = s.CreateObject("car").AddComponent<MeshRenderer>(mesh, nullptr);
  auto body = Material::Make({1, 1, 1, 1}), glass = Material::Make({0, 0, 1, 0.3f});
  r.SetSharedMaterials({body, glass});
  EXPECT_EQ(r.MaterialForPart(0), body.get());
  EXPECT_EQ(r.MaterialForPart(1), glass.get());
  // Three parts but two slots: part 2 has none of its own and falls back to the last, slot 1.
  EXPECT_EQ(r.MaterialForPart(2), glass.get());
  // Asking for a slot by number has no such fallback; one past the end gives null.
  EXPECT_EQ(r.material(5), nullptr);
  // Only slot 1 gets its own copy. The shared glass stays blue, while part 2 turns green because
  // it is served by whatever slot 1 holds now.
  r.material(1)->SetColor({0, 1, 0, 1});
  EXPECT_EQ(glass->color(), glm::vec4(0, 0, 1, 0.3f));
  EXPECT_EQ(r.MaterialForPart(2)->color(), glm::vec4(0, 1, 0, 1));
}

// Draws into an offscreen window and checks single pixels. With full white ambient light, no sun
// and no fog, a surface shows its plain material colour, and the black sky makes an empty spot
// read as 0, 0, 0. Members are destroyed in reverse order, so the window outlives the runtime that
// draws into it.
class MaterialDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = test::OpenOffscreen(160, 120);
    ASSERT_TRUE(window);
    Scene& s = rt.NewScene();
    RenderSettings& rs = RenderSettings::Get();
    rs.skyColor = glm::vec3(0.0f);
    rs.ambientColor = glm::vec3(1.0f);
    rs.sunIntensity = 0.0f;
    rs.fogEnabled = false;
    SceneObject& eye = s.CreateObject("camera");
    eye.transform().SetPosition({0, 0, -5});
    cam = &eye.AddComponent<Camera>();
  }
  // The quad is one unit wide and centred on the point, so quads at x = -1 and x = 1 leave a gap
  // between them.
  MeshRenderer& Quad(glm::vec3 at, std::shared_ptr<Material> m) {
    SceneObject& o = rt.activeScene().CreateObject("quad");
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(Mesh::Quad(glm::vec2(1.0f)), std::move(m));
  }
  // Reads back the last drawn frame, so a change shows here only after another rt.Frame().
  glm::ivec3 At(glm::vec3 w) { return test::Read(*window).At(glm::vec2(cam->WorldToScreenPoint(w))); }
  std::unique_ptr<Window> window;
  Runtime rt;
  Camera* cam = nullptr;
};

TEST_F(MaterialDrawTest, CopiesDrawTheirOwnColourAndTheGlowSwitchesOnAndOff) {
  auto red = Material::Make({1, 0, 0, 1});
  MeshRenderer& left = Quad({-1, 0, 0}, red);
  Quad({1, 0, 0}, red);
  left.material().SetColor({0, 0, 1, 1});
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(At({-1, 0, 0}), {0, 0, 255}));
  EXPECT_TRUE(test::Near(At({1, 0, 0}), {255, 0, 0}));
  // A lamp's glass: dark until its glow is switched on, whatever colour the glow keeps.
  RenderSettings::Get().ambientColor = glm::vec3(0.0f);
  // The same copy as above, still blue; with the ambient light now at zero its base colour adds
  // nothing and only the glow can show.
  Material& lamp = left.material();
  lamp.SetEmissionColor({0, 0.5f, 0, 1});
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(At({-1, 0, 0}), {0, 0, 0}));
  lamp.SetEmission(true);
  rt.Frame(0.02f);
  // Half green is 0.5 * 255 = 127.5, hence 128.
  EXPECT_TRUE(test::Near(At({-1, 0, 0}), {0, 128, 0}));
  lamp.SetEmission(false);
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(At({-1, 0, 0}), {0, 0, 0}));
}

TEST_F(MaterialDrawTest, TexturesShowTheirTopLeftAtTheTopLeft) {
  // Top row red, green; bottom row blue, white.
  const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto tex = Texture::FromPixels(2, 2, px);
  // Without blending between texels, each quarter of the quad is one flat colour.
  tex->SetFilter(TextureFilter::Nearest);
  auto m = Material::Make(glm::vec4(1.0f));
  m->SetTexture(tex);
  Quad({0, 0, 0}, m);
  rt.Frame(0.02f);
  // The quad runs from -0.5 to 0.5, so 0.25 either way is the middle of a quarter.
  EXPECT_TRUE(test::Near(At({-0.25f, 0.25f, 0}), {255, 0, 0}));
  EXPECT_TRUE(test::Near(At({0.25f, 0.25f, 0}), {0, 255, 0}));
  EXPECT_TRUE(test::Near(At({-0.25f, -0.25f, 0}), {0, 0, 255}));
  EXPECT_TRUE(test::Near(At({0.25f, -0.25f, 0}), {255, 255, 255}));
}

TEST_F(MaterialDrawTest, BackFacesAreCulledUnlessDoubleSided) {
  auto m = Material::Make({1, 1, 0, 1});
  MeshRenderer& q = Quad({0, 0, 0}, m);
  q.transform().SetEulerAngles({0, 180, 0});  // turned away from the camera
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(At({0, 0, 0}), {0, 0, 0}));
  // Setting this on m reaches the quad because its renderer never asked for a copy of its own.
  m->SetDoubleSided(true);
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(At({0, 0, 0}), {255, 255, 0}));
}

}  // namespace
}  // namespace engine
