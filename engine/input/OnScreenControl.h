#pragma once
// Base of the on-screen controls (a touch stick, a look pad, a button): while
// enabled it owns a virtual device of the layout its control path names, and
// what it sends goes to that control, so the action map picks it up like any
// other device's and the game needs no touch code.
//
// Disabling the control (the head-up display hides it) sends nothing more
// and removes its device, so whatever it held goes back to rest.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/ControlPath.h"

namespace engine {

class OnScreenControl : public Component {
 public:
  OnScreenControl() = default;
  OnScreenControl(const OnScreenControl& o) : Component(o) {}
  ~OnScreenControl() override = default;

  // The path of the control fed, e.g. "<Gamepad>/leftStick". Kept by the
  // derived class; changing it while enabled moves to the new control. An
  // empty path feeds nothing; an unknown one is logged and feeds nothing.
  virtual const std::string& controlPath() const = 0;
  virtual void SetControlPath(std::string path) = 0;

  // The virtual device fed while enabled (0 while none).
  int deviceId() const { return deviceId_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Writes the value to the control (a scalar control takes value.x). Does
  // nothing while disabled or when the path names no control.
  void SendValueToControl(glm::vec2 value);
  // Derived classes call this when their path changes.
  void ControlPathChanged();

 private:
  void Attach();
  void Detach();

  int deviceId_ = 0;
  std::optional<ControlPath> control_;
};

}  // namespace engine
