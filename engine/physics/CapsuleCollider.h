#pragma once
// A capsule collider: a cylinder with half-sphere ends. `height` is the whole
// length, ends included; below twice the radius the capsule is a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  enum class Axis : std::uint8_t { X, Y, Z };

  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Axis axis = Axis::Y, const glm::vec3& center = glm::vec3(0.0f));

  float radius() const { return radius_; }
  void SetRadius(float radius);  // above 0
  float height() const { return height_; }
  void SetHeight(float height);  // 0 and up
  Axis axis() const { return axis_; }
  void SetAxis(Axis axis);
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

 protected:
  ShapeSpec ShapeAt(const glm::vec3& scale) const override;
  glm::vec3 ShapeOffset(const glm::vec3& scale) const override { return center_ * scale; }
  MassShape MassOf(const glm::vec3& scale) const override;

 private:
  // Scaled radius and straight length between the end centres.
  void Scaled(const glm::vec3& scale, float& radius, float& straight) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis axis_ = Axis::Y;
  glm::vec3 center_{0.0f};
};

}  // namespace engine
