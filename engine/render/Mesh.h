#pragma once
// Triangle meshes built in code, static or changed every frame.
//
// Front faces wind clockwise seen from the front, as suits a left-handed
// world (x right, y up, z forward). Edit `vertices` and `indices` freely,
// then say what changed: the next draw uploads only that. A mesh whose
// arrays changed size is uploaded whole. Without a window a mesh is only
// data, so game logic and tests can build and read meshes anywhere.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};  // multiplies the material's colour
  glm::vec2 uv{0.0f};
};

// An axis-aligned box.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  glm::vec3 min() const { return center - size * 0.5f; }
  glm::vec3 max() const { return center + size * 0.5f; }
  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
  // The box around this one after a transform.
  Bounds Transformed(const glm::mat4& m) const;
  bool Contains(const glm::vec3& p) const;
  // Distance from a point to the nearest point of the box (0 inside it).
  float DistanceTo(const glm::vec3& p) const;
  // Distance along a ray to where it enters the box (0 when it starts
  // inside); false when it misses. direction need not be unit length.
  bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance) const;
};

// The triangles of a coarse version of a grid of cellsX x cellsZ cells, for
// a mesh's far stand-in: inside, one cell in `step` each way; along the
// grid's four edges, every point of the full grid, so that a coarse grid
// and a full one side by side share their edge vertices and meet without a
// crack whichever of them is drawn. A coarse cell on an edge is a fan round
// its centre; the last row or column of coarse cells is narrower when step
// does not divide the count. Appends three corners per triangle, in cell
// units (x from 0 to cellsX, z from 0 to cellsZ; centres fall on half
// cells), wound clockwise seen from +y, as a full grid's cells are.
void CoarseGridTriangles(int cellsX, int cellsZ, int step, std::vector<glm::vec2>& corners);

// A range of indices drawn with one material of the renderer.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh& o);
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  // Empty: the whole index list is one part, drawn with the first material.
  std::vector<SubMesh> submeshes;

  // A dynamic mesh is expected to change often (skid marks); the GPU is told so.
  bool dynamic() const { return dynamic_; }
  void SetDynamic(bool d) { dynamic_ = d; }

  void MarkChanged();
  void MarkVerticesChanged(std::size_t first, std::size_t count);
  void MarkIndicesChanged(std::size_t first, std::size_t count);

  // Normals from the triangles, weighted by area (smooth where vertices are shared).
  void RecalculateNormals();
  void RecalculateBounds();
  void SetBounds(const Bounds& b);
  const Bounds& bounds() const { return bounds_; }
  // False until bounds were computed or set: such a mesh is never culled.
  bool hasBounds() const { return hasBounds_; }
  std::size_t triangleCount() const { return indices.size() / 3; }
  // Whether any vertex colour is other than white, as of the last upload.
  // Plain meshes are drawn by a cheaper shader that ignores them.
  bool hasVertexColors() const { return hasColors_; }

  // --- building -----------------------------------------------------------
  // A box centred on the origin.
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
  // Upright along y, centred on the origin, capped at both ends.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // Flat in x-z, facing up, centred on the origin, cut into cells.
  static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f), int cellsX = 1, int cellsZ = 1);
  // Upright in x-y, facing -z (towards a camera that looks along +z).
  static std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f));
  // A height field over cellsX * cellsZ square cells centred on the origin;
  // height(x, z) is asked at every grid point in the mesh's own space. With
  // a step above 1 it is the coarse version for the distance that
  // CoarseGridTriangles describes: the same edge vertices, normals and
  // texture coordinates as the full grid, one point in `step` inside.
  static std::shared_ptr<Mesh> TerrainGrid(int cellsX, int cellsZ, float cellSize,
                                           const std::function<float(float x, float z)>& height, int step = 1);

  // --- the drawing code's side --------------------------------------------
  // Uploads what changed into the current context and binds the vertex array.
  // False without a context or with nothing to draw.
  bool Bind() const;

 private:
  bool dynamic_ = false;
  Bounds bounds_;
  bool hasBounds_ = false;

  // Dirty ranges, as [begin, end) of elements; begin == end when clean.
  mutable std::size_t vBegin_ = 0, vEnd_ = 0;
  mutable std::size_t iBegin_ = 0, iEnd_ = 0;
  mutable bool allChanged_ = true;
  mutable bool hasColors_ = false;

  mutable unsigned int vao_ = 0, vbo_ = 0, ebo_ = 0;
  mutable std::size_t gpuVertices_ = 0, gpuIndices_ = 0;
  mutable std::uint64_t generation_ = 0;
};

}  // namespace engine
