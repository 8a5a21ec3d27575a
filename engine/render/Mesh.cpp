/*
 * Builds triangle meshes in memory, answers box queries and copies mesh data to OpenGL when it is
 * drawn. Callers edit the public arrays and mark what changed; Bind turns the marks into uploads,
 * clears them and leaves the vertex array bound for the draw call. GPU names belong to one context
 * generation, so Bind makes new ones when theirs is no longer live. The shape builders fill the
 * arrays, compute the bounds last and make no GL calls.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/Maths.h"
#include "engine/render/internal/Gl.h"

namespace engine {

// The vertex array records the attribute pointers and the element buffer, so later draws only have
// to bind vao. Attributes 0 to 3 are position, normal, colour and uv, and shaders must use the
// same numbers. The array is left bound, which Bind relies on.
void gl::MakeMeshVertexArray(GLuint& vao, GLuint& vbo, GLuint& ebo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  // glVertexAttribPointer captures whichever buffer is bound to GL_ARRAY_BUFFER when it is called,
  // so vbo has to be bound before the pointers are set.
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

// --- bounds ------------------------------------------------------------------

Bounds Bounds::Transformed(const glm::mat4& m) const {
  const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
  const glm::vec3 e = size * 0.5f;
  glm::vec3 r(0.0f);
  // Absolute matrix entries give the furthest reach of the turned half size along each axis. A
  // cube of size 2 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x and z, so the new
  // box is about 2.83 x 2 x 2.83.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) r[row] += std::abs(m[col][row]) * e[col];
  return {c, r * 2.0f};
}

bool Bounds::Contains(const glm::vec3& p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

float Bounds::DistanceTo(const glm::vec3& p) const {
  // Outside the box on an axis one of the two differences is positive; between the faces neither
  // is, and the zero takes over. A box from 0 to 2 on each axis and p = (5, 1, 6) give (3, 0, 4),
  // a distance of 5.
  const glm::vec3 d = glm::max(glm::max(min() - p, p - max()), glm::vec3(0.0f));
  return glm::length(d);
}

// Cuts the ray against the pair of faces on each axis and keeps the overlap of the three
// intervals; an empty overlap is a miss. distance is written only on a hit.
bool Bounds::IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance) const {
  const glm::vec3 lo = min(), hi = max();
  // Starting at 0 drops whatever lies behind the origin: a box wholly behind makes tFar negative,
  // and an origin inside the box leaves tNear at 0.
  float tNear = 0.0f, tFar = std::numeric_limits<float>::infinity();
  for (int a = 0; a < 3; ++a) {
    if (std::abs(direction[a]) < 1e-12f) {
      // A ray parallel to these faces either stays between them or misses, and must not reach the
      // division below.
      if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
      continue;
    }
    float t0 = (lo[a] - origin[a]) / direction[a];
    float t1 = (hi[a] - origin[a]) / direction[a];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  // t counts in lengths of direction. From x = 0 along (2, 0, 0) to a box that starts at x = 4, t
  // is 2 and the distance is 4.
  distance = tNear * glm::length(direction);
  return true;
}

// --- mesh ----------------------------------------------------------------------

Mesh::Mesh(const Mesh& o)
    : vertices(o.vertices),
      indices(o.indices),
      submeshes(o.submeshes),
      dynamic_(o.dynamic_),
      bounds_(o.bounds_),
      hasBounds_(o.hasBounds_) {}

Mesh::~Mesh() {
  // Names from a context that is gone must not be deleted: the same numbers may now belong to
  // objects of a newer context.
  if (!gl::Live(generation_)) return;
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
}

void Mesh::MarkChanged() { allChanged_ = true; }

void Mesh::MarkVerticesChanged(std::size_t first, std::size_t count) {
  if (count == 0) return;
  // Equal ends mean nothing is marked yet; otherwise the one range grows to cover both. Marking
  // [0, 10) and then [100, 105) uploads [0, 105), untouched vertices included.
  if (vBegin_ == vEnd_) {
    vBegin_ = first;
    vEnd_ = first + count;
  } else {
    vBegin_ = std::min(vBegin_, first);
    vEnd_ = std::max(vEnd_, first + count);
  }
}

void Mesh::MarkIndicesChanged(std::size_t first, std::size_t count) {
  if (count == 0) return;
  if (iBegin_ == iEnd_) {
    iBegin_ = first;
    iEnd_ = first + count;
  } else {
    iBegin_ = std::min(iBegin_, first);
    iEnd_ = std::max(iEnd_, first + count);
  }
}

void Mesh::RecalculateNormals() {
  for (auto& v : vertices) v.normal = glm::vec3(0.0f);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Triangles that point past the vertex array add nothing, and the loop bound drops an
    // incomplete one at the end.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Clockwise from the front: (b - a) x (c - a) points out of the front.
    const glm::vec3 n =
        glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
    // n is left unnormalised: its length is twice the triangle's area, so large triangles pull a
    // shared normal further than slivers do.
    vertices[a].normal += n;
    vertices[b].normal += n;
    vertices[c].normal += n;
  }
  for (auto& v : vertices) {
    const float len = glm::length(v.normal);
    // A vertex in no triangle, or one whose triangles cancel out, has no direction to normalise
    // and points up.
    v.normal = len > 1e-12f ? v.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  allChanged_ = true;
}

// Editing or marking vertices does not refresh the box; call this after moving them, or users of
// the bounds keep working with the old one.
void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    // An empty mesh gets a zero-sized box at the origin and still counts as having bounds.
    bounds_ = {};
  } else {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& v : vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  hasBounds_ = true;
}

void Mesh::SetBounds(const Bounds& b) {
  bounds_ = b;
  hasBounds_ = true;
}

// Returning false early leaves the dirty marks alone, so edits made before there is a context are
// uploaded by the first call that succeeds.
bool Mesh::Bind() const {
  if (gl::Generation() == 0 || vertices.empty() || indices.empty()) return false;
  if (!gl::Live(generation_)) {
    // On first use, or after the context was replaced, any old names mean nothing here, so they
    // are dropped without deletion and both arrays are sent afresh.
    vao_ = vbo_ = ebo_ = 0;
    gl::MakeMeshVertexArray(vao_, vbo_, ebo_);
    generation_ = gl::Generation();
    gpuVertices_ = gpuIndices_ = 0;
    allChanged_ = true;
  } else {
    glBindVertexArray(vao_);
  }
  const GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  auto noteColors = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && !hasColors_; ++i) hasColors_ = vertices[i].color != glm::vec4(1.0f);
  };
  // glBufferSubData cannot resize a buffer, so a changed count sends the whole array even when
  // only a range was marked.
  if (allChanged_ || vertices.size() != gpuVertices_) {
    hasColors_ = false;
    noteColors(0, vertices.size());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 usage);
    gpuVertices_ = vertices.size();
  } else if (vBegin_ < vEnd_ && vBegin_ < vertices.size()) {
    const std::size_t end = std::min(vEnd_, vertices.size());
    // A partial upload can only turn the flag on: vertices outside the range may still be
    // coloured, so it is cleared only when the whole array is looked at again.
    noteColors(vBegin_, end);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vBegin_ * sizeof(MeshVertex)),
                    static_cast<GLsizeiptr>((end - vBegin_) * sizeof(MeshVertex)), vertices.data() + vBegin_);
  }
  if (allChanged_ || indices.size() != gpuIndices_) {
    // The element buffer is part of the vertex array's state: bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
    gpuIndices_ = indices.size();
  } else if (iBegin_ < iEnd_ && iBegin_ < indices.size()) {
    const std::size_t end = std::min(iEnd_, indices.size());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(iBegin_ * sizeof(std::uint32_t)),
                    static_cast<GLsizeiptr>((end - iBegin_) * sizeof(std::uint32_t)), indices.data() + iBegin_);
  }
  // Cleared only after both uploads, because the vertex and the index branch each test
  // allChanged_.
  allChanged_ = false;
  vBegin_ = vEnd_ = iBegin_ = iEnd_ = 0;
  return true;
}

// --- building ------------------------------------------------------------------

namespace {

// One flat face seen from outside along -n, "up" being u: corners go
// top-left, top-right, bottom-right, bottom-left, which is clockwise.
void AddFace(Mesh& m, const glm::vec3& c, const glm::vec3& n, const glm::vec3& u, float halfRight, float halfUp) {
  // For Quad, u = (0, 1, 0) and n = (0, 0, -1) give (0, 1, 0) x (0, 0, 1) = (1, 0, 0), so right is
  // +x.
  const glm::vec3 r = glm::cross(u, -n);  // the viewer's right in a left-handed world
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const glm::vec3 corners[4] = {c - r * halfRight + u * halfUp, c + r * halfRight + u * halfUp,
                                c + r * halfRight - u * halfUp, c - r * halfRight - u * halfUp};
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) m.vertices.push_back({corners[i], n, glm::vec4(1.0f), uvs[i]});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Cells of a grid of (cellsX + 1) * (cellsZ + 1) vertices laid out row by
// row along x; seen from above x is right and z is up.
void AddGridIndices(Mesh& m, int cellsX, int cellsZ) {
  const auto row = static_cast<std::uint32_t>(cellsX + 1);
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) {
      // With cellsX = 2 a row has 3 vertices, so the cell i = 1, j = 0 has bl 1, br 2, tl 4 and tr
      // 5, and yields the triangles 4 5 2 and 4 2 1.
      const std::uint32_t bl = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t br = bl + 1, tl = bl + row, tr = tl + 1;
      for (std::uint32_t k : {tl, tr, br, tl, br, bl}) m.indices.push_back(k);
    }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
  auto m = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  // Faces share no vertices, because a corner needs a different normal on each face: 6 x 4
  // vertices and 6 x 6 indices.
  m->vertices.reserve(24);
  m->indices.reserve(36);
  AddFace(*m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
  AddFace(*m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
  AddFace(*m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
  AddFace(*m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
  AddFace(*m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
  AddFace(*m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const float hy = height * 0.5f;
  auto ring = [&](int k) { return 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments); };
  // Side: seen from outside, the angle grows to the right.
  for (int k = 0; k <= segments; ++k) {
    // k runs up to segments inclusive: the last pair lies on top of the first but has u = 1
    // instead of 0, so the texture does not run backwards across the final segment.
    const float a = ring(k), c = std::cos(a), s = std::sin(a);
    const float u = static_cast<float>(k) / static_cast<float>(segments);
    m->vertices.push_back({{radius * c, hy, radius * s}, {c, 0, s}, glm::vec4(1.0f), {u, 0}});
    m->vertices.push_back({{radius * c, -hy, radius * s}, {c, 0, s}, glm::vec4(1.0f), {u, 1}});
  }
  for (int k = 0; k < segments; ++k) {
    // Vertices come in pairs, top then bottom, so segment k uses 2k to 2k + 3; segment 1 has t0 =
    // 2, b0 = 3, t1 = 4 and b1 = 5.
    const auto t0 = static_cast<std::uint32_t>(2 * k), b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
    for (std::uint32_t i : {t0, t1, b1, t0, b1, b0}) m->indices.push_back(i);
  }
  // Caps: fans round a centre vertex.
  for (int cap = 0; cap < 2; ++cap) {
    const bool top = cap == 0;
    const float y = top ? hy : -hy;
    const glm::vec3 n(0, top ? 1.0f : -1.0f, 0);
    const auto centre = static_cast<std::uint32_t>(m->vertices.size());
    // The caps have rim vertices of their own, since their normals point along y while those of
    // the side point outwards.
    m->vertices.push_back({{0, y, 0}, n, glm::vec4(1.0f), {0.5f, 0.5f}});
    for (int k = 0; k <= segments; ++k) {
      const float a = ring(k), c = std::cos(a), s = std::sin(a);
      m->vertices.push_back({{radius * c, y, radius * s}, n, glm::vec4(1.0f), {0.5f + 0.5f * c, 0.5f - 0.5f * s}});
    }
    for (int k = 0; k < segments; ++k) {
      const std::uint32_t p0 = centre + 1 + static_cast<std::uint32_t>(k), p1 = p0 + 1;
      // From above the angle grows anticlockwise, from below clockwise.
      if (top) {
        for (std::uint32_t i : {centre, p1, p0}) m->indices.push_back(i);
      } else {
        for (std::uint32_t i : {centre, p0, p1}) m->indices.push_back(i);
      }
    }
  }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(const glm::vec2& size, int cellsX, int cellsZ) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  auto m = std::make_shared<Mesh>();
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cellsX);
      const float v = static_cast<float>(j) / static_cast<float>(cellsZ);
      // v is flipped so that v = 0 lies at the largest z, just as AddFace puts it on the up side.
      m->vertices.push_back({{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, glm::vec4(1.0f), {u, 1.0f - v}});
    }
  AddGridIndices(*m, cellsX, cellsZ);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad(const glm::vec2& size) {
  auto m = std::make_shared<Mesh>();
  AddFace(*m, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, size.x * 0.5f, size.y * 0.5f);
  m->RecalculateBounds();
  return m;
}

// Calls height five times per vertex. Vertices on the edge ask one cell beyond the grid for their
// normals, so height must give usable values there too. Without a function the ground is flat at
// 0.
std::shared_ptr<Mesh> Mesh::TerrainGrid(int cellsX, int cellsZ, float cellSize,
                                        const std::function<float(float, float)>& height, int step) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  auto m = std::make_shared<Mesh>();
  auto h = [&](float x, float z) { return height ? height(x, z) : 0.0f; };
  const float x0 = -0.5f * cellSize * static_cast<float>(cellsX);
  const float z0 = -0.5f * cellSize * static_cast<float>(cellsZ);
  // The vertex at grid point (u, v) in cells: the same arithmetic for the
  // full and the coarse grid, so that their shared edges match bit for bit.
  auto vertex = [&](float u, float v) {
    const float x = x0 + cellSize * u, z = z0 + cellSize * v;
    // Normals from the height function itself, one cell either side, so
    // that neighbouring tiles meet without a crease.
    const float dx = h(x + cellSize, z) - h(x - cellSize, z);
    const float dz = h(x, z + cellSize) - h(x, z - cellSize);
    // With cellSize 2 and ground that rises 1 per unit of x, dx is 4 and (-4, 4, 0) normalises to
    // about (-0.707, 0.707, 0).
    const glm::vec3 n = glm::normalize(glm::vec3(-dx, 2.0f * cellSize, -dz));
    const glm::vec2 uv(u / static_cast<float>(cellsX), 1.0f - v / static_cast<float>(cellsZ));
    return MeshVertex{{x, h(x, z), z}, n, glm::vec4(1.0f), uv};
  };
  if (step <= 1) {
    m->vertices.reserve(static_cast<std::size_t>(cellsX + 1) * static_cast<std::size_t>(cellsZ + 1));
    for (int j = 0; j <= cellsZ; ++j)
      for (int i = 0; i <= cellsX; ++i) m->vertices.push_back(vertex(static_cast<float>(i), static_cast<float>(j)));
    AddGridIndices(*m, cellsX, cellsZ);
  } else {
    std::vector<glm::vec2> corners;
    CoarseGridTriangles(cellsX, cellsZ, step, corners);
    // One vertex per point used, found by its place on the half-cell lattice.
    const int row = 2 * cellsX + 1;
    std::vector<std::int32_t> index(static_cast<std::size_t>(row) * static_cast<std::size_t>(2 * cellsZ + 1), -1);
    m->indices.reserve(corners.size());
    for (const glm::vec2& c : corners) {
      // Doubling makes fan centres whole numbers too: with cellsX = 4, row is 9 and the centre
      // (1.5, 0.5) lands at 1 x 9 + 3 = 12. An entry of -1 means the point has no vertex yet;
      // later corners at the same point reuse the first one's.
      const auto at = static_cast<std::size_t>(std::lround(c.y * 2.0f) * row + std::lround(c.x * 2.0f));
      if (index[at] < 0) {
        index[at] = static_cast<std::int32_t>(m->vertices.size());
        m->vertices.push_back(vertex(c.x, c.y));
      }
      m->indices.push_back(static_cast<std::uint32_t>(index[at]));
    }
  }
  m->RecalculateBounds();
  return m;
}

// Gives each coarse cell one of three forms: two triangles inside the grid, full-grid cells where
// those cost no more, or a fan on the other edge cells. Counts and step below 1 are raised to 1.
void CoarseGridTriangles(int cellsX, int cellsZ, int step, std::vector<glm::vec2>& corners) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  step = std::max(step, 1);
  auto p = [](int u, int v) { return glm::vec2(static_cast<float>(u), static_cast<float>(v)); };
  std::vector<glm::vec2> way;  // round one edge cell
  // Seen from +y with x to the right and z up, corners go clockwise.
  for (int c = 0; c < cellsZ; c += step) {
    // With cellsZ = 10 and step = 4 the rows run 0 to 4, 4 to 8 and 8 to 10.
    const int d = std::min(c + step, cellsZ);
    for (int a = 0; a < cellsX; a += step) {
      const int b = std::min(a + step, cellsX);
      const bool top = d == cellsZ, right = b == cellsX, bottom = c == 0, left = a == 0;
      const int w = b - a, h = d - c;
      if (!(top || right || bottom || left)) {
        // Two triangles, split as the full grid splits its cells.
        for (glm::vec2 q : {p(a, d), p(b, d), p(b, c), p(a, d), p(b, c), p(a, c)}) corners.push_back(q);
        continue;
      }
      // A cell whose every side keeps all its points anyway (a grid one
      // cell deep) is as cheap in full when it is thin.
      const bool allSidesFull = (top || w == 1) && (bottom || w == 1) && (left || h == 1) && (right || h == 1);
      // Full cells take 2wh triangles and a fan through all the points takes 2(w + h). A 1 x 4
      // cell costs 8 against 10, but a 4 x 4 one would cost 32 against 16.
      if (allSidesFull && w * h <= w + h) {
        for (int v = c; v < d; ++v)
          for (int u = a; u < b; ++u)
            for (glm::vec2 q : {p(u, v + 1), p(u + 1, v + 1), p(u + 1, v), p(u, v + 1), p(u + 1, v), p(u, v)})
              corners.push_back(q);
        continue;
      }
      // Round the cell clockwise from its top-left corner, through every
      // full-grid point of the sides that lie on the grid's edge, then a fan
      // from the centre over each piece of the way round.
      way.clear();
      // Each side adds its points up to and including its end corner, so no corner appears twice;
      // the left side stops short of d because this first point is already there. A 4 x 4 cell in
      // the grid's bottom-left corner gets 1 + 1 + 1 + 4 + 3 = 10 points, hence 10 triangles.
      way.push_back(p(a, d));
      if (top) {
        for (int u = a + 1; u <= b; ++u) way.push_back(p(u, d));
      } else {
        way.push_back(p(b, d));
      }
      if (right) {
        for (int v = d - 1; v >= c; --v) way.push_back(p(b, v));
      } else {
        way.push_back(p(b, c));
      }
      if (bottom) {
        for (int u = b - 1; u >= a; --u) way.push_back(p(u, c));
      } else {
        way.push_back(p(a, c));
      }
      if (left) {
        for (int v = c + 1; v < d; ++v) way.push_back(p(a, v));
      }
      const glm::vec2 centre(0.5f * static_cast<float>(a + b), 0.5f * static_cast<float>(c + d));
      for (std::size_t k = 0; k < way.size(); ++k) {
        corners.push_back(centre);
        corners.push_back(way[k]);
        // The remainder joins the last point to the first and closes the fan.
        corners.push_back(way[(k + 1) % way.size()]);
      }
    }
  }
}

}  // namespace engine
