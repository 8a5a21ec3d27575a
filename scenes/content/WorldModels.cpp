#include "scenes/content/WorldModels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Maths.h"
#include "engine/physics/CollisionMesh.h"

namespace scenes::content {

namespace {

float Smooth(float a, float b, float v) {
  const float t = engine::Clamp01((v - a) / (b - a));
  return t * t * (3.0f - 2.0f * t);
}

// Heights sampled over a rectangle: (nx + 1) x (nz + 1) points, x running
// fastest, and the two triangles of every cell, front faces up, for the
// physics. The drawn models take their corners from the same points, so
// what is seen and what is driven on meet bit for bit.
struct HeightGrid {
  float dx = 0.0f, dz = 0.0f;  // the cell's size, m
  int nx = 0, nz = 0;
  std::vector<glm::vec3> points;
  std::vector<std::uint32_t> indices;

  std::uint32_t At(int i, int j) const { return static_cast<std::uint32_t>(j * (nx + 1) + i); }
  const glm::vec3& Point(int i, int j) const { return points[At(i, j)]; }
};

template <class Height>
HeightGrid SampleGrid(float x0, float x1, float z0, float z1, float cellX, float cellZ, Height height) {
  HeightGrid g;
  g.nx = std::max(1, static_cast<int>(std::round((x1 - x0) / cellX)));
  g.nz = std::max(1, static_cast<int>(std::round((z1 - z0) / cellZ)));
  g.dx = (x1 - x0) / static_cast<float>(g.nx);
  g.dz = (z1 - z0) / static_cast<float>(g.nz);
  g.points.reserve(static_cast<std::size_t>((g.nx + 1) * (g.nz + 1)));
  for (int j = 0; j <= g.nz; ++j)
    for (int i = 0; i <= g.nx; ++i) {
      const float x = x0 + g.dx * static_cast<float>(i), z = z0 + g.dz * static_cast<float>(j);
      g.points.emplace_back(x, height(x, z), z);
    }
  g.indices.reserve(static_cast<std::size_t>(g.nx * g.nz * 6));
  for (int j = 0; j < g.nz; ++j)
    for (int i = 0; i < g.nx; ++i) {
      // Front faces up: (b - a) x (c - a) points up for these corners.
      g.indices.insert(g.indices.end(), {g.At(i, j + 1), g.At(i + 1, j + 1), g.At(i + 1, j)});
      g.indices.insert(g.indices.end(), {g.At(i, j + 1), g.At(i + 1, j), g.At(i, j)});
    }
  return g;
}

// Cell (i, j) drawn as two faces in the material `pick` gives its four
// corners; returns that material.
template <class Pick>
const MaterialPtr& DrawCell(ModelBuilder& b, const HeightGrid& g, int i, int j, Pick& pick) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 c[4] = {g.Point(i, j), g.Point(i + 1, j), g.Point(i + 1, j + 1), g.Point(i, j + 1)};
  const MaterialPtr& m = pick(c);
  b.Use(m);
  const glm::vec3 t0[3] = {c[0], c[1], c[2]};
  const glm::vec3 t1[3] = {c[0], c[2], c[3]};
  b.Face(t0, up);
  b.Face(t1, up);
  return m;
}

// A grid of heights as one faceted model (one material per cell, picked by
// the caller) and a shared triangle mesh for the physics.
template <class Height, class Pick>
GroundShape Grid(float x0, float x1, float z0, float z1, float cellX, float cellZ, Height height, Pick pick) {
  HeightGrid grid = SampleGrid(x0, x1, z0, z1, cellX, cellZ, height);
  ModelBuilder b;
  for (int j = 0; j < grid.nz; ++j)
    for (int i = 0; i < grid.nx; ++i) DrawCell(b, grid, i, j, pick);
  GroundShape g;
  g.model = b.Build();
  g.collision = engine::CollisionMesh::Make(std::move(grid.points), std::move(grid.indices));
  return g;
}

// The same ground as Grid, drawn in chunks of kGroundChunkCellsX x
// kGroundChunkCellsZ cells, each with its far stand-in. Every corner comes
// from the one grid of points, so neighbouring chunks share their edge
// vertices bit for bit; a far triangle takes the material of the full cell
// under its middle.
template <class Height, class Pick>
GroundShape ChunkedGrid(float x0, float x1, float z0, float z1, float cell, Height height, Pick pick) {
  HeightGrid grid = SampleGrid(x0, x1, z0, z1, cell, cell, height);
  const int nx = grid.nx, nz = grid.nz;
  std::vector<const MaterialPtr*> cellMaterial(static_cast<std::size_t>(nx * nz));
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  GroundShape g;
  std::vector<glm::vec2> coarse;
  for (int cj = 0; cj < nz; cj += kGroundChunkCellsZ)
    for (int ci = 0; ci < nx; ci += kGroundChunkCellsX) {
      const int w = std::min(kGroundChunkCellsX, nx - ci), h = std::min(kGroundChunkCellsZ, nz - cj);
      ModelBuilder b;
      for (int j = cj; j < cj + h; ++j)
        for (int i = ci; i < ci + w; ++i)
          cellMaterial[static_cast<std::size_t>(j * nx + i)] = &DrawCell(b, grid, i, j, pick);
      GroundChunk chunk;
      chunk.model = b.Build();
      coarse.clear();
      engine::CoarseGridTriangles(w, h, kGroundFarStep, coarse);
      // A corner in chunk cells: a grid point, or the middle of a coarse cell.
      auto corner = [&](glm::vec2 q) {
        const float u = static_cast<float>(ci) + q.x, v = static_cast<float>(cj) + q.y;
        if (u == std::floor(u) && v == std::floor(v)) return grid.Point(static_cast<int>(u), static_cast<int>(v));
        const float x = x0 + grid.dx * u, z = z0 + grid.dz * v;
        return glm::vec3(x, height(x, z), z);
      };
      for (std::size_t t = 0; t < coarse.size(); t += 3) {
        const glm::vec2 mid = (coarse[t] + coarse[t + 1] + coarse[t + 2]) / 3.0f;
        const int i = ci + std::min(static_cast<int>(mid.x), w - 1), j = cj + std::min(static_cast<int>(mid.y), h - 1);
        b.Use(*cellMaterial[static_cast<std::size_t>(j * nx + i)]);
        const glm::vec3 tri[3] = {corner(coarse[t]), corner(coarse[t + 1]), corner(coarse[t + 2])};
        b.Face(tri, up);
      }
      chunk.far = b.Build();
      g.chunks.push_back(std::move(chunk));
    }
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& p : grid.points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  g.model.bounds = engine::Bounds::FromMinMax(lo, hi);
  g.collision = engine::CollisionMesh::Make(std::move(grid.points), std::move(grid.indices));
  return g;
}

// Smooth rolling bumps, the same wherever they are asked for.
float Bumps(float x, float z, float wavelength) {
  const float k = 2.0f * engine::kPi / wavelength;
  return std::sin(x * k + 1.3f) * std::sin(z * k * 0.83f + 0.4f) + 0.5f * std::sin(x * k * 2.1f + z * k * 1.7f + 2.0f) +
         0.25f * std::sin(x * k * 4.3f - z * k * 3.9f + 0.7f);
}

// A stable pseudo-random number in 0..1 from two integers.
float Hash(int a, int b) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / static_cast<float>(0xffffff);
}

