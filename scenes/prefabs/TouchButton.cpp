#include "scenes/prefabs/TouchButton.h"

namespace scenes::prefabs {

void TouchButton::OnPointerDown(const engine::PointerEvent&) {
  held_ = true;
  SendValueToControl({1.0f, 0.0f});
}

void TouchButton::OnPointerUp(const engine::PointerEvent&) {
  held_ = false;
  SendValueToControl({0.0f, 0.0f});
}

void TouchButton::OnDisable() {
  // Hidden while held (the display swaps the controls): let go, so the
  // control does not stay pressed.
  if (held_) SendValueToControl({0.0f, 0.0f});
  held_ = false;
  OnScreenControl::OnDisable();
}

}  // namespace scenes::prefabs
