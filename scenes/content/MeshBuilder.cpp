#include "scenes/content/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace scenes::content {

std::size_t Model::triangleCount() const {
  std::size_t n = 0;
  for (const Piece& p : pieces) n += p.mesh ? p.mesh->triangleCount() : 0;
  return n;
}

// A null material is not plain, so a piece made before the first Use never merges. Each trait
// tested here would be lost in a merge, which carries over nothing of a material but its colour.
bool IsPlain(const engine::Material* m) {
  return m && !m->transparent() && !m->unlit() && !m->doubleSided() && !m->texture() && !m->emission();
}

// Works in two passes: the first marks the pieces that can merge and finds the host, the second
// copies their corners. The model itself is only read.
MergedPieces MergePieces(const Model& model, float coarseCell) {
  MergedPieces out;
  out.merged.assign(model.pieces.size(), false);
  int count = 0;
  for (std::size_t i = 0; i < model.pieces.size(); ++i) {
    const Piece& p = model.pieces[i];
    if (!p.mesh || p.mesh->indices.empty() || !IsPlain(p.material.get())) continue;
    out.merged[i] = true;
    if (out.host < 0) out.host = static_cast<int>(i);
    ++count;
  }
  // With one candidate both the host and its mark are taken back, so the caller sees every piece
  // as still drawing itself; mesh, coarse and material stay null.
  if (count < 2) {
    out.host = -1;
    out.merged.assign(model.pieces.size(), false);
    return out;
  }
  auto mesh = std::make_shared<engine::Mesh>();
  for (std::size_t i = 0; i < model.pieces.size(); ++i) {
    if (!out.merged[i]) continue;
    const engine::Mesh& m = *model.pieces[i].mesh;
    const glm::vec4 colour = model.pieces[i].material->color();
    // A piece's indices count from its own first corner, so they shift by the corners already
    // merged: after a piece of 24 corners, index 5 of the next becomes 29.
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (engine::MeshVertex v : m.vertices) {
      // The loop variable is a copy, so the source mesh keeps its colours. A corner of 0.5 under a
      // material of 0.4 is stored as 0.2.
      v.color *= colour;
      mesh->vertices.push_back(v);
    }
    for (std::uint32_t k : m.indices) mesh->indices.push_back(base + k);
  }
  mesh->RecalculateBounds();
  out.reach = glm::length(mesh->bounds().size);
  // Must come before the move below, which leaves the local pointer null.
  if (coarseCell > 0.0f) out.coarse = CoarsenMesh(*mesh, coarseCell);
  out.mesh = std::move(mesh);
  out.material = std::make_shared<engine::Material>(glm::vec4(1.0f));
  out.material->SetName("Merged");
  return out;
}

