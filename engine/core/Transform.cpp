/*
 * Keeps a tree of poses in which the local position, rotation and scale are what is stored, and
 * the world matrix and rotation are caches derived from them and from the parent. Setters taking
 * world values convert them through the parent into local ones, then mark the object and
 * everything below it dirty, which also raises the version and lists the watches. The caches are
 * rebuilt on a later read, bringing the ancestors up to date on the way. Parent and child pointers
 * mirror each other, so a change to one side needs the matching change on the other.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Brings an angle into the range from 0 up to, but not including, 360: 725 gives 5 and -90 gives
// 270.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which has to read as 0.
  if (r >= 360.0f) r -= 360.0f;
  // Round-off just below zero would read 359.99999; call it 0.
  if (r > 359.9999f) r = 0.0f;
  return r;
}

// Rotations are kept unit length so that turning every frame never drifts;
// the square root is paid only when rounding has actually moved the length.
glm::quat Unit(const glm::quat& q) {
  const float len2 = glm::dot(q, q);
  if (std::abs(len2 - 1.0f) < 1e-6f) return q;
  if (!(len2 > 1e-20f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);  // zero or NaN: no rotation
  return q * (1.0f / std::sqrt(len2));
}

}  // namespace

// Quaternions are built from half angles: (0, 90, 0) halves to 45 degrees about y and gives w and
// y of about 0.707, with x and z 0.
glm::quat QuatFromEuler(const glm::vec3& d) {
  // z is applied first, then x, then y: q = qy * qx * qz, multiplied out.
  // Most turns are about one axis; skip the trigonometry of the others.
  const glm::vec3 h = glm::radians(d) * 0.5f;
  const float cx = h.x != 0 ? std::cos(h.x) : 1.0f, sx = h.x != 0 ? std::sin(h.x) : 0.0f;
  const float cy = h.y != 0 ? std::cos(h.y) : 1.0f, sy = h.y != 0 ? std::sin(h.y) : 0.0f;
  const float cz = h.z != 0 ? std::cos(h.z) : 1.0f, sz = h.z != 0 ? std::sin(h.z) : 0.0f;
  return glm::quat(cy * cx * cz + sy * sx * sz,   // w
                   cy * sx * cz + sy * cx * sz,   // x
                   sy * cx * cz - cy * sx * sz,   // y
                   cy * cx * sz - sy * sx * cz);  // z
}

glm::vec3 EulerFromQuat(const glm::quat& qIn) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[c][r]. For M = Ry Rx Rz: M12 = -sin x,
  // M10 = cos x sin z, M11 = cos x cos z, M02 = cos x sin y, M22 = cos x cos y.
  const float m12 = m[2][1];
  // Rounding can push the entry slightly past 1 in size, where asin would return NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it all in y.
    z = 0.0f;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  // asin yields -90..90, so a turn of -30 about x is returned as 330.
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Copies the local pose alone: the copy starts with no parent, children or watches, and dirty, so
// its world pose is built from its own values.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

Transform::~Transform() {
  if (parent_) std::erase(parent_->children_, this);
  for (Transform* c : children_) c->parent_ = nullptr;
}

// The whole subtree is marked because every world matrix below contains this one. The version
// rises even if the transform was dirty already, so a reader comparing versions sees each move.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  if (watches_) NotifyWatches();
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::NotifyWatches() {
  for (Watch* w = watches_; w; w = w->next) {
    // A watch already waiting on the service's list is skipped, which keeps it there once however
    // often the transform moves.
    if (w->listed) continue;
    w->listed = true;
    w->moved->push_back(w);
  }
}

void Transform::AddWatch(Watch& w) {
  w.next = watches_;
  watches_ = &w;
}

void Transform::RemoveWatch(Watch& w) {
  // Walks the links themselves rather than the watches, so the first one needs no special case. A
  // watch that is not found changes nothing, and an entry already on the service's list stays
  // there.
  for (Watch** at = &watches_; *at; at = &(*at)->next)
    if (*at == &w) {
      *at = w.next;
      w.next = nullptr;
      return;
    }
}

void Transform::Refresh() const {
  // Builds translation * rotation * scale directly: each rotation column is multiplied by its axis
  // scale, and the position becomes the fourth column.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                  glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  // Asking the parent for its matrix refreshes it first when it is dirty, and so on up to the
  // root.
  world_ = parent_ ? parent_->localToWorld() * local : local;
  worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
  dirty_ = false;
}

const glm::mat4& Transform::localToWorld() const {
  if (dirty_) Refresh();
  return world_;
}

glm::vec3 Transform::position() const {
  // Needs the parent's matrix but not this object's own, so reading a position does not rebuild
  // the cache here.
  return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
  // Undoes the parent's whole matrix: under a parent at (10, 0, 0) with scale 2, the world point
  // (14, 0, 0) is stored as (2, 0, 0).
  localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f)) : p;
  MarkDirty();
}

glm::quat Transform::rotation() const {
  if (dirty_) Refresh();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  localRotation_ = Unit(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  // Both conversions depend on the parent alone, so neither disturbs the other. Each marks the
  // subtree, raising the version by two.
  SetRotation(q);
  SetPosition(p);
}

// Multiplies scales axis by axis up the chain and ignores the rotations between them, so it is an
// approximation when a turned child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = Unit(q);
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(QuatFromEuler(d)); }
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(localToWorld() * glm::vec4(v, 0.0f)); }
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // In Self space the step is turned by the rotation but not scaled, so its length is in world
  // units.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& euler, Space space) {
  const glm::quat q = QuatFromEuler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-12f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // The old pose is read before anything is written. Turning 90 degrees about y around the origin
  // takes (0, 0, 1) to (1, 0, 0), and the object turns with it.
  const glm::vec3 p = position();
  const glm::quat r = rotation();
  SetPosition(point + q * (p - point));
  SetRotation(q * r);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 d = target - position();
  if (glm::length(d) < 1e-6f) return;
  const glm::vec3 z = glm::normalize(d);
  glm::vec3 up = worldUp;
  // An up vector parallel to the view, or zero, has no usable cross product. The y axis replaces
  // it, or the z axis when the view itself is close to vertical.
  if (glm::length(glm::cross(up, z)) < 1e-6f) up = std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 x = glm::normalize(glm::cross(up, z));
  const glm::vec3 y = glm::cross(z, x);
  SetRotation(glm::quat_cast(glm::mat3(x, y, z)));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a loop
  // The world pose must be read while the old parent is still linked, since it is computed through
  // that parent.
  const glm::vec3 p = position();
  const glm::quat r = rotation();
  const glm::vec3 s = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    localRotation_ = Unit(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Dividing by the new parent's scale keeps the product: 2 under a parent of 4 becomes 0.5. An
    // axis on which the parent's scale is zero keeps the world value instead of dividing by it.
    localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    MarkDirty();
    SetPosition(p);
  } else {
    MarkDirty();
  }
  // Told last, when the links and the pose are both settled.
  sceneObject().core().ParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  // The index counts places after this object has been taken out: moving A to 1 in A, B, C gives
  // B, A, C. Out-of-range values go to the nearest end.
  std::erase(v, this);
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The search begins at the object itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Walks down one name at a time, taking the first child that matches and not going back: with two
// children named Body, only the first is searched for Door. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->sceneObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

}  // namespace engine
