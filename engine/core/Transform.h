#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
//
// Axes: x right, y up, z forward. Rotations are quaternions; Euler angles are
// degrees applied z first, then x, then y, and read back in 0..360.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform& o);
  ~Transform() override;

  // World pose.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 lossyScale() const;

  // Pose relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

  // Points take position, rotation and scale; directions only rotation;
  // vectors rotation and scale.
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
  glm::vec3 TransformVector(const glm::vec3& v) const;
  glm::vec3 InverseTransformVector(const glm::vec3& v) const;

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy. Children are kept in order, inactive ones included.
  Transform* parent() const { return parent_; }
  // keepWorldPose: the object stays where it is in the world; otherwise its
  // local pose is kept and it moves with the new parent.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform& root();
  bool IsChildOf(const Transform& other) const;
  // Finds a descendant by a path of names ("Body/Door"), or none.
  Transform* Find(std::string_view path) const;

  // Bumped whenever this transform's world pose may have changed, so that
  // services (physics, drawing) can tell a pose that code has moved.
  std::uint32_t version() const { return version_; }

  // A service that keeps a copy of what it reads from a transform (physics)
  // puts a watch on it, to learn which of its many transforms moved instead
  // of looking at each of them. A move of the transform or of one above it,
  // or a new layer on its object, puts the watch once on the service's list,
  // where it stays until the service takes it off and clears `listed`. The
  // list's capacity must hold every watch that points at it: listing then
  // never allocates.
  struct Watch {
    Component* reader = nullptr;           // who reads the transform
    std::vector<Watch*>* moved = nullptr;  // the service's list
    bool listed = false;
    Watch* next = nullptr;  // the transform's next watch
  };
  void AddWatch(Watch& w);
  void RemoveWatch(Watch& w);
  // Lists this transform's watches (not those below): its object's layer changed.
  void NotifyWatches();

 private:
  void MarkDirty();
  // Brings the cached world matrix and rotation up to date.
  void Refresh() const;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world pose, rebuilt on first read after a move here or above: the
  // matrix and the rotation (which the matrix holds only with the scale in it).
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool dirty_ = true;
  std::uint32_t version_ = 0;
  Watch* watches_ = nullptr;
};

// Euler angles in degrees, z then x then y, and back (each in 0..360).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