void AddBox(StaticShape& s, ModelBuilder& b, const MaterialPtr& m, glm::vec3 center, glm::vec3 size, bool solid = true) {
  b.Use(m).Box(center, size);
  if (solid) s.colliders.push_back({center, size});
}

}  // namespace

// --- tiles ---------------------------------------------------------------------------------

float TileHeight(TileKind kind, float x, float z) {
  const float d = std::abs(z - kRoadLocalZ);
  // Every tile shares the valley either side of the corridor; its own hills
  // fade out towards both ends, so any two tiles meet without a step.
  const float valley = Smooth(kFlatCorridor, kFlatCorridor + 90.0f, d) * (d - kFlatCorridor) * 0.07f;
  const float ends = std::sin(engine::kPi * engine::Clamp01(x / kTileLength));
  const float away = Smooth(kFlatCorridor + 5.0f, kFlatCorridor + 80.0f, d);
  float hills = 0.0f;
  switch (kind) {
    case TileKind::Start: hills = 2.5f * Bumps(x, z, 140.0f); break;
    case TileKind::Meadow: hills = 4.0f * Bumps(x + 300.0f, z, 110.0f); break;
    case TileKind::Hills: hills = 14.0f * Bumps(x + 700.0f, z + 50.0f, 170.0f); break;
    case TileKind::Fields: hills = 1.2f * Bumps(x + 150.0f, z, 90.0f); break;
  }
  return valley + ends * away * std::max(hills, -valley * 0.5f);
}

GroundShape BuildTile(TileKind kind, const Palette& p) {
  const MaterialPtr& main = kind == TileKind::Fields ? p.dirt : p.grass;
  const MaterialPtr& other = kind == TileKind::Fields ? p.grass : p.dirt;
  return ChunkedGrid(
      0.0f, kTileLength, kRoadLocalZ - kTileHalfWidth, kRoadLocalZ + kTileHalfWidth, kTileCell,
      [kind](float x, float z) { return TileHeight(kind, x, z); },
      [&](const glm::vec3* c) -> const MaterialPtr& {
        // Steep cells show bare rock, and a patchwork of the tile's second
        // colour breaks up the flat.
        const glm::vec3 n = glm::normalize(glm::cross(c[3] - c[0], c[1] - c[0]));
        if (std::abs(n.y) < 0.82f) return p.rock;
        const int cx = static_cast<int>(c[0].x / 40.0f), cz = static_cast<int>(c[0].z / 40.0f);
        return Hash(cx + static_cast<int>(kind) * 1000, cz) > 0.85f ? other : main;
      });
}

// --- road segments -------------------------------------------------------------------------

float RoadCentreOffset(RoadKind kind, float x) {
  if (kind == RoadKind::Straight) return 0.0f;
  // Two and a half gentle bends that leave each end straight and on the
  // centre line, so any segment follows any other.
  const float u = engine::Clamp01((x + kSegmentOffset) / kTileLength);
  return 15.0f * std::sin(5.0f * engine::kPi * u) * std::sin(engine::kPi * u);
}

