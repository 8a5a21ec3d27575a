// Far meshes: a renderer draws its coarse stand-in only when all of its mesh
// is beyond the switch distance, the coarse grids meet full ones without a
// crack, the picture near the camera is exactly what it was without them,
// and choosing between the two allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "tests/render/Offscreen.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

// --- the coarse grid's triangles ---------------------------------------------------------

// Twice the signed area seen from +y with x right and z up: negative when
// the corners go clockwise, as front faces do.
float Area2(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

using Key = std::pair<int, int>;  // a point on the half-cell lattice
Key KeyOf(glm::vec2 p) { return {static_cast<int>(std::lround(p.x * 2)), static_cast<int>(std::lround(p.y * 2))}; }

struct GridCase {
  int cellsX, cellsZ, step;
};

class CoarseGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(CoarseGridTest, CoversTheGridWatertightWithEveryEdgePointOfTheFullGrid) {
  const GridCase g = GetParam();
  std::vector<glm::vec2> c;
  CoarseGridTriangles(g.cellsX, g.cellsZ, g.step, c);
  ASSERT_EQ(c.size() % 3, 0u);
  // Directed edges: inside the grid each is matched by its reverse exactly
  // once (no crack, no overlap, no corner of one triangle on the side of
  // another); on the grid's edge each is one step of the full grid.
  std::map<std::pair<Key, Key>, int> edges;
  double area = 0;
  for (std::size_t t = 0; t < c.size(); t += 3) {
    const float a2 = Area2(c[t], c[t + 1], c[t + 2]);
    EXPECT_LT(a2, 0.0f) << "triangle " << t / 3 << " is clockwise seen from above, and not flat";
    area -= 0.5 * a2;
    for (int k = 0; k < 3; ++k) {
      const glm::vec2 p = c[t + static_cast<std::size_t>(k)];
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(g.cellsX) && p.y <= static_cast<float>(g.cellsZ));
      ++edges[{KeyOf(p), KeyOf(c[t + static_cast<std::size_t>((k + 1) % 3)])}];
    }
  }
  EXPECT_NEAR(area, static_cast<double>(g.cellsX) * g.cellsZ, 1e-3) << "the triangles cover the grid once";
  int border = 0;
  for (const auto& [e, n] : edges) {
    EXPECT_EQ(n, 1) << "edge used twice the same way";
    if (edges.count({e.second, e.first})) continue;
    // Unmatched: it lies on the grid's edge, and is one cell long.
    const glm::ivec2 a(e.first.first, e.first.second), b(e.second.first, e.second.second);
    const bool alongX = a.y == b.y && (a.y == 0 || a.y == 2 * g.cellsZ);
    const bool alongZ = a.x == b.x && (a.x == 0 || a.x == 2 * g.cellsX);
    EXPECT_TRUE(alongX || alongZ) << "a crack inside the grid at (" << a.x / 2.0 << ", " << a.y / 2.0 << ")";
    EXPECT_EQ(std::abs(b.x - a.x) + std::abs(b.y - a.y), 2) << "an edge piece longer than a full-grid cell";
    ++border;
  }
  EXPECT_EQ(border, 2 * (g.cellsX + g.cellsZ)) << "every point along the edge is a corner";
}

