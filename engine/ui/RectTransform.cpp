/*
 * Turns anchors, pivot, offset, size, scale and rotation into a rectangle with a matrix to screen
 * pixels. ComputeLayout recurses upwards through ParentLayout until it meets a canvas or runs out
 * of parents, then Child places the rectangles on the way back down. Nothing is cached, so a
 * changed setting shows in the next query, and each query walks the chain again. SetSize and
 * SetPosition solve Child's formulas backwards for the stored fields.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool RectLayout::ToLocal(const glm::vec2& screen, glm::vec2& local) const {
  const float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
  // Written as a negation so that a NaN determinant fails too. local is left untouched on failure.
  if (!(std::abs(det) > 1e-12f)) return false;
  local = glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
  return true;
}

bool RectLayout::Contains(const glm::vec2& screen) const {
  glm::vec2 p;
  if (!ToLocal(screen, p)) return false;
  // Tested in local space, so turned and scaled rectangles need no special case. The edges count
  // as inside.
  return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
}

RectLayout RectLayout::Child(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                             const glm::vec2& anchoredPosition, const glm::vec2& sizeDelta, const glm::vec2& scale,
                             float rotation) const {
  const glm::vec2 span = size();
  const glm::vec2 aMin = min + span * anchorMin, aMax = min + span * anchorMax;
  // In a parent 200 wide, anchors 0..1 with sizeDelta -20 give 180, while both anchors at 0.5 with
  // sizeDelta 100 give 100 whatever the parent's width.
  const glm::vec2 childSize = (aMax - aMin) + sizeDelta;
  const glm::vec2 at = aMin + (aMax - aMin) * pivot + anchoredPosition;
  const float r = glm::radians(rotation), c = std::cos(r), s = std::sin(r);
  // glm takes columns: the point is scaled, then turned, then moved to the pivot's place in the
  // parent.
  const glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f),
                        glm::vec3(at, 1.0f));
  RectLayout out;
  out.toScreen = toScreen * local;
  out.min = -pivot * childSize;
  out.max = (glm::vec2(1.0f) - pivot) * childSize;
  return out;
}

RectLayout RectTransform::ParentLayout() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    const SceneObject& o = t->sceneObject();
    // Objects without a rectangle or a canvas are passed over, so plain grouping objects do not
    // affect the layout.
    if (const auto* r = o.GetComponent<RectTransform>()) return r->ComputeLayout();
    if (const auto* c = o.GetComponent<Canvas>()) return c->rootLayout();
  }
  return Canvas::ScreenLayout(1.0f);
}

RectLayout RectTransform::ComputeLayout() const {
  if (const auto* c = GetComponent<Canvas>()) return c->rootLayout();
  return ParentLayout().Child(anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_, scale_, rotation_);
}

glm::vec2 RectTransform::size() const { return ComputeLayout().size(); }

void RectTransform::SetSize(const glm::vec2& s) {
  const glm::vec2 parentSize = ParentLayout().size();
  // In a parent 200 wide with anchors 0..1, asking for 180 stores -20. The result holds until the
  // parent's size or the anchors change.
  sizeDelta_ = s - parentSize * (anchorMax_ - anchorMin_);
}

glm::vec2 RectTransform::position() const { return ComputeLayout().ToScreen(glm::vec2(0.0f)); }

void RectTransform::SetPosition(const glm::vec2& screen) {
  if (GetComponent<Canvas>()) return;  // a canvas covers the screen
  const RectLayout p = ParentLayout();
  glm::vec2 local;
  if (!p.ToLocal(screen, local)) return;
  const glm::vec2 span = p.size();
  const glm::vec2 aMin = p.min + span * anchorMin_, aMax = p.min + span * anchorMax_;
  // Child's pivot formula solved for the offset, so the anchors and pivot stay as they were.
  anchoredPosition_ = local - (aMin + (aMax - aMin) * pivot_);
}

bool RectTransform::ScreenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const {
  return ComputeLayout().ToLocal(screen, local);
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const { return ComputeLayout().Contains(screen); }

glm::vec2 RectTransform::LocalPointToScreenPoint(const glm::vec2& local) const {
  return ComputeLayout().ToScreen(local);
}

RectTransform* RectTransform::parentRect() const {
  if (GetComponent<Canvas>()) return nullptr;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    const SceneObject& o = t->sceneObject();
    // Looked for before the canvas, so a canvas root that has a RectTransform is itself returned
    // as the parent.
    if (auto* r = o.GetComponent<RectTransform>()) return r;
    if (o.GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->sceneObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
