#pragma once
// An on-screen button that works a button control of a virtual device: 1
// while a finger is down on it, 0 once it lifts. The action map reads it like
// a gamepad's button, so jumping, running and the car's lights reach the
// game the same way from a touch screen as from a keyboard.

#include <string>

#include "engine/input/OnScreenControl.h"
#include "engine/ui/PointerEvent.h"

namespace scenes::prefabs {

class TouchButton : public engine::OnScreenControl, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  TouchButton() = default;
  explicit TouchButton(std::string path) : path_(std::move(path)) {}
  TouchButton(const TouchButton& o) : OnScreenControl(o), path_(o.path_) {}

  const std::string& controlPath() const override { return path_; }
  void SetControlPath(std::string path) override {
    path_ = std::move(path);
    ControlPathChanged();
  }
  bool held() const { return held_; }

  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;

 protected:
  void OnDisable() override;

 private:
  std::string path_;
  bool held_ = false;
};

}  // namespace scenes::prefabs
