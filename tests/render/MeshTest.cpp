// Meshes built in code: every face is wound clockwise seen from outside (the
// side the renderer draws), normals agree, and changed ranges reach the GPU.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/render/Offscreen.h"

namespace engine {
namespace {

struct Built {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  bool closed;  // a solid round its centre: every face must look away from it
};
void PrintTo(const Built& b, std::ostream* os) { *os << b.name; }

class BuiltMeshTest : public ::testing::TestWithParam<Built> {};

TEST_P(BuiltMeshTest, FacesAreClockwiseFromOutsideAndNormalsAgree) {
  const auto mesh = GetParam().make();
  ASSERT_TRUE(mesh);
  ASSERT_GT(mesh->triangleCount(), 0u);
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  const glm::vec3 centre = mesh->bounds().center;
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    const MeshVertex& a = mesh->vertices.at(mesh->indices[i]);
    const MeshVertex& b = mesh->vertices.at(mesh->indices[i + 1]);
    const MeshVertex& c = mesh->vertices.at(mesh->indices[i + 2]);
    // In a left-handed world, (b - a) x (c - a) of a clockwise triangle points at the viewer.
    const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(facing), 0.0f) << "degenerate triangle " << i / 3;
    for (const MeshVertex* v : {&a, &b, &c}) {
      EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
      EXPECT_GT(glm::dot(facing, v->normal), 0.0f) << "triangle " << i / 3 << " winds against its normals";
    }
    if (GetParam().closed) {
      const glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GT(glm::dot(facing, mid - centre), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
  }
  const Bounds roomy{mesh->bounds().center, mesh->bounds().size + glm::vec3(1e-4f)};
  for (const MeshVertex& v : mesh->vertices) EXPECT_TRUE(roomy.Contains(v.position));
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltMeshTest,
                         ::testing::Values(Built{"box",
                                                 [] {
                                                   return Mesh::Box({1, 2, 3});
                                                 },
                                                 true},
                                           Built{"cylinder", [] { return Mesh::Cylinder(0.4f, 0.3f, 16); }, true},
                                           Built{"plane",
                                                 [] {
                                                   return Mesh::Plane({4, 2}, 3, 2);
                                                 },
                                                 false},
                                           Built{"quad",
                                                 [] {
                                                   return Mesh::Quad({2, 1});
                                                 },
                                                 false},
                                           Built{"terrain",
                                                 [] {
                                                   return Mesh::TerrainGrid(8, 6, 2.0f, [](float x, float z) {
                                                     return 0.3f * x + 0.1f * z * z;
                                                   });
                                                 },
                                                 false}),
                         [](const ::testing::TestParamInfo<Built>& p) { return std::string(p.param.name); });

TEST(MeshTest, TerrainFollowsTheHeightFunctionAndMeetsItsNeighbour) {
  auto slope = [](float x, float z) { return 0.5f * x + 0.25f * z; };
  const auto a = Mesh::TerrainGrid(4, 4, 1.0f, slope);
  ASSERT_EQ(a->vertices.size(), 25u);
  for (const MeshVertex& v : a->vertices) {
    EXPECT_FLOAT_EQ(v.position.y, slope(v.position.x, v.position.z));
    // A plane's normal leans against its slope.
    const glm::vec3 n = glm::normalize(glm::vec3(-0.5f, 1.0f, -0.25f));
    EXPECT_NEAR(glm::dot(v.normal, n), 1.0f, 1e-5f);
  }
  // Two tiles side by side: the shared edge has the same heights and normals.
  auto hills = [](float x, float z) { return std::sin(x) * std::cos(0.7f * z); };
  const auto left = Mesh::TerrainGrid(6, 6, 1.0f, hills);
  const auto right = Mesh::TerrainGrid(6, 6, 1.0f, [&](float x, float z) { return hills(x + 6.0f, z); });
  for (int j = 0; j <= 6; ++j) {
    const MeshVertex& e = left->vertices[static_cast<std::size_t>(j * 7 + 6)];
    const MeshVertex& s = right->vertices[static_cast<std::size_t>(j * 7)];
    EXPECT_NEAR(e.position.y, s.position.y, 1e-5f);
    EXPECT_NEAR(glm::dot(e.normal, s.normal), 1.0f, 1e-5f);
  }
}

TEST(MeshTest, BoundsTransformAndRayTests) {
  const Bounds b{{1, 2, 3}, {2, 2, 2}};
  float d = 0;
  EXPECT_TRUE(b.IntersectRay({1, 2, -10}, {0, 0, 1}, d));
  EXPECT_FLOAT_EQ(d, 12.0f);
  EXPECT_TRUE(b.IntersectRay({1, 2, 3}, {0, 1, 0}, d));
  EXPECT_FLOAT_EQ(d, 0.0f);  // starting inside
  EXPECT_FALSE(b.IntersectRay({1, 2, -10}, {0, 0, -1}, d));
  EXPECT_FALSE(b.IntersectRay({5, 2, -10}, {0, 0, 1}, d));
  // Turned 90 degrees about y and moved: the long axis swaps.
  const Bounds slab{{0, 0, 0}, {4, 1, 1}};
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)) * glm::mat4_cast(QuatFromEuler({0, 90, 0}));
  const Bounds t = slab.Transformed(m);
  EXPECT_NEAR(t.center.x, 10.0f, 1e-5f);
  EXPECT_NEAR(t.size.x, 1.0f, 1e-5f);
  EXPECT_NEAR(t.size.z, 4.0f, 1e-5f);
}

