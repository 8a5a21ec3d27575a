/*
 * Holds a number within a range, sets it from the pointer and shows it by moving the anchors of a
 * fill and a handle rectangle. Presses and drags go through SetFromPointer, which turns the screen
 * point into a 0..1 position along the slider's axis. Changes of value, range or rounding pass
 * through Set, which cleans the value, updates the visuals and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// onValueChanged is not copied, so a copy does not call the original's listeners.
Slider::Slider(const Slider& o)
    : Component(o),
      value_(o.value_),
      min_(o.min_),
      max_(o.max_),
      wholeNumbers_(o.wholeNumbers_),
      direction_(o.direction_),
      interactable_(o.interactable_),
      fill_(o.fill_),
      handle_(o.handle_) {}

bool Slider::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(sceneObject()); }

float Slider::Clean(float v) const {
  // The range may be given backwards, but std::clamp needs its low bound first.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clean(v);
  const bool changed = v != value_;
  value_ = v;
  // Done even when the value is unchanged: going from range 0..1 to 0..10 at value 1 moves the
  // handle from the end to a tenth. It comes before the event, so listeners find the slider up to
  // date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool w) {
  wholeNumbers_ = w;
  Set(value_, true);
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

// A backwards range works too: 2.5 in 10..0 gives -7.5 / -10 = 0.75. Equal ends give 0 instead of
// dividing by zero.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : Clamp01((value_ - min_) / (max_ - min_)); }

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Slider::OnCreate() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(const glm::vec2& screen) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const RectLayout l = rect->ComputeLayout();
  glm::vec2 p;
  if (!l.ToLocal(screen, p)) return;
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const int axis = horizontal ? 0 : 1;
  const float span = l.max[axis] - l.min[axis];
  if (span <= 0) return;
  float n = Clamp01((p[axis] - l.min[axis]) / span);
  // Must mirror the flip in UpdateVisuals, or the handle would jump away from the pointer. Right
  // to left, a point at 0.75 gives 0.25, and the handle is drawn at 1 - 0.25 = 0.75.
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (RectTransform* f = fill_.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    if (reversed)
      lo[axis] = 1.0f - n;
    else
      hi[axis] = n;
    f->SetAnchors(lo, hi);
  }
  if (RectTransform* h = handle_.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // Both anchors meet at one point along the axis, so the handle keeps its own length there,
    // while across the axis it stretches with its parent.
    lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
    h->SetAnchors(lo, hi);
  }
}

}  // namespace engine