GroundShape BuildRoadSegment(RoadKind kind, const Palette& p) {
  const float x0 = -kSegmentOffset, x1 = x0 + kTileLength;
  const float edge = kRoadHalfWidth + kShoulderWidth;
  // Across the road: the asphalt is level, the shoulders slope down to the
  // flat ground, so a wheel running off meets no step.
  auto height = [](float, float across) {
    const float a = std::abs(across);
    if (a <= kRoadHalfWidth) return 0.0f;
    return -kRoadLift * engine::Clamp01((a - kRoadHalfWidth) / kShoulderWidth);
  };
  auto paving = [&](float across) -> const MaterialPtr& {
    return std::abs(across) < kRoadHalfWidth ? p.asphalt : p.roadShoulder;
  };
  // The grid runs along the road's own centre line: z here is the offset
  // across it, turned into world z below.
  // Cells 2 m across, so the asphalt's edge is a cell edge.
  const float cellAcross = 2.0f;
  GroundShape g = Grid(x0, x1, -edge, edge, kRoadCellLength, cellAcross, height,
                       [&](const glm::vec3* c) -> const MaterialPtr& {
                         return paving(0.25f * (c[0].z + c[1].z + c[2].z + c[3].z));
                       });
  // Bend the straight grid onto the centre line.
  auto bend = [kind](glm::vec3 v) { return glm::vec3(v.x, v.y, v.z + RoadCentreOffset(kind, v.x)); };
  for (Piece& piece : g.model.pieces) {
    for (engine::MeshVertex& v : piece.mesh->vertices) v.position = bend(v.position);
    piece.mesh->RecalculateNormals();
  }
  {
    std::vector<glm::vec3> verts = g.collision->vertices();
    for (glm::vec3& v : verts) v = bend(v);
    std::vector<std::uint32_t> idx = g.collision->indices();
    g.collision = engine::CollisionMesh::Make(std::move(verts), std::move(idx));
  }
  // Painted lines: a dashed centre line and both edge lines, a few
  // millimetres above the asphalt.
  const glm::vec3 up(0, 1, 0);
  auto strip = [&](ModelBuilder& lines, float xa, float xb, float across, float width) {
    const float y = 0.006f;
    const glm::vec3 c[4] = {bend({xa, y, across - width * 0.5f}), bend({xb, y, across - width * 0.5f}),
                            bend({xb, y, across + width * 0.5f}), bend({xa, y, across + width * 0.5f})};
    lines.Use(p.roadLine).Face(c, up);
  };
  const float lineAcross = kRoadHalfWidth - 0.25f, lineWidth = 0.15f;
  ModelBuilder lines;
  for (float x = x0; x < x1 - 0.1f; x += kRoadCellLength) {
    const float xb = std::min(x + kRoadCellLength, x1);
    strip(lines, x, xb, -lineAcross, lineWidth);
    strip(lines, x, xb, lineAcross, lineWidth);
  }
  auto dashes = [&](ModelBuilder& to, float from, float until) {
    const float first = x0 + 2.0f, period = 12.0f;
    for (float x = first; x < x1 - 4.0f; x += period)
      if (x >= from && x < until) strip(to, x, x + 4.0f, 0.0f, lineWidth);
  };
  dashes(lines, x0, x1);
  Model lineModel = lines.Build();
  for (Piece& piece : lineModel.pieces) g.model.pieces.push_back(std::move(piece));
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const Piece& piece : g.model.pieces) {
    piece.mesh->RecalculateBounds();
    lo = glm::min(lo, piece.mesh->bounds().min());
    hi = glm::max(hi, piece.mesh->bounds().max());
  }

  // Cut the whole drawing into chunks along the road, each triangle going
  // whole, with its vertices and normals, to the chunk its middle lies in:
  // the near chunks together draw just what the whole did. A chunk's
  // triangles keep sharing their corners, each shaded once.
  const int cells = static_cast<int>(std::round((x1 - x0) / kRoadCellLength));
  const int across = static_cast<int>(std::round(2.0f * edge / cellAcross));
  const float dx = (x1 - x0) / static_cast<float>(cells), dz = 2.0f * edge / static_cast<float>(across);
  const int chunkCount = (cells + kRoadChunkCells - 1) / kRoadChunkCells;
  const float chunkLength = dx * static_cast<float>(kRoadChunkCells);
  g.chunks.resize(static_cast<std::size_t>(chunkCount));
  for (const Piece& piece : g.model.pieces) {
    std::vector<std::shared_ptr<engine::Mesh>> cut(g.chunks.size());
    for (auto& m : cut) m = std::make_shared<engine::Mesh>();
    const engine::Mesh& whole = *piece.mesh;
    constexpr std::uint32_t kNone = 0xffffffffu;
    std::vector<std::vector<std::uint32_t>> local(g.chunks.size(), std::vector<std::uint32_t>(whole.vertices.size(), kNone));
    for (std::size_t t = 0; t + 2 < whole.indices.size(); t += 3) {
      const float mid = (whole.vertices[whole.indices[t]].position.x + whole.vertices[whole.indices[t + 1]].position.x +
                         whole.vertices[whole.indices[t + 2]].position.x) / 3.0f;
      const int c = std::clamp(static_cast<int>(std::floor((mid - x0) / chunkLength)), 0, chunkCount - 1);
      engine::Mesh& m = *cut[static_cast<std::size_t>(c)];
      std::vector<std::uint32_t>& at = local[static_cast<std::size_t>(c)];
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint32_t v = whole.indices[t + k];
        if (at[v] == kNone) {
          at[v] = static_cast<std::uint32_t>(m.vertices.size());
          m.vertices.push_back(whole.vertices[v]);
        }
        m.indices.push_back(at[v]);
      }
    }
    for (std::size_t c = 0; c < cut.size(); ++c) {
      if (cut[c]->indices.empty()) continue;
      cut[c]->RecalculateBounds();
      g.chunks[c].model.pieces.push_back({cut[c], piece.material});
    }
  }
  for (GroundChunk& chunk : g.chunks) {
    glm::vec3 clo(1e30f), chi(-1e30f);
    for (const Piece& piece : chunk.model.pieces) {
      clo = glm::min(clo, piece.mesh->bounds().min());
      chi = glm::max(chi, piece.mesh->bounds().max());
    }
    if (!chunk.model.pieces.empty()) chunk.model.bounds = engine::Bounds::FromMinMax(clo, chi);
  }

  // The far chunks: whole 2 m strips across, kRoadFarStep cells along. A
  // corner is worked out as the grid's own points are (the same sums, then
  // bent), so the far chunk's ends are the near grid's points bit for bit.
  auto point = [&](int i, int j) {
    const float x = x0 + dx * static_cast<float>(i), z = -edge + dz * static_cast<float>(j);
    return bend(glm::vec3(x, height(x, z), z));
  };
  for (int c = 0; c < chunkCount; ++c) {
    const int first = c * kRoadChunkCells, last = std::min(first + kRoadChunkCells, cells);
    ModelBuilder b;
    for (int j = 0; j < across; ++j) {
      b.Use(paving(-edge + dz * (static_cast<float>(j) + 0.5f)));
      for (int i = first; i < last; i += kRoadFarStep) {
        const int ib = std::min(i + kRoadFarStep, last);
        const glm::vec3 q[4] = {point(i, j), point(ib, j), point(ib, j + 1), point(i, j + 1)};
        const glm::vec3 t0[3] = {q[0], q[1], q[2]};
        const glm::vec3 t1[3] = {q[0], q[2], q[3]};
        b.Face(t0, up);
        b.Face(t1, up);
      }
    }
    // Edge lines along the same coarse cells; the dashes as they are.
    const float xa = x0 + dx * static_cast<float>(first), xb = x0 + dx * static_cast<float>(last);
    for (int i = first; i < last; i += kRoadFarStep) {
      const float from = x0 + dx * static_cast<float>(i);
      const float until = x0 + dx * static_cast<float>(std::min(i + kRoadFarStep, last));
      strip(b, from, until, -lineAcross, lineWidth);
      strip(b, from, until, lineAcross, lineWidth);
    }
    dashes(b, xa, c == chunkCount - 1 ? x1 : xb);
    g.chunks[static_cast<std::size_t>(c)].far = b.Build();
  }
  g.model.pieces.clear();
  g.model.bounds = engine::Bounds::FromMinMax(lo, hi);
  return g;
}