// First gives every vertex a cube and sums the cubes' positions, then walks the triangles, making
// coarse corners as they are needed. The two stages can't be joined: a cube's mean is known only
// once all its vertices are in.
std::shared_ptr<engine::Mesh> CoarsenMesh(const engine::Mesh& mesh, float cell) {
  auto out = std::make_shared<engine::Mesh>();
  // Written as a negated test so that a NaN cell lands here too, as zero, negative and infinite
  // ones do.
  if (!(cell > 0.0f) || !std::isfinite(cell)) {
    // Nothing to cluster by: the mesh as it is.
    out->vertices = mesh.vertices;
    out->indices = mesh.indices;
    out->submeshes = mesh.submeshes;
    out->RecalculateBounds();
    return out;
  }
  const std::size_t n = mesh.vertices.size();
  // Corners meant to be one place (two faces' corners, each computed by
  // its own sums) may differ in the last bits; on either side of a cube's
  // wall they would move apart and open a crack. So corners are first
  // welded to places within kWeld of each other, and each place goes to
  // the cube its first corner lies in.
  constexpr float kWeld = 1e-4f;  // m: far below any detail, far above rounding
  struct Grid {
    std::int64_t x, y, z;
    bool operator==(const Grid&) const = default;
  };
  // Multiplies as unsigned, where overflow wraps harmlessly. A collision costs only time, since
  // operator== decides.
  struct GridHash {
    std::size_t operator()(const Grid& g) const {
      return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(g.x) * 0x9e3779b97f4a7c15ull ^
                                        static_cast<std::uint64_t>(g.y) * 0xc2b2ae3d27d4eb4full ^
                                        static_cast<std::uint64_t>(g.z));
    }
  };
  auto gridOf = [](const glm::vec3& p, float size) {
    auto axis = [size](float v) {
      // Floor, not truncation: with a size of 0.1, -0.05 belongs to cell -1, while truncation
      // would put it in cell 0 and make that cell twice as wide. The clamp keeps the cast to an
      // integer defined and leaves room for the steps of one to neighbouring cells.
      const double c = std::isfinite(v) ? std::floor(static_cast<double>(v) / size) : 0.0;
      return static_cast<std::int64_t>(std::clamp(c, -1e15, 1e15));
    };
    return Grid{axis(p.x), axis(p.y), axis(p.z)};
  };
  std::unordered_map<Grid, std::uint32_t, GridHash> places;  // weld cell -> first place in it
  std::vector<glm::vec3> placeAt;
  std::unordered_map<Grid, std::uint32_t, GridHash> cubes;  // cube -> its index
  std::vector<std::uint32_t> cubeOfPlace;
  std::vector<glm::dvec3> cubeSum;
  std::vector<std::uint32_t> cubeCount;
  std::vector<std::uint32_t> cubeOfVertex(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& p = mesh.vertices[i].position;
    const Grid g = gridOf(p, kWeld);
    std::uint32_t place = 0xffffffffu;
    // A weld cell is as wide as the weld distance, so a match may lie in a neighbour: 0.00009 and
    // 0.00011 fall in cells 0 and 1 yet are only 0.00002 apart. Hence the search of all 27 cells,
    // ending at the first match.
    for (std::int64_t dx = -1; dx <= 1 && place == 0xffffffffu; ++dx)
      for (std::int64_t dy = -1; dy <= 1 && place == 0xffffffffu; ++dy)
        for (std::int64_t dz = -1; dz <= 1 && place == 0xffffffffu; ++dz) {
          const auto it = places.find({g.x + dx, g.y + dy, g.z + dz});
          if (it != places.end() && glm::length(placeAt[it->second] - p) <= kWeld) place = it->second;
        }
    if (place == 0xffffffffu) {
      // The new place's index is the size before the push. placeAt and cubeOfPlace must grow
      // together, as cubeSum and cubeCount do, or the indices would no longer fit both.
      place = static_cast<std::uint32_t>(placeAt.size());
      placeAt.push_back(p);
      places.try_emplace(g, place);
      const auto [cube, added] = cubes.try_emplace(gridOf(p, cell), static_cast<std::uint32_t>(cubeSum.size()));
      if (added) {
        cubeSum.emplace_back(0.0);
        cubeCount.push_back(0);
      }
      cubeOfPlace.push_back(cube->second);
    }
    // The cube comes from the place, not from this vertex's own position: with a cell of 0.1,
    // corners at 0.09999 and 0.10001 both go where the first of them went. Every vertex counts in
    // the mean, so a place shared by three corners weighs three times.
    const std::uint32_t cube = cubeOfPlace[place];
    cubeSum[cube] += glm::dvec3(p);
    ++cubeCount[cube];
    cubeOfVertex[i] = cube;
  }
  // The corners of the coarse mesh: by cube, colour and normal, so that
  // every face keeps its own colour and shading.
  struct CornerKey {
    std::uint32_t cube;
    std::uint32_t colour;                 // RGBA, 8 bits each
    std::array<std::int16_t, 3> normal;  // in steps of 1/32767
    bool operator==(const CornerKey&) const = default;
  };
  struct CornerHash {
    std::size_t operator()(const CornerKey& k) const {
      std::uint64_t h = static_cast<std::uint64_t>(k.cube) << 32 | k.colour;
      // The cast to unsigned 16 bits stops a negative component from being sign-extended over the
      // upper bits of the hash.
      for (std::int16_t c : k.normal) h = h * 0x100000001b3ull ^ static_cast<std::uint16_t>(c);
      return std::hash<std::uint64_t>()(h);
    }
  };
  // Rounds to the nearest step, so 0.5 gives 128. This serves only the key: the corner stored
  // keeps the unrounded colour and normal of the first vertex that had the key.
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  auto step = [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
  std::unordered_map<CornerKey, std::uint32_t, CornerHash> corners;
  constexpr std::uint32_t kNone = 0xffffffffu;
  std::vector<std::uint32_t> cornerOfVertex(n, kNone);
  // A vertex's corner, made when a triangle that is kept first needs it, so
  // that the coarse mesh holds no corner that nothing uses.
  auto cornerOf = [&](std::uint32_t i) {
    if (cornerOfVertex[i] != kNone) return cornerOfVertex[i];
    const engine::MeshVertex& v = mesh.vertices[i];
    const CornerKey key{cubeOfVertex[i],
                        byte(v.color.r) | byte(v.color.g) << 8 | byte(v.color.b) << 16 | byte(v.color.a) << 24,
                        {step(v.normal.x), step(v.normal.y), step(v.normal.z)}};
    // The size before the push is the index the new corner will get; when the key exists already,
    // the stored index is returned instead.
    const auto [it, added] = corners.try_emplace(key, static_cast<std::uint32_t>(out->vertices.size()));
    if (added) {
      engine::MeshVertex c = v;
      c.position = glm::vec3(cubeSum[key.cube] / static_cast<double>(cubeCount[key.cube]));
      out->vertices.push_back(c);
    }
    return cornerOfVertex[i] = it->second;
  };
  // The triangles that keep three corners apart, part by part.
  auto addPart = [&](std::uint32_t first, std::uint32_t count) {
    const auto start = static_cast<std::uint32_t>(out->indices.size());
    const auto total = static_cast<std::uint32_t>(mesh.indices.size());
    // Cuts the part to the indices there are, without ever adding an unchecked count to first: of
    // 36 indices, a part from 30 with 12 ends at 36. A start past the end gives an empty range.
    const std::uint32_t end = first + std::min(count, total - std::min(first, total));
    for (std::uint32_t t = first; t + 2 < end; t += 3) {
      const std::uint32_t v0 = mesh.indices[t], v1 = mesh.indices[t + 1], v2 = mesh.indices[t + 2];
      // Has to precede the cube lookups, which would read out of bounds for such an index.
      if (v0 >= n || v1 >= n || v2 >= n) continue;
      // Compares cubes, not corners: two corners of one cube can differ in colour or normal but
      // share a position, so the triangle would have no area.
      if (cubeOfVertex[v0] == cubeOfVertex[v1] || cubeOfVertex[v1] == cubeOfVertex[v2] ||
          cubeOfVertex[v0] == cubeOfVertex[v2])
        continue;
      out->indices.insert(out->indices.end(), {cornerOf(v0), cornerOf(v1), cornerOf(v2)});
    }
    return engine::SubMesh{start, static_cast<std::uint32_t>(out->indices.size()) - start};
  };
  if (mesh.submeshes.empty()) {
    addPart(0, static_cast<std::uint32_t>(mesh.indices.size()));
  } else {
    // A part that lost all its triangles is still added, with a count of 0, so part numbers match
    // those of the source mesh.
    for (const engine::SubMesh& sm : mesh.submeshes) out->submeshes.push_back(addPart(sm.firstIndex, sm.indexCount));
  }
  out->RecalculateBounds();
  return out;
}

