#pragma once
// A light source on a scene object: directional (along the object's forward
// axis), point, or spot (a cone along forward). The sun is not a Light: it
// is RenderSettings, which the sky clock drives. Eight lights at most shade
// a frame: directional ones first, then those nearest the camera.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light final : public Component {
 public:
  Light() = default;
  explicit Light(LightType type) : type_(type) {}
  Light(const Light& o) = default;

  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  const glm::vec3& color() const { return color_; }
  void SetColor(const glm::vec3& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
  // Metres at which a point or spot light has faded to nothing.
  float range() const { return range_; }
  void SetRange(float r) { range_ = r > 0.01f ? r : 0.01f; }
  // Full angle of a spot light's cone, degrees.
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  LightType type_ = LightType::Point;
  glm::vec3 color_{1.0f};
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
};

}  // namespace engine