// --- the garage ----------------------------------------------------------------------------

GarageShape BuildGarage(const Palette& p) {
  GarageShape g;
  StaticShape& s = g.shed;
  ModelBuilder b;
  const float hw = 12.0f, depth = 10.0f, h = 4.5f, t = 0.15f;
  g.floorY = 0.1f;
  // Floor slab, apron and the walls: back and both sides; the front is open.
  AddBox(s, b, p.concrete, {0.0f, 0.05f, 0.5f * depth}, {2.0f * hw, 0.1f, depth});
  AddBox(s, b, p.concrete, {0.0f, 0.02f, -5.5f}, {2.0f * hw, 0.04f, 11.0f});
  AddBox(s, b, p.corrugated, {0.0f, 0.5f * h, depth - 0.5f * t}, {2.0f * hw, h, t});
  for (float side : {-1.0f, 1.0f}) AddBox(s, b, p.corrugated, {side * (hw - 0.5f * t), 0.5f * h, 0.5f * depth}, {t, h, depth});
  // Corrugations: ribs down the walls.
  b.Use(p.shelfMetal);
  for (float x = -hw + 0.5f; x < hw; x += 1.0f) b.Box({x, 0.5f * h, depth - t - 0.02f}, {0.06f, h, 0.04f});
  // A pitched roof on a front beam and posts.
  b.Use(p.corrugated);
  const std::array<glm::vec3, 8> roof = {glm::vec3{-hw - 0.3f, h, -0.4f},        glm::vec3{hw + 0.3f, h, -0.4f},
                                         glm::vec3{hw + 0.3f, h + 0.6f, depth + 0.3f}, glm::vec3{-hw - 0.3f, h + 0.6f, depth + 0.3f},
                                         glm::vec3{-hw - 0.3f, h + 0.12f, -0.4f},  glm::vec3{hw + 0.3f, h + 0.12f, -0.4f},
                                         glm::vec3{hw + 0.3f, h + 0.72f, depth + 0.3f}, glm::vec3{-hw - 0.3f, h + 0.72f, depth + 0.3f}};
  b.Hexahedron(roof);
  AddBox(s, b, p.darkWood, {0.0f, h - 0.2f, 0.1f}, {2.0f * hw, 0.4f, 0.2f}, false);
  for (float x : {-hw + 0.1f, 0.0f, hw - 0.1f}) AddBox(s, b, p.darkWood, {x, 0.5f * h, 0.1f}, {0.2f, h, 0.2f});
  // A workbench and oil drums along the back, out of the way of the parts.
  AddBox(s, b, p.wood, {-hw + 2.0f, 0.9f, depth - 0.6f}, {3.0f, 0.08f, 0.8f});
  for (float x : {-hw + 0.7f, -hw + 3.3f}) AddBox(s, b, p.darkWood, {x, 0.45f, depth - 0.6f}, {0.1f, 0.85f, 0.7f}, false);
  b.Use(p.canPetrol);
  for (float x : {hw - 0.6f, hw - 1.3f}) {
    b.Cylinder({x, 0.1f, depth - 0.6f}, {x, 0.98f, depth - 0.6f}, 0.29f, 14);
    s.colliders.push_back({{x, 0.54f, depth - 0.6f}, {0.58f, 0.88f, 0.58f}});
  }
  // A painted line on the apron splitting the two cars' places.
  b.Use(p.roadLine).Box({0.0f, 0.042f, -5.5f}, {2.0f * hw - 1.0f, 0.004f, 0.12f});
  s.model = b.Build();
  g.muscleArea = {-hw + 0.6f, 0.8f, -0.6f, depth - 1.5f};
  g.suvArea = {0.6f, 0.8f, hw - 0.6f, depth - 1.5f};
  return g;
}

