#include "input/TouchStick.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/store/SavedState.h"

namespace {
constexpr float kMinSensivity = 0.2f;
constexpr float kMaxSensivity = 1.2f;
// The pad turns a little slower than the stick at the same setting.
constexpr float kPadFactor = 0.8f;
}  // namespace

TouchStick::TouchStick(const TouchStick& o)
    : engine::OnScreenControl(o),
      Friction(o.Friction),
      PreserveInertia(o.PreserveInertia),
      m_ControlPath(o.m_ControlPath),
      _sensivity(o._sensivity) {}

void TouchStick::SetControlPath(std::string path) {
  m_ControlPath = std::move(path);
  ControlPathChanged();
}

void TouchStick::OnPointerDown(const engine::PointerEvent& eventData) {
  if (!IsActiveAndEnabled()) return;
  _isCurrentlyTweaking = true;
  OnDrag(eventData);
}

void TouchStick::OnDrag(const engine::PointerEvent& eventData) {
  if (!IsActiveAndEnabled()) return;
  newPos = eventData.delta * _sensivity;
  SendValueToControl(newPos);
  _lastDragFrameNumber = engine::Time::frameCount();
}

void TouchStick::OnPointerUp(const engine::PointerEvent&) {
  if (!IsActiveAndEnabled()) return;
  _isCurrentlyTweaking = false;
  // With inertia the value is left to the frame step's decay.
  if (!PreserveInertia) newPos = glm::vec2(0.0f);
  SendValueToControl(newPos);
}

void TouchStick::OnFrame() {
  if (!PreserveInertia) {
    // A finger held still sends no drags: after two frames without one the
    // look stops.
    if (_lastDragFrameNumber < engine::Time::frameCount() - 2) newPos = glm::vec2(0.0f);
  } else if (!_isCurrentlyTweaking) {
    const float t = std::clamp(Friction * engine::Time::delta(), 0.0f, 1.0f);
    newPos.x += (0.0f - newPos.x) * t;
    newPos.y += (0.0f - newPos.y) * t;
  }
  SendValueToControl(newPos);
}

void TouchStick::OnDisable() {
  newPos = glm::vec2(0.0f);
  _isCurrentlyTweaking = false;
  SendValueToControl(newPos);
  engine::OnScreenControl::OnDisable();
}

void TouchStick::SetSensivity(float sens, bool isStart) {
  const float limited = std::clamp(sens, kMinSensivity, kMaxSensivity);
  _sensivity = limited * kPadFactor;
  if (!isStart) engine::SavedState::Get().SetFloat("Sensivity", limited);
}