TEST_P(CoarseGridTest, IsCoarserInsideThanTheFullGrid) {
  const GridCase g = GetParam();
  std::vector<glm::vec2> c;
  CoarseGridTriangles(g.cellsX, g.cellsZ, g.step, c);
  const std::size_t full = static_cast<std::size_t>(2 * g.cellsX * g.cellsZ);
  if (g.step == 1 || std::min(g.cellsX, g.cellsZ) == 1)
    EXPECT_EQ(c.size() / 3, full) << "nothing to leave out";
  else
    EXPECT_LT(c.size() / 3, full);
  // Off the grid's edge, corners stand only on the coarse lattice or at the
  // centres of coarse cells.
  std::vector<int> xs, zs;  // coarse lines, in half cells
  for (int a = 0; a < g.cellsX; a += g.step) xs.push_back(2 * a);
  xs.push_back(2 * g.cellsX);
  for (int b = 0; b < g.cellsZ; b += g.step) zs.push_back(2 * b);
  zs.push_back(2 * g.cellsZ);
  std::map<Key, bool> allowed;
  for (std::size_t i = 0; i < xs.size(); ++i)
    for (std::size_t j = 0; j < zs.size(); ++j) {
      allowed[{xs[i], zs[j]}] = true;
      if (i + 1 < xs.size() && j + 1 < zs.size()) allowed[{(xs[i] + xs[i + 1]) / 2, (zs[j] + zs[j + 1]) / 2}] = true;
    }
  for (const glm::vec2& p : c) {
    const Key k = KeyOf(p);
    const bool onEdge = k.first == 0 || k.second == 0 || k.first == 2 * g.cellsX || k.second == 2 * g.cellsZ;
    EXPECT_TRUE(onEdge || allowed.count(k)) << "a corner at (" << p.x << ", " << p.y << ") inside";
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, CoarseGridTest,
                         ::testing::Values(GridCase{16, 16, 1},  // the full grid itself
                                           GridCase{16, 16, 4},  // coarse cells all on the edge
                                           GridCase{24, 16, 4},  // with coarse cells inside
                                           GridCase{10, 7, 4},   // a step that divides neither side
                                           GridCase{5, 1, 2},    // one row: top and bottom both edges
                                           GridCase{1, 1, 3},    // one cell
                                           GridCase{3, 3, 8}));  // a step wider than the grid

TEST(CoarseTerrainGrid, SharesTheFullGridsEdgeVerticesBitForBit) {
  auto hills = [](float x, float z) { return 0.7f * std::sin(0.9f * x) * std::cos(0.6f * z); };
  const auto full = Mesh::TerrainGrid(12, 8, 0.5f, hills);
  const auto coarse = Mesh::TerrainGrid(12, 8, 0.5f, hills, 4);
  EXPECT_LT(coarse->triangleCount(), full->triangleCount() / 2);
  auto onEdge = [&](const glm::vec3& p) {
    const glm::vec3 lo = full->bounds().min(), hi = full->bounds().max();
    return p.x == lo.x || p.x == hi.x || p.z == lo.z || p.z == hi.z;
  };
  int edge = 0;
  for (const MeshVertex& v : coarse->vertices) {
    EXPECT_FLOAT_EQ(v.position.y, hills(v.position.x, v.position.z)) << "every vertex stands on the ground";
    if (!onEdge(v.position)) continue;
    ++edge;
    const auto same = std::find_if(full->vertices.begin(), full->vertices.end(), [&](const MeshVertex& f) {
      return f.position == v.position && f.normal == v.normal && f.uv == v.uv;
    });
    EXPECT_NE(same, full->vertices.end()) << "edge vertex (" << v.position.x << ", " << v.position.z
                                          << ") is not the full grid's";
  }
  EXPECT_EQ(edge, 2 * (12 + 8));
  EXPECT_EQ(coarse->bounds().min().x, full->bounds().min().x);
  EXPECT_EQ(coarse->bounds().max().z, full->bounds().max().z);
}

// --- choosing the mesh -------------------------------------------------------------------

// A 10 m box standing at x 100 (world x 95..105) with its renderer, and
// meshes to give it.
struct BoxAtAHundred {
  Runtime rt;
  std::shared_ptr<Mesh> nearMesh = Mesh::Box({10, 2, 10});
  std::shared_ptr<Mesh> farMesh = Mesh::Box({10, 2, 10});
  MeshRenderer& r;
  BoxAtAHundred() : r(Place(rt.NewScene("lod"), nearMesh)) {}
  static MeshRenderer& Place(Scene& s, const std::shared_ptr<Mesh>& mesh) {
    SceneObject& o = s.CreateObject("tile");
    o.transform().SetPosition({100, 0, 0});
    return o.AddComponent<MeshRenderer>(mesh, Material::Make({1, 1, 1, 1}));
  }
};

TEST(FarMesh, IsChosenByTheDistanceToTheNearestPointOfTheBox) {
  BoxAtAHundred box;
  MeshRenderer& r = box.r;
  const std::shared_ptr<Mesh>& nearMesh = box.nearMesh;
  const std::shared_ptr<Mesh>& farMesh = box.farMesh;
  EXPECT_EQ(r.MeshSeenFrom({0, 0, 0}), nearMesh.get()) << "no far mesh: the mesh at every distance";
  r.SetFarMesh(farMesh, 50.0f);
  struct Case {
    glm::vec3 eye;
    bool far;
  };
  const Case cases[] = {
      {{100, 0, 0}, false},   // inside the box
      {{46, 0, 0}, false},    // 49 m from its near side, 54 m from its centre
      {{45, 0, 0}, true},     // exactly the switch distance
      {{0, 0, 0}, true},      // far away
      {{100, 51, 0}, true},   // above: 50 m from its top
      {{100, 0, -54}, false}, // beside: 49 m from its side
  };
  for (const Case& c : cases)
    EXPECT_EQ(r.MeshSeenFrom(c.eye), c.far ? farMesh.get() : nearMesh.get())
        << "eye at (" << c.eye.x << ", " << c.eye.y << ", " << c.eye.z << ")";
  MeshRenderer copy(r);
  EXPECT_EQ(copy.farMesh(), farMesh);
  EXPECT_EQ(copy.switchDistance(), 50.0f);
  auto nothing = std::make_shared<Mesh>();
  r.SetFarMesh(nothing, 50.0f);
  EXPECT_EQ(r.MeshSeenFrom({0, 0, 0}), nothing.get()) << "an empty far mesh: nothing drawn from afar";
  EXPECT_EQ(r.MeshSeenFrom({46, 0, 0}), nearMesh.get());
  r.SetFarMesh(nullptr, 50.0f);
  EXPECT_EQ(r.MeshSeenFrom({0, 0, 0}), nearMesh.get());
}

TEST(FarMesh, ACoarseMeshFollowsTheFarOneFartherOff) {
  BoxAtAHundred box;
  MeshRenderer& r = box.r;
  const std::shared_ptr<Mesh>& nearMesh = box.nearMesh;
  const std::shared_ptr<Mesh>& farMesh = box.farMesh;
  auto coarseMesh = Mesh::Box({10, 2, 10});
  r.SetCoarseMesh(coarseMesh, 80.0f);
  EXPECT_EQ(r.MeshSeenFrom({0, 0, 0}), nearMesh.get()) << "without a far mesh, no coarse one either";
  r.SetFarMesh(farMesh, 50.0f);
  EXPECT_EQ(r.coarseMesh(), nullptr) << "a far mesh set anew drops the coarse one";
  r.SetCoarseMesh(coarseMesh, 80.0f);
  struct Case {
    float eyeX;
    const Mesh* drawn;
  };
  const Case cases[] = {
      {46, nearMesh.get()},   // 49 m from its near side
      {45, farMesh.get()},    // the far mesh's switch distance
      {16, farMesh.get()},    // 79 m
      {15, coarseMesh.get()}, // the coarse mesh's
      {-500, coarseMesh.get()},
  };
  for (const Case& c : cases) EXPECT_EQ(r.MeshSeenFrom({c.eyeX, 0, 0}), c.drawn) << "eye at x " << c.eyeX;
  MeshRenderer copy(r);
  EXPECT_EQ(copy.coarseMesh(), coarseMesh);
  EXPECT_EQ(copy.coarseDistance(), 80.0f);
  r.SetCoarseMesh(coarseMesh, 20.0f);
  EXPECT_EQ(r.coarseDistance(), 50.0f) << "never nearer than the far mesh";
  EXPECT_EQ(r.MeshSeenFrom({40, 0, 0}), coarseMesh.get()) << "55 m";
  EXPECT_EQ(r.MeshSeenFrom({55, 0, 0}), nearMesh.get()) << "40 m";
  r.SetFarMesh(nullptr, 0.0f);
  EXPECT_EQ(r.MeshSeenFrom({-500, 0, 0}), nearMesh.get());
}

TEST(FarMesh, GivesBoundsToAMeshWithout) {
  Runtime rt;
  Scene& s = rt.NewScene("lod");
  auto bare = std::make_shared<Mesh>();  // built by hand, bounds never asked for
  bare->vertices = Mesh::Box({2, 2, 2})->vertices;
  bare->indices = Mesh::Box({2, 2, 2})->indices;
  ASSERT_FALSE(bare->hasBounds());
  auto& r = s.CreateObject("o").AddComponent<MeshRenderer>(bare, Material::Make({1, 1, 1, 1}));
  r.SetFarMesh(Mesh::Box(), 10.0f);
  EXPECT_TRUE(bare->hasBounds());
  EXPECT_EQ(r.MeshSeenFrom({0, 0, 20}), r.farMesh().get());
  EXPECT_EQ(r.MeshSeenFrom({0, 0, 5}), bare.get());
}

// --- drawing -------------------------------------------------------------------------------

constexpr int kWidth = 320, kHeight = 180;
constexpr float kTile = 8.0f;      // metres a side
constexpr int kCells = 16;         // full-grid cells a side
constexpr float kSwitch = 30.0f;   // metres
const glm::vec3 kSky{1.0f, 0.0f, 1.0f};  // a colour the ground never has
constexpr float kLowest = 1.1f;    // the ground's depth below 0 at most

float Ground(float x, float z) {
  return 0.8f * std::sin(0.7f * x + 0.3f) * std::cos(0.5f * z) + 0.3f * std::sin(1.9f * x - 1.3f * z);
}

struct FarMeshDrawing : ::testing::Test {
  void SetUp() override {
    window = test::OpenOffscreen(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL context";
  }

  // A field of hilly tiles 12 wide and 16 deep in front of a low camera, with
  // or without their coarse stand-ins; returns the camera.
  Camera& Field(Scene& s, bool farMeshes) {
    RenderSettings& rs = RenderSettings::Get();
    rs.skyColor = kSky;
    rs.fogEnabled = false;
    rs.sunDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    SceneObject& eye = s.CreateObject("camera");
    eye.transform().SetPosition({0, 6, 2});
    eye.transform().SetEulerAngles({28, 0, 0});
    Camera& cam = eye.AddComponent<Camera>();
    cam.SetFieldOfView(60.0f);
    auto grass = Material::Make({0.3f, 0.6f, 0.2f, 1});
    for (int j = 0; j < 16; ++j)
      for (int i = -6; i < 6; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) * kTile, z = (static_cast<float>(j) + 0.5f) * kTile;
        auto height = [x, z](float u, float v) { return Ground(u + x, v + z); };
        SceneObject& o = s.CreateObject("tile");
        o.transform().SetPosition({x, 0, z});
        auto& r = o.AddComponent<MeshRenderer>(Mesh::TerrainGrid(kCells, kCells, kTile / kCells, height), grass);
        if (farMeshes) r.SetFarMesh(Mesh::TerrainGrid(kCells, kCells, kTile / kCells, height, 4), kSwitch);
      }
    return cam;
  }

  std::unique_ptr<Window> window;
};

TEST_F(FarMeshDrawing, LeavesTheNearPictureAsItWasAndOpensNoCrack) {
  test::Pixels without, with;
  Renderer::Stats fullStats, lodStats;
  int nearRows = 0;
  {
    Runtime rt;
    Field(rt.NewScene("full"), false);
    rt.Frame(1.0f / 60.0f);
    without = test::Read(*window);
    fullStats = Renderer::Get().stats();
  }
  {
    Runtime rt;
    Camera& cam = Field(rt.NewScene("lod"), true);
    rt.Frame(1.0f / 60.0f);
    with = test::Read(*window);
    lodStats = Renderer::Get().stats();
    // The rows whose every pixel sees ground nearer than the switch
    // distance (the ground lies wholly above y = -kLowest): only tiles
    // drawn in full show there.
    for (int y = 0; y < kHeight; ++y) {
      bool near = true;
      for (float x : {0.0f, static_cast<float>(kWidth - 1)}) {
        const Ray ray = cam.ScreenPointToRay({x, static_cast<float>(y) + 1.0f});
        near = near && ray.direction.y < 0 && (ray.origin.y + kLowest) / -ray.direction.y < kSwitch;
      }
      if (near) nearRows = y + 1;
    }
  }
  EXPECT_EQ(fullStats.farMeshes, 0);
  EXPECT_GT(lodStats.farMeshes, 100);
  EXPECT_EQ(lodStats.drawCalls, fullStats.drawCalls);
  EXPECT_LT(lodStats.triangles, fullStats.triangles / 2) << "the distance costs far fewer triangles";

  ASSERT_GT(nearRows, kHeight / 5);
  int changedNear = 0, skyNear = 0, changedFar = 0;
  const glm::ivec3 sky = test::Bytes(kSky);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const glm::ivec3 a = without.At(x, y), b = with.At(x, y);
      if (y < nearRows) {
        changedNear += a != b;
        skyNear += a == sky;
      } else {
        changedFar += a != b;
      }
    }
  EXPECT_EQ(skyNear, 0) << "the near rows show ground only";
  EXPECT_EQ(changedNear, 0) << "pixels changed near the camera";
  // Up any column of a height field seen from above, ground gives way to
  // sky once, at the far edge: sky under ground is a hole, where a crack
  // between a full tile and a coarse one, or two coarse ones, lets it through.
  auto holes = [&](const test::Pixels& p) {
    int n = 0;
    for (int x = 0; x < kWidth; ++x) {
      int top = -1;
      for (int y = 0; y < kHeight; ++y)
        if (p.At(x, y) != sky) top = y;
      for (int y = 0; y < top; ++y) n += p.At(x, y) == sky;
    }
    return n;
  };
  EXPECT_EQ(holes(without), 0);
  EXPECT_EQ(holes(with), 0) << "sky through the ground";
  EXPECT_GT(changedFar, 0) << "the far tiles did draw coarse";
}