// --- houses --------------------------------------------------------------------------------

namespace {

// Walls of a w x d box house with a door gap in the front (+z) wall at doorX.
void Walls(StaticShape& s, ModelBuilder& b, const MaterialPtr& wall, float w, float d, float h, float t, float doorX,
           float doorW, float doorH, const Palette& p) {
  const float hw = w * 0.5f, hd = d * 0.5f;
  AddBox(s, b, wall, {0.0f, 0.5f * h, -hd + 0.5f * t}, {w, h, t});
  for (float side : {-1.0f, 1.0f}) AddBox(s, b, wall, {side * (hw - 0.5f * t), 0.5f * h, 0.0f}, {t, h, d});
  // Front wall in three pieces round the door.
  const float leftW = (doorX - doorW * 0.5f) + hw, rightW = hw - (doorX + doorW * 0.5f);
  AddBox(s, b, wall, {-hw + 0.5f * leftW, 0.5f * h, hd - 0.5f * t}, {leftW, h, t});
  AddBox(s, b, wall, {hw - 0.5f * rightW, 0.5f * h, hd - 0.5f * t}, {rightW, h, t});
  AddBox(s, b, wall, {doorX, 0.5f * (doorH + h), hd - 0.5f * t}, {doorW, h - doorH, t});
  // Windows: panes standing just proud of each side wall.
  b.Use(p.windowGlass);
  for (float side : {-1.0f, 1.0f}) b.Box({side * (hw + 0.01f), 1.5f, 0.0f}, {0.02f, 0.9f, 1.2f});
  b.Box({hw * 0.5f, 1.5f, -hd - 0.01f}, {1.2f, 0.9f, 0.02f});
  b.Use(p.darkWood);
  for (float side : {-1.0f, 1.0f}) b.Box({side * (hw + 0.02f), 1.5f, 0.0f}, {0.03f, 0.06f, 1.3f});
}

void GableRoof(ModelBuilder& b, const MaterialPtr& m, float w, float d, float h, float rise) {
  const float hw = w * 0.5f + 0.4f, hd = d * 0.5f + 0.4f;
  for (float side : {-1.0f, 1.0f}) {
    const std::array<glm::vec3, 8> c = {
        glm::vec3{side * hw, h - 0.1f, -hd},    glm::vec3{0.0f, h + rise - 0.1f, -hd}, glm::vec3{0.0f, h + rise - 0.1f, hd},
        glm::vec3{side * hw, h - 0.1f, hd},     glm::vec3{side * hw, h + 0.05f, -hd},  glm::vec3{0.0f, h + rise + 0.05f, -hd},
        glm::vec3{0.0f, h + rise + 0.05f, hd},  glm::vec3{side * hw, h + 0.05f, hd}};
    b.Use(m).Hexahedron(c);
  }
}

DoorPlacement DoorLeaf(const Palette& p, glm::vec3 hinge, float width, float height, const MaterialPtr& m) {
  DoorPlacement d;
  d.hinge = hinge;
  d.leafSize = {width, height, 0.05f};
  ModelBuilder b;
  b.Use(m).Box({0.5f * width, 0.5f * height, 0.0f}, {width - 0.02f, height - 0.02f, 0.05f});
  b.Use(p.darkWood).Box({0.5f * width, 0.5f * height, 0.03f}, {width - 0.2f, height - 0.3f, 0.01f});
  b.Use(p.chrome).Box({width - 0.12f, 1.0f, 0.05f}, {0.04f, 0.04f, 0.1f});
  d.leaf = b.Build();
  d.anchor = {width - 0.12f, 1.0f, 0.1f};
  return d;
}

}  // namespace

