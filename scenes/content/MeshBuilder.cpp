#include "scenes/content/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace scenes::content {

std::size_t Model::triangleCount() const {
  std::size_t n = 0;
  for (const Piece& p : pieces) n += p.mesh ? p.mesh->triangleCount() : 0;
  return n;
}

bool IsPlain(const engine::Material* m) {
  return m && !m->transparent() && !m->unlit() && !m->doubleSided() && !m->texture() && !m->emission();
}

MergedPieces MergePieces(const Model& model) {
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
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (engine::MeshVertex v : m.vertices) {
      v.color *= colour;
      mesh->vertices.push_back(v);
    }
    for (std::uint32_t k : m.indices) mesh->indices.push_back(base + k);
  }
  mesh->RecalculateBounds();
  out.reach = glm::length(mesh->bounds().size);
  out.mesh = std::move(mesh);
  out.material = std::make_shared<engine::Material>(glm::vec4(1.0f));
  out.material->SetName("Merged");
  return out;
}

glm::quat Turn(const glm::vec3& degrees) { return engine::QuatFromEuler(degrees); }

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

ModelBuilder::Part& ModelBuilder::Current() {
  if (current_ < 0) Use(nullptr);
  return parts_[static_cast<std::size_t>(current_)];
}

void ModelBuilder::Emit(std::span<const glm::vec3> c, glm::vec3 outward) {
  if (c.size() < 3) return;
  // The face's own normal from its fan; the corners are turned round when it
  // points the other way from the outside.
  glm::vec3 n(0.0f);
  for (std::size_t i = 1; i + 1 < c.size(); ++i) n += glm::cross(c[i] - c[0], c[i + 1] - c[0]);
  const float len = glm::length(n);
  if (len < 1e-9f) return;  // a face of no area
  n /= len;
  const bool flip = glm::dot(n, outward) < 0.0f;
  if (flip) n = -n;
  Part& p = Current();
  const auto base = static_cast<std::uint32_t>(p.vertices.size());
  for (const glm::vec3& v : c) p.vertices.push_back({v, n, glm::vec4(1.0f), glm::vec2(0.0f)});
  const auto count = static_cast<std::uint32_t>(c.size());
  for (std::uint32_t i = 1; i + 1 < count; ++i) {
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
  const glm::vec3 out = glm::mat3(frame_) * outward;
  Emit(w, out);
}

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
    const glm::vec2& q = outline[(i + 1) % n];
    faces.push_back({lift(p, a0), lift(q, a0), lift(q, a1), lift(p, a1)});
  }
  faces.push_back(std::move(cap0));
  faces.push_back(std::move(cap1));
  return faces;
}

// Two unit vectors square to the axis and to each other.
void Basis(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
  const glm::vec3 ref = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(axis, ref));
  v = glm::cross(axis, u);
}

}  // namespace

void ModelBuilder::ProfileX(std::span<const glm::vec2> zy, float x0, float x1) {
  Solid(Prism(zy, x0, x1, [](const glm::vec2& p, float x) { return glm::vec3(x, p.y, p.x); }));
}

void ModelBuilder::ProfileZ(std::span<const glm::vec2> xy, float z0, float z1) {
  Solid(Prism(xy, z0, z1, [](const glm::vec2& p, float z) { return glm::vec3(p.x, p.y, z); }));
}

void ModelBuilder::ProfileY(std::span<const glm::vec2> xz, float y0, float y1) {
  Solid(Prism(xz, y0, y1, [](const glm::vec2& p, float y) { return glm::vec3(p.x, y, p.y); }));
}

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
  if (!m.pieces.empty()) m.bounds = engine::Bounds::FromMinMax(lo, hi);
  parts_.clear();
  current_ = -1;
  return m;
}

}  // namespace scenes::content
