#pragma once
// A sphere collider. Under an uneven scale it takes the largest axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f));

  float radius() const { return radius_; }
  void SetRadius(float radius);  // above 0
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

 protected:
  ShapeSpec ShapeAt(const glm::vec3& scale) const override;
  glm::vec3 ShapeOffset(const glm::vec3& scale) const override { return center_ * scale; }
  MassShape MassOf(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  glm::vec3 center_{0.0f};
};

}  // namespace engine
