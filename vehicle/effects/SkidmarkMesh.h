#pragma once
// The scene's one skid-mark mesh: a ring of sections that every wheel's
// marks write into, drawn by the renderer on the same object with a material
// that shows the vertex colours' alpha. Its vertices are world positions, so
// the object stays at the world origin, unturned.
//
// Each committed section owns one quad (four vertex slots, six index slots)
// joining it to the section before it on its mark. Leave adds a section:
//   1. a colour with alpha 0 adds nothing (returns -1);
//   2. the head section takes the point lifted groundOffset along the normal,
//      the normal, the colour and the previous section;
//   3. after a previous section: closer than minDistance to it, the head is
//      not advanced (the previous index comes back and the next call writes
//      the head again); otherwise the edges lie half the width either side
//      across the mark (the cross product of travel and normal), and a
//      strip's first section takes its second's edges, so the first quad has
//      no area; the head's quad is filled;
//   4. the head moves on round the ring and its index comes back.
// After maxSections the ring writes over its oldest sections, whichever wheel
// wrote them; nothing is ever cleared.
//
// After every frame in which sections were written, the changed vertex and
// index ranges are uploaded, and the mesh's bounds grow to hold every quad
// written, so marks far from the origin are never culled away.
//
// Everything is allocated once, at creation: 2048 sections by default,
// four vertices and six indices each.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "vehicle/effects/SkidmarkMeshSection.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace Pandrel::Vexa::Effect {

class SkidmarkMesh : public engine::Component {
 public:
  // About 200 m of one mark at the minimum spacing: enough for every wheel
  // of a hard stop and a spin without a visible end of the ring.
  static constexpr std::int32_t kDefaultMaxSections = 2048;
  // A centimetre above the ground, clear of its triangles' depth.
  static constexpr float kDefaultGroundOffset = 0.01f;
  // Sections closer than this to the previous one are not committed.
  static constexpr float kDefaultMinDistance = 0.1f;
  // A tangent this short or shorter has no direction.
  static constexpr float kMinTangentLength = 1e-5f;

  SkidmarkMesh() = default;
  // Defined where the types it holds handles to are known.
  SkidmarkMesh(const SkidmarkMesh& other);

  // Scene set-up, read at creation.
  std::int32_t MaxSections() const { return _maxSections; }
  void SetMaxSections(std::int32_t n);  // at least 1
  float GroundOffset() const { return _groundOffset; }
  void SetGroundOffset(float metres) { _groundOffset = metres; }
  float MinDistance() const { return _minDistance; }
  void SetMinDistance(float metres) { _minDistance = metres; }

  std::int32_t Leave(std::int32_t lastSectionIndex, const glm::vec3& position, const glm::vec3& normal,
                     const glm::vec4& color, float width);
  // Fills the head section's quad.
  void UpdateVertices();
  // The after-frame upload.
  void UpdateMesh();

  // --- reading the ring (tests, tools) -------------------------------------------------
  const std::vector<SkidmarkMeshSection>& Sections() const { return _sections; }
  std::int32_t HeadSectionIndex() const { return _headSectionIndex; }
  const std::vector<glm::vec4>& Tangents() const { return _tangents; }
  const std::shared_ptr<engine::Mesh>& Mesh() const { return _mesh; }
  bool Dirty() const { return _dirty; }
  bool BoundsSet() const { return _setBounds; }

 protected:
  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  std::int32_t _maxSections = kDefaultMaxSections;
  float _groundOffset = kDefaultGroundOffset;
  float _minDistance = kDefaultMinDistance;
  engine::Ref<engine::MeshRenderer> _meshFilter;
  std::vector<SkidmarkMeshSection> _sections;
  std::int32_t _headSectionIndex = 0;
  // The vertex positions, normals, colours and the indices live in the
  // mesh's own arrays; the tangents, which the drawing has no use for, here.
  std::shared_ptr<engine::Mesh> _mesh;
  std::vector<glm::vec4> _tangents;
  bool _dirty = false;
  bool _setBounds = false;
  // Sections written since the last upload: [first, last], -1 when none.
  std::int32_t _dirtyFirst = -1;
  std::int32_t _dirtyLast = -1;
  // Every quad written so far lies in this box.
  glm::vec3 _boundsMin{0.0f};
  glm::vec3 _boundsMax{0.0f};
  bool _hasQuads = false;
};

}  // namespace Pandrel::Vexa::Effect
