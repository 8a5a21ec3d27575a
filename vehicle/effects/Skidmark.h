#pragma once
// A wheel's skid mark on one road material: while the tyre slides, sections
// of opacity slip amount * maxOpacity go into the scene's skid-mark mesh
// along the contact point, in the mark's colour; when it stops sliding the
// mark breaks, and the next slide starts a new strip.
//
// Each frame: follow the contact; with a mesh in the scene and a positive
// opacity, leave a section joined to this wheel's last one (the wheel's
// contact, ground normal and width); otherwise break the mark. Without a
// mesh in the scene the effect only follows the wheel.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "vehicle/effects/WheelEffectBase.h"

namespace Pandrel::Vexa::Effect {

class SkidmarkMesh;

class Skidmark : public WheelEffectBase {
 public:
  static constexpr glm::vec4 kDefaultColor{0.0f, 0.0f, 0.0f, 1.0f};  // black rubber
  // Half see-through at full slide: the road shows through the rubber.
  static constexpr float kDefaultMaxOpacity = 0.5f;

  Skidmark() = default;
  // Defined where the types it holds handles to are known.
  Skidmark(const Skidmark& other);

  const glm::vec4& Color() const { return _color; }
  void SetColor(const glm::vec4& c) { _color = c; }
  float MaxOpacity() const { return _maxOpacity; }
  void SetMaxOpacity(float a) { _maxOpacity = a; }
  SkidmarkMesh* Mesh() const { return _mesh.get(); }
  // The mesh section this wheel wrote last; -1 while its mark is broken.
  std::int32_t LastIndex() const { return _lastIndex; }

  // The frame's mark.
  void UpdateMark();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  glm::vec4 _color = kDefaultColor;
  float _maxOpacity = kDefaultMaxOpacity;
  engine::Ref<SkidmarkMesh> _mesh;
  std::int32_t _lastIndex = -1;
};

}  // namespace Pandrel::Vexa::Effect
