// Road segments drawn in chunks: the near chunks together draw the whole
// segment's grid and nothing else, each far chunk meets its neighbours on
// their shared ends without a crack whichever of the two is drawn, and in
// the Game scene every segment is drawn by its chunks with their far
// stand-ins while the tag and the collider stay on the segment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/content/Palette.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "scenes/prefabs/WorldPrefabs.h"
#include "tests/support/GameScene.h"

namespace {

namespace sc = scenes::content;
namespace sg = scenes::game;

using Point = std::tuple<float, float, float>;
Point Key(const glm::vec3& v) { return {v.x, v.y, v.z}; }

bool IsPaving(const sc::Piece& piece, const sc::Palette& p) {
  return piece.material == p.asphalt || piece.material == p.roadShoulder;
}

float Area(const engine::Mesh& m, std::size_t t) {
  const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                  c = m.vertices[m.indices[t + 2]].position;
  return 0.5f * glm::length(glm::cross(b - a, c - a));
}

// The points of a model's paving (asphalt and shoulders) that lie on x = at.
std::set<Point> EndPoints(const sc::Model& m, const sc::Palette& p, float at) {
  std::set<Point> out;
  for (const sc::Piece& piece : m.pieces)
    if (IsPaving(piece, p))
      for (const engine::MeshVertex& v : piece.mesh->vertices)
        if (v.position.x == at) out.insert(Key(v.position));
  return out;
}

class RoadChunks : public ::testing::TestWithParam<sc::RoadKind> {
 protected:
  const sc::Palette palette = sc::Palette::Make();
};

TEST_P(RoadChunks, NearChunksDrawTheWholeGridOnceAndTheSegmentItselfNothing) {
  const sc::GroundShape road = sc::BuildRoadSegment(GetParam(), palette);
  EXPECT_TRUE(road.model.empty());
  ASSERT_EQ(road.chunks.size(), 5u);
  // The drawn paving covers the very cells the wheels drive on: the same
  // points bit for bit, as many triangles and the same area (a triangle lost
  // or drawn twice at a chunk's end shows in both).
  const engine::CollisionMesh& collision = *road.collision;
  std::set<Point> collided;
  for (const glm::vec3& v : collision.vertices()) collided.insert(Key(v));
  double collidedArea = 0.0;
  for (std::size_t t = 0; t + 2 < collision.indices().size(); t += 3) {
    const glm::vec3 a = collision.vertices()[collision.indices()[t]], b = collision.vertices()[collision.indices()[t + 1]],
                    c = collision.vertices()[collision.indices()[t + 2]];
    collidedArea += 0.5 * glm::length(glm::cross(b - a, c - a));
  }
  std::set<Point> drawn;
  std::size_t triangles = 0, lineTriangles = 0;
  double drawnArea = 0.0;
  for (const sc::GroundChunk& chunk : road.chunks) {
    for (const sc::Piece& piece : chunk.model.pieces) {
      if (!IsPaving(piece, palette)) {
        EXPECT_EQ(piece.material, palette.roadLine);
        lineTriangles += piece.mesh->triangleCount();
        continue;
      }
      triangles += piece.mesh->triangleCount();
      for (const engine::MeshVertex& v : piece.mesh->vertices) drawn.insert(Key(v.position));
      for (std::size_t t = 0; t + 2 < piece.mesh->indices.size(); t += 3) drawnArea += Area(*piece.mesh, t);
    }
  }
  EXPECT_EQ(triangles, collision.indices().size() / 3);
  EXPECT_TRUE(drawn == collided) << drawn.size() << " points drawn, " << collided.size() << " collided";
  EXPECT_NEAR(drawnArea, collidedArea, 1e-4 * collidedArea);
  // Two edge lines in 5 m strips and a 4 m dash every 12 m, two triangles each.
  EXPECT_EQ(lineTriangles, 2u * (2u * 200u + 83u));
}

TEST_P(RoadChunks, FarChunksMeetTheirNeighboursWithoutACrackAndDrawEveryPiece) {
  const sc::GroundShape road = sc::BuildRoadSegment(GetParam(), palette);
  ASSERT_EQ(road.chunks.size(), 5u);
  const float x0 = -sc::kSegmentOffset;
  const float chunkLength = sc::kRoadCellLength * static_cast<float>(sc::kRoadChunkCells);
  for (std::size_t c = 0; c < road.chunks.size(); ++c) {
    SCOPED_TRACE(c);
    const sc::GroundChunk& chunk = road.chunks[c];
    // A piece the far model lacks would draw nothing from afar.
    std::set<const void*> near, far;
    for (const sc::Piece& piece : chunk.model.pieces) near.insert(piece.material.get());
    for (const sc::Piece& piece : chunk.far.pieces) far.insert(piece.material.get());
    EXPECT_EQ(near.size(), 3u);
    EXPECT_TRUE(near == far);
    EXPECT_LT(chunk.far.triangleCount() * 3, chunk.model.triangleCount());
    // Both ends: the far chunk has just the full grid's points there, so it
    // meets its own near chunk and the neighbour's (near or far) alike.
    for (int end = 0; end < 2; ++end) {
      const float at = x0 + sc::kRoadCellLength * static_cast<float>(sc::kRoadChunkCells * (static_cast<int>(c) + end));
      const std::set<Point> ownNear = EndPoints(chunk.model, palette, at);
      EXPECT_EQ(ownNear.size(), 7u) << "x " << at;
      EXPECT_TRUE(EndPoints(chunk.far, palette, at) == ownNear) << "x " << at;
      const std::size_t other = end == 0 ? c - 1 : c + 1;
      if (other < road.chunks.size()) {
        EXPECT_TRUE(EndPoints(road.chunks[other].model, palette, at) == ownNear) << "x " << at;
        EXPECT_TRUE(EndPoints(road.chunks[other].far, palette, at) == ownNear) << "x " << at;
      }
    }
    // No hole inside: the far paving covers the chunk's stretch as the near
    // does, but for the bends' chords.
    double nearArea = 0.0, farArea = 0.0;
    for (const sc::Piece& piece : chunk.model.pieces)
      if (IsPaving(piece, palette))
        for (std::size_t t = 0; t + 2 < piece.mesh->indices.size(); t += 3) nearArea += Area(*piece.mesh, t);
    for (const sc::Piece& piece : chunk.far.pieces)
      if (IsPaving(piece, palette))
        for (std::size_t t = 0; t + 2 < piece.mesh->indices.size(); t += 3) farArea += Area(*piece.mesh, t);
    EXPECT_NEAR(farArea, nearArea, 1e-3 * nearArea);
    EXPECT_NEAR(nearArea, chunkLength * 2.0f * (sc::kRoadHalfWidth + sc::kShoulderWidth), 0.01 * nearArea);
  }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RoadChunks, ::testing::Values(sc::RoadKind::Straight, sc::RoadKind::Bends),
                         [](const ::testing::TestParamInfo<sc::RoadKind>& i) {
                           return std::string(i.param == sc::RoadKind::Straight ? "Straight" : "Bends");
                         });

TEST(RoadChunksInTheGame, EverySegmentIsDrawnByItsChunksWithFarStandInsAndKeepsItsColliderAndTag) {
  gametest::GameScene game;
  game.Frame();
  std::vector<std::string> names = {"StartRoad"};
  for (int i = 0; i < sg::kRoadSegmentCount; ++i) names.push_back("Road" + std::to_string(i));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    engine::SceneObject& seg = game.Object(name);
    EXPECT_EQ(seg.tag(), scenes::prefabs::kRoadTag);
    EXPECT_NE(seg.GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(seg.GetComponent<engine::MeshRenderer>(), nullptr);
    std::vector<engine::MeshRenderer*> renderers;
    seg.GetComponentsInChildren(renderers, true);
    EXPECT_EQ(renderers.size(), 5u * 3u);
    std::size_t near = 0;
    for (const engine::MeshRenderer* r : renderers) {
      near += r->mesh()->triangleCount();
      ASSERT_NE(r->farMesh(), nullptr);
      EXPECT_GT(r->farMesh()->triangleCount(), 0u) << "a piece that draws nothing from afar";
      EXPECT_LT(r->farMesh()->triangleCount(), r->mesh()->triangleCount());
      EXPECT_EQ(r->switchDistance(), sc::kGroundFarDistance);
    }
    // 200 cells along, 6 across, two triangles each, and the painted lines.
    EXPECT_EQ(near, 2u * 200u * 6u + 2u * (2u * 200u + 83u));
  }
}

}  // namespace
