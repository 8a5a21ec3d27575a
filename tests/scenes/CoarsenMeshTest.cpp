// A mesh coarsened for the distance: detail smaller than the cell goes, what
// is larger stays where it was with its own colours and normals, no crack
// opens in a closed shape, and the stand-ins the Game scene draws from
// farthest off are all coarser than the merged pieces they copy.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/prefabs/ModelInstance.h"
#include "tests/support/GameScene.h"

namespace {

namespace sc = scenes::content;

// The pieces of a model merged into one vertex-coloured mesh, as a car's
// parts are for the distance.
std::shared_ptr<engine::Mesh> Merged(sc::ModelBuilder& b) {
  const sc::MergedPieces m = sc::MergePieces(b.Build());
  EXPECT_NE(m.mesh, nullptr);
  return m.mesh;
}

std::shared_ptr<engine::Material> Paint(float r, float g, float b) {
  return std::make_shared<engine::Material>(glm::vec4(r, g, b, 1.0f));
}

// For a closed shape every edge between two places is crossed once each
// way: a count per ordered pair of places that differs from its reverse is
// a crack (or a hole) in the surface. Places to a tenth of a millimetre, as
// the builder computes one corner for two faces by two sums.
int UnpairedEdges(const engine::Mesh& m) {
  auto key = [](const glm::vec3& p) {
    const glm::vec3 q = glm::round(p * 1e4f);
    return std::make_tuple(static_cast<long>(q.x), static_cast<long>(q.y), static_cast<long>(q.z));
  };
  using Place = std::tuple<long, long, long>;
  std::map<std::pair<Place, Place>, int> edges;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const glm::vec3& a = m.vertices[m.indices[t + static_cast<std::size_t>(k)]].position;
      const glm::vec3& b = m.vertices[m.indices[t + static_cast<std::size_t>((k + 1) % 3)]].position;
      if (key(a) < key(b))
        ++edges[{key(a), key(b)}];
      else
        --edges[{key(b), key(a)}];
    }
  int unpaired = 0;
  for (const auto& [edge, count] : edges) unpaired += count != 0;
  return unpaired;
}

TEST(CoarsenMesh, DetailBelowTheCellGoesAndLargerShapesStayAsTheyWere) {
  sc::ModelBuilder b;
  b.Use(Paint(0.8f, 0.1f, 0.1f)).Box({0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 1.0f});  // a body
  // A bolt beside it, within one cube of the grid.
  b.Use(Paint(0.2f, 0.2f, 0.2f)).Box({1.25f, 0.55f, 0.05f}, {0.03f, 0.03f, 0.03f});
  const auto merged = Merged(b);
  const auto coarse = sc::CoarsenMesh(*merged, 0.1f);
  ASSERT_EQ(coarse->triangleCount(), 12u) << "the body's box and nothing of the bolt";
  for (const engine::MeshVertex& v : coarse->vertices) {
    EXPECT_EQ(v.color, glm::vec4(0.8f, 0.1f, 0.1f, 1.0f));
    EXPECT_FLOAT_EQ(std::abs(v.position.x), 1.0f) << "a corner of the body, where it was";
    EXPECT_FLOAT_EQ(glm::length(v.normal), 1.0f);
    EXPECT_FLOAT_EQ(std::abs(v.normal.x) + std::abs(v.normal.y) + std::abs(v.normal.z), 1.0f) << "flat sides";
  }
  EXPECT_EQ(UnpairedEdges(*coarse), 0);
  EXPECT_TRUE(coarse->hasBounds());
  EXPECT_EQ(coarse->bounds().size, glm::vec3(2.0f, 1.0f, 1.0f));
}

// Shapes whose facets are smaller than the cell, each closed: after
// coarsening fewer triangles, still closed, every corner within a cell's
// diagonal of the shape's box, and every triangle one colour.
TEST(CoarsenMesh, FineClosedShapesComeOutCoarserAndStillClosed) {
  struct Case {
    const char* what;
    void (*build)(sc::ModelBuilder&);
  };
  const Case cases[] = {
      {"a wheel: a fine cylinder with a hub", [](sc::ModelBuilder& b) {
         b.Use(Paint(0.1f, 0.1f, 0.1f)).Cylinder({-0.13f, 0, 0}, {0.13f, 0, 0}, 0.34f, 32);
         b.Use(Paint(0.7f, 0.7f, 0.7f)).Cylinder({0.13f, 0, 0}, {0.16f, 0, 0}, 0.18f, 24);
       }},
      {"a coil spring of small boxes", [](sc::ModelBuilder& b) {
         for (int i = 0; i < 6; ++i)
           b.Use(Paint(0.5f, 0.5f, 0.1f)).Torus({0, 0.05f * static_cast<float>(i), 0}, {0, 1, 0}, 0.08f, 0.02f, 12);
       }},
      {"a cone and a bent tube", [](sc::ModelBuilder& b) {
         b.Use(Paint(0.2f, 0.5f, 0.2f)).Frustum({0, 0, 0}, {0, 2.0f, 0}, 0.9f, 0.05f, 16);
         const glm::vec3 pipe[] = {{0, 0, 0}, {0.3f, 0.05f, 0}, {0.5f, 0.2f, 0.1f}, {0.55f, 0.4f, 0.3f}};
         b.Use(Paint(0.6f, 0.6f, 0.6f)).Tube(pipe, 0.04f);
       }},
  };
  constexpr float kCell = 0.1f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc::ModelBuilder b;
    c.build(b);
    const auto merged = Merged(b);
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(UnpairedEdges(*merged), 0) << "the shape is closed";
    const auto coarse = sc::CoarsenMesh(*merged, kCell);
    EXPECT_LT(coarse->triangleCount(), merged->triangleCount());
    EXPECT_GT(coarse->triangleCount(), 0u);
    EXPECT_EQ(UnpairedEdges(*coarse), 0) << "a crack opened";
    const glm::vec3 lo = merged->bounds().min() - glm::vec3(kCell), hi = merged->bounds().max() + glm::vec3(kCell);
    for (const engine::MeshVertex& v : coarse->vertices)
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, lo)) && glm::all(glm::lessThanEqual(v.position, hi)));
    for (std::size_t t = 0; t + 2 < coarse->indices.size(); t += 3) {
      const glm::vec4 colour = coarse->vertices[coarse->indices[t]].color;
      EXPECT_EQ(coarse->vertices[coarse->indices[t + 1]].color, colour);
      EXPECT_EQ(coarse->vertices[coarse->indices[t + 2]].color, colour);
    }
  }
}

