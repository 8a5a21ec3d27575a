#pragma once
// A box collider: `size` is the full extent along the object's axes.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));

  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);  // each side above 0
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

 protected:
  ShapeSpec ShapeAt(const glm::vec3& scale) const override;
  glm::vec3 ShapeOffset(const glm::vec3& scale) const override { return center_ * scale; }
  MassShape MassOf(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
  glm::vec3 center_{0.0f};
};

}  // namespace engine
