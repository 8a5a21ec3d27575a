#pragma once
// One section of the skid-mark ring: a point of a mark on the ground with
// its edges, its colour (opacity in alpha) and the section before it on the
// same mark (-1 when it starts its strip). A new section holds zeros.

#include <cstdint>

#include <glm/glm.hpp>

namespace Pandrel::Vexa::Effect {

class SkidmarkMeshSection {
 public:
  const glm::vec3& Position() const { return _position; }
  void SetPosition(const glm::vec3& p) { _position = p; }
  const glm::vec3& Normal() const { return _normal; }
  void SetNormal(const glm::vec3& n) { _normal = n; }
  // Unit vector across the mark.
  const glm::vec3& Tangent() const { return _tangent; }
  void SetTangent(const glm::vec3& t) { _tangent = t; }
  const glm::vec3& PositionLeft() const { return _positionLeft; }
  void SetPositionLeft(const glm::vec3& p) { _positionLeft = p; }
  const glm::vec3& PositionRight() const { return _positionRight; }
  void SetPositionRight(const glm::vec3& p) { _positionRight = p; }
  const glm::vec4& Color() const { return _color; }
  void SetColor(const glm::vec4& c) { _color = c; }
  std::int32_t LastIndex() const { return _lastIndex; }
  void SetLastIndex(std::int32_t i) { _lastIndex = i; }

 private:
  glm::vec3 _position{0.0f};
  glm::vec3 _normal{0.0f};
  glm::vec3 _tangent{0.0f};
  glm::vec3 _positionLeft{0.0f};
  glm::vec3 _positionRight{0.0f};
  glm::vec4 _color{0.0f};
  std::int32_t _lastIndex = 0;
};

}  // namespace Pandrel::Vexa::Effect