TEST(CoarsenMesh, KeepsEachPartApartAndTakesNoCellAsTheMeshAsItIs) {
  // Two parts, each a box: a fine one and a coarse one.
  auto mesh = std::make_shared<engine::Mesh>();
  for (float size : {0.04f, 1.0f}) {
    const auto box = engine::Mesh::Box(glm::vec3(size));
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    mesh->submeshes.push_back({static_cast<std::uint32_t>(mesh->indices.size()),
                               static_cast<std::uint32_t>(box->indices.size())});
    // Inside one cube of the grid, the small box all of it.
    for (engine::MeshVertex v : box->vertices) {
      v.position += glm::vec3(0.05f);
      mesh->vertices.push_back(v);
    }
    for (std::uint32_t i : box->indices) mesh->indices.push_back(base + i);
  }
  const auto coarse = sc::CoarsenMesh(*mesh, 0.1f);
  ASSERT_EQ(coarse->submeshes.size(), 2u);
  EXPECT_EQ(coarse->submeshes[0].indexCount, 0u) << "the small box is gone from its part";
  EXPECT_EQ(coarse->submeshes[1].firstIndex, 0u);
  EXPECT_EQ(coarse->submeshes[1].indexCount, 36u) << "the large box stays whole in its own";
  EXPECT_EQ(coarse->vertices.size(), 24u) << "the large box's corners, and no other";

  for (float cell : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
    SCOPED_TRACE(cell);
    const auto same = sc::CoarsenMesh(*mesh, cell);
    EXPECT_EQ(same->indices, mesh->indices);
    EXPECT_EQ(same->vertices.size(), mesh->vertices.size());
    EXPECT_TRUE(same->hasBounds());
  }
}

// Every coarse copy in the Game scene: on a renderer that has the merged
// stand-in it copies, drawn from farther off than it, fewer triangles in
// all, and closed wherever the merged pieces are.
TEST(CoarseFar, TheScenesCoarseCopiesAreCoarserAndOpenNoCrack) {
  gametest::GameScene game;
  std::vector<engine::MeshRenderer*> renderers;
  game.scene().FindObjectsOfType(renderers, true);
  std::size_t copies = 0, mergedTriangles = 0, coarseTriangles = 0;
  std::map<const engine::Mesh*, bool> checked;
  for (const engine::MeshRenderer* r : renderers) {
    if (!r->coarseMesh()) continue;
    ++copies;
    ASSERT_NE(r->farMesh(), nullptr);
    EXPECT_GE(r->coarseDistance(), r->switchDistance());
    EXPECT_EQ(r->coarseDistance(), scenes::prefabs::kCoarseFarDistance);
    if (!checked.emplace(r->coarseMesh().get(), true).second) continue;  // a shape shared by many
    const engine::Mesh& merged = *r->farMesh();
    const engine::Mesh& coarse = *r->coarseMesh();
    EXPECT_LE(coarse.triangleCount(), merged.triangleCount()) << r->name();
    mergedTriangles += merged.triangleCount();
    coarseTriangles += coarse.triangleCount();
    if (UnpairedEdges(merged) == 0) {
      EXPECT_EQ(UnpairedEdges(coarse), 0) << r->name() << ": a crack opened";
    }
  }
  EXPECT_GT(copies, 100u) << "cars, loose parts, trees and the garage";
  EXPECT_LT(coarseTriangles * 2, mergedTriangles) << "the copies should take well under half the triangles";
  ::testing::Test::RecordProperty("merged_triangles", static_cast<int>(mergedTriangles));
  ::testing::Test::RecordProperty("coarse_triangles", static_cast<int>(coarseTriangles));
}

}  // namespace
