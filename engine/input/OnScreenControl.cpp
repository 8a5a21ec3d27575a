#include "engine/input/OnScreenControl.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"

namespace engine {

void OnScreenControl::OnEnable() { Attach(); }

void OnScreenControl::OnDisable() { Detach(); }

void OnScreenControl::Attach() {
  control_.reset();
  if (controlPath().empty()) return;  // not set up yet: feeds nothing
  control_ = ControlPath::Parse(controlPath());
  if (!control_) {
    LogError("on-screen control '" + name() + "': unknown control path '" + controlPath() + "'");
    return;
  }
  Runtime& rt = sceneObject().scene().runtime();
  auto* input = rt.service<InputSystem>();
  if (!input) input = &rt.AddService<InputSystem>();
  deviceId_ = input->AddVirtualDevice(control_->layout, "On-screen " + name());
}

void OnScreenControl::Detach() {
  if (deviceId_ == 0) return;
  // Looked up, not made: while a runtime is torn down its input system may be
  // the last thing left, and a fresh one must not appear then.
  if (auto* input = sceneObject().scene().runtime().service<InputSystem>()) input->RemoveVirtualDevice(deviceId_);
  deviceId_ = 0;
}

void OnScreenControl::ControlPathChanged() {
  if (deviceId_ == 0 && !IsActiveAndEnabled()) return;
  Detach();
  if (IsActiveAndEnabled()) Attach();
}

void OnScreenControl::SendValueToControl(glm::vec2 value) {
  if (deviceId_ == 0 || !control_) return;
  if (auto* input = sceneObject().scene().runtime().service<InputSystem>())
    input->WriteControl(deviceId_, *control_, value);
}

}  // namespace engine
