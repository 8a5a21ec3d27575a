/*
 * Builds skid-mark strips as quads in fixed-size arrays used as a ring. Leave fills the section at
 * the head, works out its edges from the previous section of the same mark, has UpdateVertices
 * copy both into the head's quad and then advances. The writes only widen a dirty range and a
 * bounding box; UpdateMesh passes these to the mesh once after the frame, however many sections
 * were written.
 */
#include "vehicle/effects/SkidmarkMesh.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Pandrel::Vexa::Effect {

SkidmarkMesh::SkidmarkMesh(const SkidmarkMesh& other) = default;

// At least one section keeps the ring's modulo and head index valid.
void SkidmarkMesh::SetMaxSections(std::int32_t n) { _maxSections = std::max<std::int32_t>(n, 1); }

void SkidmarkMesh::OnCreate() {
  _meshFilter = GetComponent<engine::MeshRenderer>();
  _mesh = std::make_shared<engine::Mesh>();
  _mesh->SetDynamic(true);
  const auto n = static_cast<std::size_t>(_maxSections);
  _sections.assign(n, SkidmarkMeshSection{});
  engine::MeshVertex zero;
  zero.normal = glm::vec3(0.0f);
  zero.color = glm::vec4(0.0f);
  _mesh->vertices.assign(4 * n, zero);
  // All-zero indices make triangles without area, so slots not yet written draw nothing.
  _mesh->indices.assign(6 * n, 0u);
  _tangents.assign(4 * n, glm::vec4(0.0f));
  _headSectionIndex = 0;
}

std::int32_t SkidmarkMesh::Leave(std::int32_t lastSectionIndex, const glm::vec3& position, const glm::vec3& normal,
                                 const glm::vec4& color, float width) {
  if (color.a == 0.0f || _sections.empty()) return -1;
  // An index from before the ring was made, or from a larger ring, starts afresh.
  if (lastSectionIndex >= static_cast<std::int32_t>(_sections.size())) lastSectionIndex = -1;
  SkidmarkMeshSection& s = _sections[static_cast<std::size_t>(_headSectionIndex)];
  s.SetNormal(normal);
  s.SetColor(color);
  s.SetLastIndex(lastSectionIndex);
  // The head is filled before the distance test below; if that test returns early, the head has
  // not moved and the next call overwrites these values.
  s.SetPosition(position + normal * _groundOffset);

  if (lastSectionIndex >= 0) {
    SkidmarkMeshSection& p = _sections[static_cast<std::size_t>(lastSectionIndex)];
    const glm::vec3 d = s.Position() - p.Position();
    if (glm::dot(d, d) < _minDistance * _minDistance) return lastSectionIndex;
    // Travel along +z over a +y normal gives a tangent of -x, so a 0.2 m wide mark has its left
    // edge 0.1 m toward -x.
    glm::vec3 t = glm::cross(d, normal);
    const float l = glm::length(t);
    // Travel straight along the normal has no sideways direction; the zero vector avoids a
    // division by zero and collapses both edges onto the point.
    t = l > kMinTangentLength ? t / l : glm::vec3(0.0f);
    s.SetTangent(t);
    s.SetPositionLeft(s.Position() + t * (width * 0.5f));
    s.SetPositionRight(s.Position() - t * (width * 0.5f));
    // A strip's first section had no travel direction when it was written, so its edges are unset
    // until the second one supplies them.
    if (p.LastIndex() == -1) {
      p.SetTangent(t);
      p.SetPositionLeft(s.PositionLeft());
      p.SetPositionRight(s.PositionRight());
    }
  }
  // Must come after the edges are set and before the head advances, since it reads the section at
  // the head.
  UpdateVertices();
  const std::int32_t index = _headSectionIndex;
  _headSectionIndex = (_headSectionIndex + 1) % static_cast<std::int32_t>(_sections.size());
  return index;
}

void SkidmarkMesh::UpdateVertices() {
  const std::int32_t h = _headSectionIndex;
  const SkidmarkMeshSection& s = _sections[static_cast<std::size_t>(h)];
  if (s.LastIndex() == -1) return;  // a strip's first section owns no quad
  const SkidmarkMeshSection& p = _sections[static_cast<std::size_t>(s.LastIndex())];

  // Section 3 owns vertices 12 to 15 and indices 18 to 23. The previous section's edges are copied
  // rather than shared, so this quad keeps its shape when the ring later reuses that section.
  const std::size_t v = 4 * static_cast<std::size_t>(h);
  engine::MeshVertex* q = &_mesh->vertices[v];
  q[0].position = p.PositionLeft();
  q[1].position = p.PositionRight();
  q[2].position = s.PositionLeft();
  q[3].position = s.PositionRight();
  q[0].normal = q[1].normal = p.Normal();
  q[2].normal = q[3].normal = s.Normal();
  q[0].color = q[1].color = p.Color();
  q[2].color = q[3].color = s.Color();
  _tangents[v] = _tangents[v + 1] = glm::vec4(p.Tangent(), 0.0f);
  _tangents[v + 2] = _tangents[v + 3] = glm::vec4(s.Tangent(), 0.0f);

  // Previous left, current left, previous right; current left, current
  // right, previous right: clockwise seen from above the ground.
  const auto b = static_cast<std::uint32_t>(v);
  std::uint32_t* i = &_mesh->indices[6 * static_cast<std::size_t>(h)];
  i[0] = b;
  i[1] = b + 2;
  i[2] = b + 1;
  i[3] = b + 2;
  i[4] = b + 3;
  i[5] = b + 1;

  for (int k = 0; k < 4; ++k) {
    // The first vertex seeds the box; otherwise the zero defaults would stretch it to the origin.
    _boundsMin = _hasQuads ? glm::min(_boundsMin, q[k].position) : q[k].position;
    _boundsMax = _hasQuads ? glm::max(_boundsMax, q[k].position) : q[k].position;
    _hasQuads = true;
  }
  // One range covers all writes: sections 2047 and 0 in the same frame mark the whole default ring
  // as changed.
  _dirtyFirst = _dirtyFirst < 0 ? h : std::min(_dirtyFirst, h);
  _dirtyLast = std::max(_dirtyLast, h);
  _dirty = true;
}

void SkidmarkMesh::OnAfterFrame() { UpdateMesh(); }

void SkidmarkMesh::UpdateMesh() {
  if (!_dirty || !_mesh) return;
  const auto first = static_cast<std::size_t>(_dirtyFirst);
  const auto count = static_cast<std::size_t>(_dirtyLast - _dirtyFirst + 1);
  // Dirty sections 5 to 7 give a count of 3: 12 vertices from 20 and, below, 18 indices from 30.
  _mesh->MarkVerticesChanged(4 * first, 4 * count);
  _mesh->MarkIndicesChanged(6 * first, 6 * count);
  // The marks' own box, a little thicker than the flat marks themselves.
  _mesh->SetBounds(engine::Bounds::FromMinMax(_boundsMin - glm::vec3(0.05f), _boundsMax + glm::vec3(0.05f)));
  _setBounds = true;
  if (engine::MeshRenderer* r = _meshFilter.get(); r && r->mesh() != _mesh) r->SetMesh(_mesh);
  _dirty = false;
  // The negative value tells UpdateVertices to start a new range with its next section.
  _dirtyFirst = _dirtyLast = -1;
}

}  // namespace Pandrel::Vexa::Effect
