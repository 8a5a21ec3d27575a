#pragma once
// Where a canvas element sits: a rectangle placed against its parent's.
//
// The anchors are points of the parent's rectangle (0..1 on each axis); the
// element's rectangle is the anchors' span grown by sizeDelta, and its pivot
// sits at anchoredPosition from the anchors' reference point. It may be
// scaled and turned about the pivot (degrees, anticlockwise on screen).
// Local coordinates have the pivot at the origin and y up, in canvas units;
// screen coordinates are pixels with the origin at the bottom-left.
//
// The scene object's Transform holds the hierarchy (parent, children,
// active); its position, rotation and scale are not used by the canvas.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

// A rectangle laid out on the screen.
struct RectLayout {
  glm::mat3 toScreen{1.0f};  // local point -> screen pixels
  glm::vec2 min{0.0f};       // the rectangle in local units
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 ToScreen(const glm::vec2& local) const { return glm::vec2(toScreen * glm::vec3(local, 1.0f)); }
  // False when the layout is squashed flat (scale 0) and has no inverse.
  bool ToLocal(const glm::vec2& screen, glm::vec2& local) const;
  bool Contains(const glm::vec2& screen) const;
  // A child's layout inside this one.
  RectLayout Child(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                   const glm::vec2& anchoredPosition, const glm::vec2& sizeDelta, const glm::vec2& scale,
                   float rotation) const;
};

class RectTransform final : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& o) = default;

  const glm::vec2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const glm::vec2& a) { anchorMin_ = a; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const glm::vec2& a) { anchorMax_ = a; }
  void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  const glm::vec2& pivot() const { return pivot_; }
  void SetPivot(const glm::vec2& p) { pivot_ = p; }
  const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const glm::vec2& p) { anchoredPosition_ = p; }
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const glm::vec2& s) { sizeDelta_ = s; }
  const glm::vec2& scale() const { return scale_; }
  void SetScale(const glm::vec2& s) { scale_ = s; }
  float rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }

  // The rectangle's size in canvas units, and setting it whatever the anchors.
  glm::vec2 size() const;
  void SetSize(const glm::vec2& size);

  // Where the element is now.
  RectLayout ComputeLayout() const;
  // The pivot in screen pixels, and moving the element so that it lands there.
  glm::vec2 position() const;
  void SetPosition(const glm::vec2& screen);

  // A screen point in this rectangle's local coordinates; false when the
  // element is squashed flat.
  bool ScreenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const;
  bool ContainsScreenPoint(const glm::vec2& screen) const;
  glm::vec2 LocalPointToScreenPoint(const glm::vec2& local) const;

  // The nearest rectangle above this one (none below a canvas root).
  RectTransform* parentRect() const;
  // The canvas this element is drawn on, or none.
  Canvas* canvas() const;

 private:
  RectLayout ParentLayout() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 scale_{1.0f};
  float rotation_ = 0.0f;
};

}  // namespace engine