TEST_F(FarMeshDrawing, AnEmptyFarMeshDrawsNothingFromAfar) {
  Runtime rt;
  Scene& s = rt.NewScene("inside");
  SceneObject& eye = s.CreateObject("camera");
  eye.AddComponent<Camera>();
  SceneObject& table = s.CreateObject("table");
  table.transform().SetPosition({0, 0, 30});
  table.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make({1, 1, 1, 1}))
      .SetFarMesh(std::make_shared<Mesh>(), 20.0f);
  struct Case {
    float eyeZ;
    int draws, far;
  };
  for (const Case c : {Case{0, 0, 1}, Case{15, 1, 0}}) {
    eye.transform().SetPosition({0, 0, c.eyeZ});
    rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(Renderer::Get().stats().drawCalls, c.draws) << "eye at z " << c.eyeZ;
    EXPECT_EQ(Renderer::Get().stats().farMeshes, c.far) << "eye at z " << c.eyeZ;
  }
}

// A stand-in for several pieces: drawn with materials of its own, and culled
// by its own box, which may reach where the mesh's does not.
TEST_F(FarMeshDrawing, AStandInIsDrawnWithItsOwnMaterialsAndCulledByItsOwnBox) {
  Runtime rt;
  Scene& s = rt.NewScene("stand-in");
  RenderSettings& rs = RenderSettings::Get();
  rs.skyColor = kSky;
  rs.fogEnabled = false;
  SceneObject& eye = s.CreateObject("camera");
  eye.AddComponent<Camera>().SetFieldOfView(60.0f);
  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
  auto unlit = [](glm::vec4 c) {
    auto m = Material::Make(c);
    m->SetUnlit(true);
    return m;
  };
  // The mesh: a box off to the left, out of view from afar; the stand-in a
  // wall across the view.
  SceneObject& o = s.CreateObject("model");
  o.transform().SetPosition({0, 0, 0});
  auto box = Mesh::Box({1, 1, 1});
  for (MeshVertex& v : box->vertices) v.position += glm::vec3(-100, 0, 0);
  box->RecalculateBounds();
  auto wall = Mesh::Box({100, 40, 1});
  auto& r = o.AddComponent<MeshRenderer>(box, unlit(red));
  r.SetFarMesh(wall, 40.0f, {unlit(green)});
  EXPECT_EQ(r.FarMaterialForPart(0)->color(), green);
  EXPECT_EQ(r.FarMaterialForPart(3)->color(), green) << "the last one serves parts beyond the list";
  EXPECT_EQ(MeshRenderer(r).farMaterials(), r.farMaterials()) << "a copy keeps them";

  struct Case {
    glm::vec3 eye;
    glm::vec3 looking;  // Euler angles
    glm::vec3 centre;   // the colour in the middle of the picture
    int draws;
  };
  const Case cases[] = {
      {{-100, 0, -10}, {0, 0, 0}, glm::vec3(red), 1},     // near the box: itself, in its own colour
      {{0, 0, -80}, {0, 0, 0}, glm::vec3(green), 1},      // the box out of view, the stand-in in it
      {{0, 0, -80}, {0, 180, 0}, kSky, 0},                 // looking away: both out of view
  };
  for (const Case& c : cases) {
    eye.transform().SetPosition(c.eye);
    eye.transform().SetEulerAngles(c.looking);
    rt.Frame(1.0f / 60.0f);
    const test::Pixels p = test::Read(*window);
    EXPECT_TRUE(test::Near(p.At(kWidth / 2, kHeight / 2), test::Bytes(c.centre), 0))
        << "eye at (" << c.eye.x << ", " << c.eye.z << ") turned " << c.looking.y;
    EXPECT_EQ(Renderer::Get().stats().drawCalls, c.draws);
  }
  r.SetFarMesh(wall, 40.0f);
  eye.transform().SetPosition({0, 0, -80});
  eye.transform().SetEulerAngles({0, 0, 0});
  rt.Frame(1.0f / 60.0f);
  EXPECT_TRUE(test::Near(test::Read(*window).At(kWidth / 2, kHeight / 2), test::Bytes(glm::vec3(red)), 0))
      << "without materials of its own, the renderer's";
}