glm::quat Turn(const glm::vec3& degrees) { return engine::QuatFromEuler(degrees); }

// Finds the material by pointer, so going back to an earlier one continues its part. The choice is
// held as an index because parts_ may move its elements when it grows.
ModelBuilder& ModelBuilder::Use(const std::shared_ptr<engine::Material>& material) {
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].material == material) {
      current_ = static_cast<int>(i);
      return *this;
    }
  parts_.push_back({material, {}, {}});
  current_ = static_cast<int>(parts_.size()) - 1;
  return *this;
}

// A shape added before any Use goes to a part with a null material. The reference holds only until
// parts_ next grows or is cleared.
ModelBuilder::Part& ModelBuilder::Current() {
  if (current_ < 0) Use(nullptr);
  return parts_[static_cast<std::size_t>(current_)];
}

// Corners must go round the face in order, in either direction, and the face must be convex,
// because it is cut as a fan from its first corner.
void ModelBuilder::Emit(std::span<const glm::vec3> c, glm::vec3 outward) {
  if (c.size() < 3) return;
  // The face's own normal from its fan; the corners are turned round when it
  // points the other way from the outside.
  glm::vec3 n(0.0f);
  // The sum's length is twice the area: a unit square gives 2. Summing the whole fan still finds a
  // normal when some of its triangles are empty, as at a cone's tip.
  for (std::size_t i = 1; i + 1 < c.size(); ++i) n += glm::cross(c[i] - c[0], c[i + 1] - c[0]);
  const float len = glm::length(n);
  if (len < 1e-9f) return;  // a face of no area
  n /= len;
  const bool flip = glm::dot(n, outward) < 0.0f;
  if (flip) n = -n;
  Part& p = Current();
  const auto base = static_cast<std::uint32_t>(p.vertices.size());
  // White leaves the colour to the material, and makes the product in MergePieces the material's
  // own colour.
  for (const glm::vec3& v : c) p.vertices.push_back({v, n, glm::vec4(1.0f), glm::vec2(0.0f)});
  const auto count = static_cast<std::uint32_t>(c.size());
  for (std::uint32_t i = 1; i + 1 < count; ++i) {
    // Swapping the last two indices reverses the winding to agree with the negated normal: a quad
    // from base 8 gives 8,10,9 and 8,11,10 instead of 8,9,10 and 8,10,11.
    if (flip) {
      p.indices.insert(p.indices.end(), {base, base + i + 1, base + i});
    } else {
      p.indices.insert(p.indices.end(), {base, base + i, base + i + 1});
    }
  }
}