HouseShape BuildHouse(HouseKind kind, const Palette& p) {
  HouseShape house;
  StaticShape& s = house.building;
  ModelBuilder b;
  const bool cottage = kind == HouseKind::Cottage;
  const float w = cottage ? 8.0f : 7.0f, d = cottage ? 6.0f : 5.0f, h = cottage ? 2.8f : 2.6f, t = 0.2f;
  // The door is tall enough for the walking player: a 1.8 m capsule with its
  // skin, stepping up onto the step and the floor, needs 2.1 m over the floor.
  const float doorX = cottage ? -1.5f : 1.5f, doorW = 1.0f, doorH = 2.3f;
  const MaterialPtr& wall = cottage ? p.brickWall : p.wood;
  AddBox(s, b, p.darkWood, {0.0f, 0.05f, 0.0f}, {w, 0.1f, d});
  Walls(s, b, wall, w, d, h, t, doorX, doorW, doorH, p);
  GableRoof(b, cottage ? p.roofTiles : p.darkWood, w, d, h, cottage ? 1.6f : 0.9f);
  // Gable ends close the roof's triangle.
  b.Use(wall);
  for (float z : {-0.5f * d + 0.5f * t, 0.5f * d - 0.5f * t}) {
    const glm::vec2 tri[3] = {{-0.5f * w, h}, {0.5f * w, h}, {0.0f, h + (cottage ? 1.6f : 0.9f)}};
    b.ProfileZ(tri, z - 0.5f * t, z + 0.5f * t);
  }
  // A step at the door.
  AddBox(s, b, p.concrete, {doorX, 0.05f, 0.5f * d + 0.4f}, {1.4f, 0.1f, 0.8f});
  ModelBuilder outside = b;  // all that is seen from afar

  // Furniture: a table in the middle, shelves at the back, a bed or a stove.
  const glm::vec3 table{cottage ? 0.8f : -0.8f, 0.0f, 0.3f};
  AddBox(s, b, p.wood, table + glm::vec3(0.0f, 0.76f, 0.0f), {1.4f, 0.06f, 0.9f});
  for (float sx : {-0.6f, 0.6f})
    for (float sz : {-0.35f, 0.35f}) AddBox(s, b, p.darkWood, table + glm::vec3(sx, 0.37f, sz), {0.07f, 0.74f, 0.07f}, false);
  const glm::vec3 shelf{cottage ? -2.2f : 1.4f, 0.0f, -0.5f * d + 0.45f};
  for (float y : {0.4f, 0.9f, 1.4f}) AddBox(s, b, p.darkWood, shelf + glm::vec3(0.0f, y, 0.0f), {1.6f, 0.04f, 0.45f}, false);
  for (float sx : {-0.78f, 0.78f}) AddBox(s, b, p.darkWood, shelf + glm::vec3(sx, 0.8f, 0.0f), {0.04f, 1.6f, 0.45f});
  if (cottage) {
    AddBox(s, b, p.plaster, {2.9f, 0.3f, 1.7f}, {1.8f, 0.45f, 1.0f});
    AddBox(s, b, p.foodLabel, {2.9f, 0.56f, 1.7f}, {1.7f, 0.08f, 0.95f}, false);
  } else {
    AddBox(s, b, p.canOil, {-2.7f, 0.45f, -1.6f}, {0.8f, 0.9f, 0.7f});
    b.Use(p.canOil).Cylinder({-2.7f, 0.9f, -1.8f}, {-2.7f, h + 1.2f, -1.8f}, 0.08f, 8);
  }

  // The fridge against the back wall: body and door; the door's hinge is on
  // its left edge and it opens outward about the vertical.
  const float fw = 0.7f, fh = 1.7f, fd = 0.65f;
  house.fridgePosition = {cottage ? 0.9f : -0.9f, 0.1f, -0.5f * d + t + 0.5f * fd + 0.05f};
  {
    ModelBuilder fb;
    StaticShape& body = house.fridgeBody;
    AddBox(body, fb, p.fridge, {0.0f, 0.5f * fh, -0.5f * fd + 0.03f}, {fw, fh, 0.06f});
    for (float sx : {-1.0f, 1.0f}) AddBox(body, fb, p.fridge, {sx * (0.5f * fw - 0.03f), 0.5f * fh, 0.0f}, {0.06f, fh, fd});
    AddBox(body, fb, p.fridge, {0.0f, 0.03f, 0.0f}, {fw, 0.06f, fd});
    AddBox(body, fb, p.fridge, {0.0f, fh - 0.03f, 0.0f}, {fw, 0.06f, fd});
    AddBox(body, fb, p.shelfMetal, {0.0f, 0.75f, 0.0f}, {fw - 0.1f, 0.02f, fd - 0.1f});
    body.model = fb.Build();
  }
  house.fridgeDoor = DoorLeaf(p, house.fridgePosition + glm::vec3(-0.5f * fw, 0.0f, 0.5f * fd + 0.03f), fw, fh, p.fridge);
  house.frontDoor = DoorLeaf(p, {doorX - 0.5f * doorW, 0.1f, 0.5f * d - 0.5f * t}, doorW, doorH, p.darkWood);

  // Where food and cans may lie.
  house.foodPoints = {table + glm::vec3(-0.4f, 0.82f, 0.1f), table + glm::vec3(0.35f, 0.82f, -0.15f),
                      shelf + glm::vec3(-0.4f, 0.95f, 0.0f), shelf + glm::vec3(0.4f, 1.45f, 0.0f),
                      house.fridgePosition + glm::vec3(0.0f, 0.78f, 0.0f), house.fridgePosition + glm::vec3(0.0f, 0.09f, 0.0f)};
  house.canPoints = {{cottage ? -3.0f : 2.5f, 0.2f, 1.8f}, {cottage ? 2.5f : -2.6f, 0.2f, 0.4f}, {-0.5f, 0.2f, -1.5f}};
  s.model = b.Build();
  house.far = outside.Build();
  return house;
}