TEST_F(FarMeshDrawing, ChoosingAllocatesNothing) {
  Runtime rt;
  Camera& cam = Field(rt.NewScene("lod"), true);
  // Drive the camera forward and back through the field, so that tiles
  // cross the switch distance both ways every few frames.
  int frame = 0;
  auto step = [&] {
    const float t = static_cast<float>(frame++ % 240) / 240.0f;
    cam.transform().SetPosition({0, 6, 2 + 60.0f * std::sin(t * 6.2831853f) * std::sin(t * 6.2831853f)});
    rt.Frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 240; ++i) step();  // every mesh uploaded both ways
  testsupport::CountAllocations(true);
  const std::size_t before = testsupport::AllocationCount();
  int farSeen = 0, nearSeen = 0;
  for (int i = 0; i < 240; ++i) {
    step();
    farSeen = std::max(farSeen, Renderer::Get().stats().farMeshes);
    nearSeen = std::max(nearSeen, Renderer::Get().stats().drawCalls - Renderer::Get().stats().farMeshes);
  }
  const std::size_t allocated = testsupport::AllocationCount() - before;
  testsupport::CountAllocations(false);
  EXPECT_EQ(allocated, 0u);
  EXPECT_GT(farSeen, 0);
  EXPECT_GT(nearSeen, 0);
}

}  // namespace
}  // namespace engine