void ModelBuilder::Face(std::span<const glm::vec3> corners, const glm::vec3& outward) {
  std::vector<glm::vec3> w;
  w.reserve(corners.size());
  for (const glm::vec3& v : corners) w.push_back(glm::vec3(frame_ * glm::vec4(v, 1.0f)));
  // Without the frame's translation, as this is a direction. Emit uses only its sign against the
  // face's normal, so its length is free.
  const glm::vec3 out = glm::mat3(frame_) * outward;
  Emit(w, out);
}

// The mean is taken after the frame is applied, so a mirroring frame still gives faces that point
// outward. Corners count once for each face they are in, which shifts the mean but keeps it inside
// a convex solid.
void ModelBuilder::Solid(const std::vector<std::vector<glm::vec3>>& faces) {
  glm::vec3 mid(0.0f);
  int count = 0;
  std::vector<std::vector<glm::vec3>> world(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    for (const glm::vec3& v : faces[f]) {
      world[f].push_back(glm::vec3(frame_ * glm::vec4(v, 1.0f)));
      mid += world[f].back();
      ++count;
    }
  }
  if (count == 0) return;
  mid /= static_cast<float>(count);
  for (const auto& face : world) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& v : face) centre += v;
    centre /= static_cast<float>(std::max<std::size_t>(face.size(), 1));
    Emit(face, centre - mid);
  }
}

void ModelBuilder::Hexahedron(std::span<const glm::vec3, 8> c) {
  Solid({{c[0], c[1], c[2], c[3]},
         {c[4], c[5], c[6], c[7]},
         {c[0], c[1], c[5], c[4]},
         {c[1], c[2], c[6], c[5]},
         {c[2], c[3], c[7], c[6]},
         {c[3], c[0], c[4], c[7]}});
}