// --- on the GPU ---------------------------------------------------------------

class DynamicMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = test::OpenOffscreen(160, 120);
    ASSERT_TRUE(window);
    Scene& s = rt.NewScene();
    RenderSettings::Get().skyColor = glm::vec3(0.0f);
    SceneObject& eye = s.CreateObject("camera");
    eye.transform().SetPosition({0, 0, -5});
    cam = &eye.AddComponent<Camera>();
    // Quads side by side in a dynamic mesh, like skid-mark sections.
    mesh = std::make_shared<Mesh>();
    mesh->SetDynamic(true);
    for (int q = 0; q < 2; ++q) AddQuad(static_cast<float>(q) * 1.2f - 1.2f, {1, 0, 0, 1});
    auto mat = Material::Make(glm::vec4(1.0f));
    mat->SetUnlit(true);
    s.CreateObject("marks").AddComponent<MeshRenderer>(mesh, mat);
  }
  void AddQuad(float x, glm::vec4 color) {
    const auto b = static_cast<std::uint32_t>(mesh->vertices.size());
    for (glm::vec2 c : {glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)})
      mesh->vertices.push_back({{x + c.x, c.y - 0.5f, 0}, {0, 0, -1}, color, {0, 0}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(b + i);
  }
  void Recolour(int quad, glm::vec4 c) {
    for (int i = 0; i < 4; ++i) mesh->vertices[static_cast<std::size_t>(quad * 4 + i)].color = c;
  }
  glm::ivec3 QuadPixel(int quad) {
    const float x = static_cast<float>(quad) * 1.2f - 1.2f + 0.5f;
    return test::Read(*window).At(glm::vec2(cam->WorldToScreenPoint({x, 0, 0})));
  }
  std::unique_ptr<Window> window;
  Runtime rt;
  Camera* cam = nullptr;
  std::shared_ptr<Mesh> mesh;
};

TEST_F(DynamicMeshTest, OnlyTheMarkedRangeIsUploaded) {
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(QuadPixel(0), {255, 0, 0}));
  EXPECT_TRUE(test::Near(QuadPixel(1), {255, 0, 0}));
  // Both quads change in memory, but only the second is said to have changed:
  // the GPU keeps the first as it was, which shows that ranges, not whole
  // arrays, go up.
  Recolour(0, {0, 0, 1, 1});
  Recolour(1, {0, 1, 0, 1});
  mesh->MarkVerticesChanged(4, 4);
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(QuadPixel(0), {255, 0, 0}));
  EXPECT_TRUE(test::Near(QuadPixel(1), {0, 255, 0}));
  // A third quad changes the array sizes: everything goes up.
  AddQuad(1.2f, {1, 1, 1, 1});
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(QuadPixel(0), {0, 0, 255}));
  EXPECT_TRUE(test::Near(QuadPixel(2), {255, 255, 255}));
  // Indices by range: folding the last quad onto nothing hides it.
  for (int i = 12; i < 18; ++i) mesh->indices[static_cast<std::size_t>(i)] = 8;
  mesh->MarkIndicesChanged(12, 6);
  rt.Frame(0.02f);
  EXPECT_TRUE(test::Near(QuadPixel(2), {0, 0, 0}));
}

}  // namespace
}  // namespace engine
