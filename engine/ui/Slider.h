#pragma once
// A slider: a value in a range, set by pressing and dragging along its
// rectangle. It moves its fill (anchored from the start to the value) and
// its handle (anchored at the value) when they are set, and tells
// onValueChanged whenever the value changes, by hand or by SetValue.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Component, public PointerDownHandler, public DragHandler {
 public:
  Slider() = default;
  // A copy has the same settings and no listeners.
  Slider(const Slider& o);

  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * n); }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool w);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  bool IsInteractable() const;

  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnCreate() override;

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const glm::vec2& screen);
  void UpdateVisuals();

  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  bool interactable_ = true;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace engine