void ModelBuilder::Box(const glm::vec3& center, const glm::vec3& size, const glm::quat& turn) {
  const glm::vec3 h = size * 0.5f;
  auto at = [&](float x, float y, float z) { return center + turn * glm::vec3(x * h.x, y * h.y, z * h.z); };
  // Each four go round their face, as Hexahedron expects; swapping two neighbours would give
  // crossed faces.
  const std::array<glm::vec3, 8> c = {at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1), at(-1, -1, 1),
                                      at(-1, 1, -1),  at(1, 1, -1),  at(1, 1, 1),  at(-1, 1, 1)};
  Hexahedron(c);
}

namespace {

// Sides and caps of a prism over an outline; `lift` takes an outline point and
// the extrusion coordinate to 3D.
template <class Lift>
std::vector<std::vector<glm::vec3>> Prism(std::span<const glm::vec2> outline, float a0, float a1, Lift lift) {
  std::vector<std::vector<glm::vec3>> faces;
  std::vector<glm::vec3> cap0, cap1;
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    cap0.push_back(lift(outline[i], a0));
    cap1.push_back(lift(outline[i], a1));
    const glm::vec2& p = outline[i];
    // The remainder joins the last point to the first, so an outline of 4 points gives 4 sides,
    // and 6 faces with the caps.
    const glm::vec2& q = outline[(i + 1) % n];
    faces.push_back({lift(p, a0), lift(q, a0), lift(q, a1), lift(p, a1)});
  }
  faces.push_back(std::move(cap0));
  faces.push_back(std::move(cap1));
  return faces;
}

// Two unit vectors square to the axis and to each other.
void Basis(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
  // The axis must have unit length. Near the y axis a cross product with y would shrink towards
  // zero and could not be normalised, so x serves instead: for (0,1,0), u is (0,0,-1) and v is
  // (-1,0,0).
  const glm::vec3 ref = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(axis, ref));
  v = glm::cross(axis, u);
}

}  // namespace

void ModelBuilder::ProfileX(std::span<const glm::vec2> zy, float x0, float x1) {
  // The outline's first coordinate is z and its second y: point (2, 0.5) at x = -1 lands at (-1,
  // 0.5, 2).
  Solid(Prism(zy, x0, x1, [](const glm::vec2& p, float x) { return glm::vec3(x, p.y, p.x); }));
}

void ModelBuilder::ProfileZ(std::span<const glm::vec2> xy, float z0, float z1) {
  Solid(Prism(xy, z0, z1, [](const glm::vec2& p, float z) { return glm::vec3(p.x, p.y, z); }));
}

void ModelBuilder::ProfileY(std::span<const glm::vec2> xz, float y0, float y1) {
  Solid(Prism(xz, y0, y1, [](const glm::vec2& p, float y) { return glm::vec3(p.x, y, p.y); }));
}

// With rb at 0 the far cap has no area and Emit drops it, while each side keeps one real triangle.
void ModelBuilder::Frustum(const glm::vec3& a, const glm::vec3& b, float ra, float rb, int segments) {
  const glm::vec3 d = b - a;
  const float len = glm::length(d);
  if (len < 1e-6f) return;
  glm::vec3 u, v;
  Basis(d / len, u, v);
  segments = std::max(segments, 3);
  std::vector<std::vector<glm::vec3>> faces;
  std::vector<glm::vec3> capA, capB;
  auto ring = [&](const glm::vec3& c, float r, int k) {
    const float t = 2.0f * engine::kPi * static_cast<float>(k) / static_cast<float>(segments);
    return c + (u * std::cos(t) + v * std::sin(t)) * r;
  };
  for (int k = 0; k < segments; ++k) {
    faces.push_back({ring(a, ra, k), ring(a, ra, k + 1), ring(b, rb, k + 1), ring(b, rb, k)});
    capA.push_back(ring(a, ra, k));
    capB.push_back(ring(b, rb, k));
  }
  faces.push_back(std::move(capA));
  faces.push_back(std::move(capB));
  Solid(faces);
}