// --- small things ----------------------------------------------------------------------------

Model BuildFood(FoodKind kind, const Palette& p) {
  ModelBuilder b;
  switch (kind) {
    case FoodKind::Tin:
      b.Use(p.foodTin).Cylinder({0, 0, 0}, {0, 0.11f, 0}, 0.042f, 12);
      b.Use(p.foodLabel).Cylinder({0, 0.02f, 0}, {0, 0.09f, 0}, 0.044f, 12, false);
      break;
    case FoodKind::Bread: {
      b.Use(p.foodBread);
      const std::array<glm::vec3, 8> c = {glm::vec3{-0.12f, 0, -0.06f}, glm::vec3{0.12f, 0, -0.06f},
                                          glm::vec3{0.12f, 0, 0.06f},   glm::vec3{-0.12f, 0, 0.06f},
                                          glm::vec3{-0.10f, 0.09f, -0.045f}, glm::vec3{0.10f, 0.09f, -0.045f},
                                          glm::vec3{0.10f, 0.09f, 0.045f},   glm::vec3{-0.10f, 0.09f, 0.045f}};
      b.Hexahedron(c);
      break;
    }
    case FoodKind::Apple:
      b.Use(p.foodApple).Frustum({0, 0, 0}, {0, 0.04f, 0}, 0.03f, 0.045f, 10);
      b.Frustum({0, 0.04f, 0}, {0, 0.08f, 0}, 0.045f, 0.03f, 10);
      b.Use(p.treeTrunk).Cylinder({0, 0.08f, 0}, {0, 0.1f, 0}, 0.005f, 4);
      break;
    case FoodKind::Water:
      b.Use(p.foodBottle).Cylinder({0, 0, 0}, {0, 0.22f, 0}, 0.04f, 12);
      b.Frustum({0, 0.22f, 0}, {0, 0.28f, 0}, 0.04f, 0.015f, 12);
      b.Use(p.foodLabel).Cylinder({0, 0.28f, 0}, {0, 0.3f, 0}, 0.016f, 8);
      break;
  }
  return b.Build();
}

Model BuildCan(CanKind kind, const Palette& p) {
  ModelBuilder b;
  switch (kind) {
    case CanKind::Petrol:
      // A jerrycan: a flat box with a handle and a spout.
      b.Use(p.canPetrol).Box({0, 0.22f, 0}, {0.16f, 0.44f, 0.34f});
      b.Tube(std::array<glm::vec3, 4>{glm::vec3{0, 0.44f, -0.12f}, glm::vec3{0, 0.5f, -0.1f}, glm::vec3{0, 0.5f, 0.05f},
                                      glm::vec3{0, 0.44f, 0.07f}},
             0.03f);
      b.Use(p.canOil).Cylinder({0, 0.44f, 0.12f}, {0, 0.49f, 0.14f}, 0.025f, 8);
      break;
    case CanKind::Oil:
      b.Use(p.canOil).Box({0, 0.15f, 0}, {0.12f, 0.3f, 0.22f});
      b.Use(p.signBoard).Box({0.061f, 0.15f, 0}, {0.005f, 0.12f, 0.16f});
      b.Use(p.canOil).Cylinder({0, 0.3f, 0.06f}, {0, 0.35f, 0.06f}, 0.025f, 8);
      break;
    case CanKind::Coolant:
      b.Use(p.canCoolant).Box({0, 0.16f, 0}, {0.14f, 0.32f, 0.2f});
      b.Use(p.plate).Box({0.071f, 0.16f, 0}, {0.005f, 0.12f, 0.14f});
      b.Use(p.canCoolant).Cylinder({0, 0.32f, -0.05f}, {0, 0.37f, -0.05f}, 0.028f, 8);
      break;
  }
  return b.Build();
}

