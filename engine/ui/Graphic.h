#pragma once
// Something the canvas draws in its element's rectangle (images, texts).
// On an object without a RectTransform it fills its parent's rectangle. A
// graphic that is a pointer target catches presses for the handlers at and
// above its object.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class CanvasPainter;
class RectTransform;
struct RectLayout;

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& o) = default;

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool t) { raycastTarget_ = t; }

  // Multiplies the colour when drawn; buttons use it for their pressed and
  // disabled looks, so that game code keeps the colour it set.
  const glm::vec4& tint() const { return tint_; }
  void SetTint(const glm::vec4& t) { tint_ = t; }

  // The object's RectTransform, added when it has none.
  RectTransform& rectTransform();

  // Draws into the element's rectangle; alpha is that of the canvas groups above.
  virtual void Paint(CanvasPainter& painter, const RectLayout& layout, float alpha) const = 0;

 protected:
  glm::vec4 DrawColor(float alpha) const;

  glm::vec4 color_{1.0f};
  glm::vec4 tint_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