void ModelBuilder::Cylinder(const glm::vec3& a, const glm::vec3& b, float radius, int segments, bool caps) {
  if (caps) {
    Frustum(a, b, radius, radius, segments);
    return;
  }
  const glm::vec3 d = b - a;
  const float len = glm::length(d);
  if (len < 1e-6f) return;
  glm::vec3 u, v;
  Basis(d / len, u, v);
  segments = std::max(segments, 3);
  std::vector<std::vector<glm::vec3>> faces;
  for (int k = 0; k < segments; ++k) {
    const float t0 = 2.0f * engine::kPi * static_cast<float>(k) / static_cast<float>(segments);
    const float t1 = 2.0f * engine::kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
    const glm::vec3 r0 = (u * std::cos(t0) + v * std::sin(t0)) * radius;
    const glm::vec3 r1 = (u * std::cos(t1) + v * std::sin(t1)) * radius;
    faces.push_back({a + r0, a + r1, b + r1, b + r0});
  }
  Solid(faces);  // open tube: the mean lies on the axis, so the sides face out
}

void ModelBuilder::Torus(const glm::vec3& center, const glm::vec3& axis, float radius, float thickness,
                         int segments) {
  glm::vec3 u, v;
  const glm::vec3 ax = glm::normalize(axis);
  Basis(ax, u, v);
  segments = std::max(segments, 3);
  const float h = thickness * 0.5f;
  // Each step is a solid of its own: the mean of a whole ring lies in its hole, and the inner
  // faces would be turned the wrong way. A radius of 0.3 and thickness of 0.04 span 0.28 to 0.32.
  for (int k = 0; k < segments; ++k) {
    const float t0 = 2.0f * engine::kPi * static_cast<float>(k) / static_cast<float>(segments);
    const float t1 = 2.0f * engine::kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
    const glm::vec3 d0 = u * std::cos(t0) + v * std::sin(t0);
    const glm::vec3 d1 = u * std::cos(t1) + v * std::sin(t1);
    const std::array<glm::vec3, 8> c = {
        center + d0 * (radius - h) - ax * h, center + d1 * (radius - h) - ax * h,
        center + d1 * (radius + h) - ax * h, center + d0 * (radius + h) - ax * h,
        center + d0 * (radius - h) + ax * h, center + d1 * (radius - h) + ax * h,
        center + d1 * (radius + h) + ax * h, center + d0 * (radius + h) + ax * h,
    };
    Hexahedron(c);
  }
}

void ModelBuilder::Tube(std::span<const glm::vec3> points, float thickness) {
  const float h = thickness * 0.5f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 a = points[i], b = points[i + 1];
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    // A repeated point has no direction to build on; it is skipped and the tube goes on from the
    // next pair.
    if (len < 1e-6f) continue;
    glm::vec3 u, v;
    Basis(d / len, u, v);
    // Each length overlaps the joint by half a section, so bends close up.
    const glm::vec3 ea = a - d / len * h, eb = b + d / len * h;
    const std::array<glm::vec3, 8> c = {ea - u * h - v * h, ea + u * h - v * h, ea + u * h + v * h, ea - u * h + v * h,
                                        eb - u * h - v * h, eb + u * h - v * h, eb + u * h + v * h, eb - u * h + v * h};
    Hexahedron(c);
  }
}

Model ModelBuilder::Build() {
  Model m;
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (Part& p : parts_) {
    // A material chosen by Use but given no faces yields no piece.
    if (p.indices.empty()) continue;
    auto mesh = std::make_shared<engine::Mesh>();
    for (const engine::MeshVertex& v : p.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    mesh->vertices = std::move(p.vertices);
    mesh->indices = std::move(p.indices);
    mesh->RecalculateBounds();
    m.pieces.push_back({std::move(mesh), p.material});
  }
  // Without pieces lo and hi still hold their inverted starting values, so the bounds keep their
  // default.
  if (!m.pieces.empty()) m.bounds = engine::Bounds::FromMinMax(lo, hi);
  parts_.clear();
  // Has to go with the clear: an old index would point into an empty list at the next shape.
  current_ = -1;
  return m;
}

}  // namespace scenes::content