StaticShape BuildTree(const Palette& p, float height) {
  StaticShape s;
  ModelBuilder b;
  const float trunk = height * 0.45f;
  b.Use(p.treeTrunk).Frustum({0, 0, 0}, {0, trunk, 0}, 0.22f, 0.14f, 7);
  s.colliders.push_back({{0, 0.5f * trunk, 0}, {0.4f, trunk, 0.4f}});
  b.Use(p.leaves);
  b.Frustum({0, trunk * 0.8f, 0}, {0, height * 0.75f, 0}, height * 0.18f, height * 0.26f, 7);
  b.Frustum({0, height * 0.75f, 0}, {0, height, 0}, height * 0.26f, height * 0.08f, 7);
  s.model = b.Build();
  return s;
}

StaticShape BuildPine(const Palette& p, float height) {
  StaticShape s;
  ModelBuilder b;
  b.Use(p.treeTrunk).Cylinder({0, 0, 0}, {0, height * 0.25f, 0}, 0.15f, 6);
  s.colliders.push_back({{0, height * 0.125f, 0}, {0.3f, height * 0.25f, 0.3f}});
  b.Use(p.pine);
  for (int i = 0; i < 3; ++i) {
    const float y0 = height * (0.18f + 0.25f * static_cast<float>(i));
    b.Frustum({0, y0, 0}, {0, y0 + height * 0.38f, 0}, height * (0.22f - 0.05f * static_cast<float>(i)), 0.02f, 8);
  }
  s.model = b.Build();
  return s;
}

StaticShape BuildRock(const Palette& p, float size) {
  StaticShape s;
  ModelBuilder b;
  const std::array<glm::vec3, 8> c = {glm::vec3{-0.6f, 0, -0.5f} * size,  glm::vec3{0.55f, 0, -0.6f} * size,
                                      glm::vec3{0.6f, 0, 0.5f} * size,    glm::vec3{-0.5f, 0, 0.6f} * size,
                                      glm::vec3{-0.35f, 0.7f, -0.2f} * size, glm::vec3{0.3f, 0.8f, -0.35f} * size,
                                      glm::vec3{0.4f, 0.6f, 0.3f} * size,    glm::vec3{-0.25f, 0.75f, 0.35f} * size};
  b.Use(p.rock).Hexahedron(c);
  s.colliders.push_back({{0, 0.35f * size, 0}, {1.0f * size, 0.7f * size, 1.0f * size}});
  s.model = b.Build();
  return s;
}

StaticShape BuildBarrier(const Palette& p, float width) {
  StaticShape s;
  ModelBuilder b;
  // Striped blocks across the road; the collider runs the whole corridor.
  for (float z = -15.0f; z <= 15.0f; z += 2.5f) {
    b.Use(static_cast<int>(std::round(z / 2.5f)) % 2 == 0 ? p.barrier : p.plate).Box({0, 0.6f, z}, {1.0f, 1.2f, 2.4f});
  }
  b.Use(p.signBoard).Box({0, 2.2f, 0}, {0.2f, 1.2f, 6.0f});
  b.Use(p.darkWood);
  for (float z : {-2.5f, 2.5f}) b.Box({0, 1.4f, z}, {0.15f, 2.8f, 0.15f});
  s.colliders.push_back({{0, 3.0f, 0}, {2.0f, 6.0f, width}});
  s.model = b.Build();
  return s;
}

StaticShape BuildLockSign(const Palette& p) {
  StaticShape s;
  ModelBuilder b;
  b.Use(p.darkWood);
  for (float z : {-0.7f, 0.7f}) b.Box({0, 0.55f, z}, {0.08f, 1.1f, 0.08f});
  b.Use(p.barrier).Box({0, 0.95f, 0}, {0.06f, 0.35f, 1.8f});
  b.Use(p.canOil);
  for (float z : {-0.6f, 0.0f, 0.6f}) b.Box({0.035f, 0.95f, z}, {0.01f, 0.3f, 0.25f}, Turn({35.0f, 0.0f, 0.0f}));
  // A padlock on the bar.
  b.Use(p.chrome).Box({0.06f, 0.95f, 0}, {0.06f, 0.16f, 0.14f});
  b.Torus({0.06f, 1.07f, 0}, {1, 0, 0}, 0.05f, 0.02f, 10);
  s.colliders.push_back({{0, 0.6f, 0}, {0.3f, 1.2f, 1.9f}});
  s.model = b.Build();
  return s;
}

StaticShape BuildShelf(const Palette& p) {
  StaticShape s;
  ModelBuilder b;
  for (float y : {0.05f, 0.8f, 1.55f}) AddBox(s, b, p.shelfMetal, {0, y, 0}, {2.0f, 0.04f, 0.5f}, false);
  for (float x : {-0.98f, 0.98f})
    for (float z : {-0.23f, 0.23f}) b.Use(p.shelfMetal).Box({x, 0.9f, z}, {0.04f, 1.8f, 0.04f});
  s.colliders.push_back({{0, 0.9f, 0}, {2.0f, 1.8f, 0.5f}});
  s.model = b.Build();
  return s;
}

}  // namespace scenes::content
