#pragma once
// Low-poly shapes built in code, for every mesh of the game's scenes.
//
// A Model is a set of pieces, one mesh per material, so that each piece can
// be drawn by its own renderer and any of them can be swapped for another
// material (a part's green preview, a lamp's glow) without touching the
// others. Shapes are flat-shaded: every face has its own corners, which suits
// the game's faceted look and gives sharp edges without any texture.
//
// Faces are oriented away from the middle of the solid being built (Begin /
// End brackets one solid), so callers list corners in any order they like.
// That is right for convex solids, which is all the builder is used for.
//
// Units: metres, in whatever frame the caller chooses; SetFrame moves the
// shapes that follow (a part's pivot, a mirrored side).

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Mesh.h"

namespace engine {
class Material;
}

namespace scenes::content {

// One mesh drawn with one material.
struct Piece {
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<engine::Material> material;
};

struct Model {
  std::vector<Piece> pieces;
  // Bounds of all pieces together, in the model's frame.
  engine::Bounds bounds;
  bool empty() const { return pieces.empty(); }
  std::size_t triangleCount() const;
};

class ModelBuilder {
 public:
  // Shapes that follow go to the piece of this material (made on first use).
  ModelBuilder& Use(const std::shared_ptr<engine::Material>& material);

  // The frame shapes are given in: a point p lands at frame * p.
  void SetFrame(const glm::mat4& frame) { frame_ = frame; }
  const glm::mat4& frame() const { return frame_; }

  // --- solids -----------------------------------------------------------------------------
  // A box with its centre, full size and a turn about its centre.
  void Box(const glm::vec3& center, const glm::vec3& size, const glm::quat& turn = glm::quat(1, 0, 0, 0));
  // A prism: a convex outline in the y-z plane (side view, any winding),
  // extruded along x from x0 to x1. Car panels, wedges, ramps.
  void ProfileX(std::span<const glm::vec2> zy, float x0, float x1);
  // The same in the x-y plane (front view) extruded along z.
  void ProfileZ(std::span<const glm::vec2> xy, float z0, float z1);
  // The same in the x-z plane (plan view) extruded along y.
  void ProfileY(std::span<const glm::vec2> xz, float y0, float y1);
  // Eight corners of a deformed box: bottom four then top four, each four
  // going round the same way. Tapered roofs, hoods that slope.
  void Hexahedron(std::span<const glm::vec3, 8> corners);
  // A cylinder from a to b; capped at both ends unless told.
  void Cylinder(const glm::vec3& a, const glm::vec3& b, float radius, int segments, bool caps = true);
  // A cone or truncated cone from a (radius ra) to b (radius rb), capped.
  void Frustum(const glm::vec3& a, const glm::vec3& b, float ra, float rb, int segments);
  // A ring of boxes round an axis: a coil spring, a tyre tread, a steering wheel rim.
  void Torus(const glm::vec3& center, const glm::vec3& axis, float radius, float thickness, int segments);
  // A bent tube along a list of points (a pipe, a handle), square in section.
  void Tube(std::span<const glm::vec3> points, float thickness);

  // --- single faces ----------------------------------------------------------------------
  // A flat face facing `outward` (corners in any order around the face).
  void Face(std::span<const glm::vec3> corners, const glm::vec3& outward);

  // One piece per material used, in order of first use.
  Model Build();

 private:
  struct Part {
    std::shared_ptr<engine::Material> material;
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  // A convex solid given as faces, each a list of corners; oriented away from
  // the mean of all corners.
  void Solid(const std::vector<std::vector<glm::vec3>>& faces);
  void Emit(std::span<const glm::vec3> corners, glm::vec3 normal);
  Part& Current();

  std::vector<Part> parts_;
  int current_ = -1;
  glm::mat4 frame_{1.0f};
};

// The cube by which a merged stand-in is coarsened for farther off, m (in
// the model's frame): well under the 0.19 m that a pixel of the game's
// 60-degree views at 720 rows spans from kCoarseFarDistance, so that no
// outline moves by more than about a pixel.
inline constexpr float kCoarseCell = 0.1f;

// A model's stand-in for the distance, where every draw costs the software
// renderer far more than the few triangles of a small piece: its plain
// pieces (solid, lit, one-sided, untextured, without glow) merged into one
// mesh that carries each piece's colour in its vertices, so that a white
// material draws them all in one go. Colour times white is the colour itself,
// and the triangles are the pieces' own, so the stand-in looks the same as
// the pieces it replaces (but where two faces lie in one plane: which of
// them shows goes by the order they are drawn in, a pixel here and there).
// The other pieces are left out: they keep drawing themselves (glass).
struct MergedPieces {
  // The first merged piece, whose renderer draws the stand-in; -1 when
  // fewer than two pieces merge (nothing to gain).
  int host = -1;
  std::vector<bool> merged;  // by piece
  std::shared_ptr<engine::Mesh> mesh;  // with its bounds
  // The same, coarsened (CoarsenMesh) for farther off still; none when not asked for.
  std::shared_ptr<engine::Mesh> coarse;
  std::shared_ptr<engine::Material> material;
  // The diagonal of the merged pieces' box, m: any point of one merged
  // piece's box lies within it of the host's box.
  float reach = 0.0f;
};
// Whether a piece of this material can be merged.
bool IsPlain(const engine::Material* material);
// With a cell of 0 the merged pieces get no coarse copy.
MergedPieces MergePieces(const Model& model, float coarseCell = kCoarseCell);

// A coarse copy of a mesh for where its detail is smaller than a pixel, by
// vertex clustering: all corners within one cube of a grid of `cell` metres
// (in the mesh's own frame) move to their mean, so that corners which met
// still meet and no crack opens; triangles left with two corners in one cube
// go. Corners of one cube become
// one corner only where they share colour and normal, so that the faces
// left keep their colours and flat shading. Each part (submesh) stays a
// part of its own; bounds are computed. Units: metres.
std::shared_ptr<engine::Mesh> CoarsenMesh(const engine::Mesh& mesh, float cell);

// Turns (degrees) about the object axes, applied z, x, then y, as the engine's
// Euler angles are.
glm::quat Turn(const glm::vec3& degrees);

}  // namespace scenes::content
