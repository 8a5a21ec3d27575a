/*
 * Turns pointer events into a two-component value for the bound control, by one of two routes. As
 * a stick, the start-up code records the knob's resting place, a press records the origin, and
 * each drag measures its offset from that origin, limits it to the movement range, moves the knob
 * and sends the offset as a fraction of the range. As a touchpad, a drag sends the scaled motion
 * of the event and needs no earlier press. Release and disabling share one path back to rest,
 * which sends zero in both modes.
 */
#include "input/StickJoy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/store/SavedState.h"
#include "engine/ui/RectTransform.h"

namespace {
// Both ends lie above zero, so no setting can make the touchpad ignore the finger: a request for 0
// becomes 0.2, and one for 5 becomes 1.2.
constexpr float kMinSensivity = 0.2f;
constexpr float kMaxSensivity = 1.2f;
}  // namespace

// Copies the settings but not the positions: m_StartPos and m_PointerDownPos begin at zero in the
// copy, which records its own resting place in OnStart and its own origin at its first press. A
// new setting must be added to this list by hand, or copies will silently get its default.
StickJoy::StickJoy(const StickJoy& o)
    : engine::OnScreenControl(o),
      isTouchpad(o.isTouchpad),
      m_MovementRange(o.m_MovementRange),
      m_ControlPath(o.m_ControlPath),
      _sensivity(o._sensivity) {}

// The member is replaced before ControlPathChanged runs, so a controlPath() call made from there
// already returns the new path.
void StickJoy::SetControlPath(std::string path) {
  m_ControlPath = std::move(path);
  ControlPathChanged();
}

// Looked up afresh on each call and null when the object has no rectangle, so callers test the
// result; without a knob the stick still sends its values.
engine::RectTransform* StickJoy::Knob() const { return GetComponent<engine::RectTransform>(); }

// The search starts at the parent because the knob itself moves during a drag, and a point
// measured in its own rectangle would shift with it. The first rectangle found decides the result:
// if its conversion fails, the search does not go on to one higher up.
bool StickJoy::ToParentLocal(const glm::vec2& screen, glm::vec2& local) const {
  for (const engine::Transform* t = transform().parent(); t; t = t->parent())
    if (auto* r = t->sceneObject().GetComponent<engine::RectTransform>()) return r->ScreenPointToLocalPoint(screen, local);
  local = screen;  // no rectangle above: screen pixels are the units
  return true;
}

// Drags and Rest place the knob relative to this position, so it has to be taken while the knob is
// at rest. Without a rectangle the position is (0, 0).
void StickJoy::OnStart() {
  const engine::RectTransform* knob = Knob();
  const glm::vec2 p = knob ? knob->anchoredPosition() : glm::vec2(0.0f);
  m_StartPos = glm::vec3(p, 0.0f);
}

// Only the origin is stored; the knob does not move and nothing is sent, so a press away from the
// knob's centre causes no deflection until the finger moves. Touchpad mode works from event deltas
// and has no use for an origin.
void StickJoy::OnPointerDown(const engine::PointerEvent& eventData) {
  if (!IsActiveAndEnabled() || isTouchpad) return;
  glm::vec2 local;
  if (ToParentLocal(eventData.position, local)) m_PointerDownPos = local;
}

void StickJoy::OnDrag(const engine::PointerEvent& eventData) {
  if (!IsActiveAndEnabled()) return;
  if (isTouchpad) {
    // Neither the movement range nor the length limit applies here: at sensitivity 0.5 a delta of
    // (10, 0) is sent as (5, 0).
    SendValueToControl(eventData.delta * _sensivity);
    return;
  }
  glm::vec2 local;
  // When the point cannot be converted, the knob and the last value sent stay as they were.
  if (!ToParentLocal(eventData.position, local)) return;
  // Both points are in the parent's local units, so the movement range is in those units too, not
  // in screen pixels unless no rectangle was found.
  glm::vec2 offset = local - m_PointerDownPos;
  // No travel at all (a range of 0) is a stick that cannot deflect.
  const float range = std::max(m_MovementRange, 0.0f);
  const float len2 = offset.x * offset.x + offset.y * offset.y;
  // Scales the offset back onto the circle while keeping its direction. With a range of 50, an
  // offset of (60, 80) has length 100, is halved to (30, 40) and is sent as (0.6, 0.8). The strict
  // comparison also keeps the division sound: the branch is entered only when the length is above
  // zero, so a zero offset with a zero range skips it.
  if (len2 > range * range) offset *= range / std::sqrt(len2);
  // The offset is added to the resting place, not to the knob's current position, so successive
  // drag events do not accumulate.
  if (engine::RectTransform* knob = Knob()) knob->SetAnchoredPosition(glm::vec2(m_StartPos) + offset);
  // The test avoids dividing zero by zero, which would send NaN to the control.
  SendValueToControl(range > 0.0f ? offset / range : glm::vec2(0.0f));
}

// A release that arrives while the stick is disabled needs no work, as OnDisable has already put
// it to rest.
void StickJoy::OnPointerUp(const engine::PointerEvent&) {
  if (!IsActiveAndEnabled()) return;
  Rest();
}

// Zero is sent in both modes, since a control keeps no record here of the finger having gone. The
// knob is left alone in touchpad mode because drags never moved it.
void StickJoy::Rest() {
  if (!isTouchpad)
    if (engine::RectTransform* knob = Knob()) knob->SetAnchoredPosition(glm::vec2(m_StartPos));
  SendValueToControl(glm::vec2(0.0f));
}

// Calls Rest directly because OnPointerUp returns early on a disabled component. It comes before
// the base class's OnDisable so that the zero goes out ahead of the base's own handling.
void StickJoy::OnDisable() {
  Rest();
  engine::OnScreenControl::OnDisable();
}

// The new value takes effect from the next touchpad drag event; stick mode does not use it. With
// isStart true only the member changes and the saved state is left untouched.
void StickJoy::SetSensivity(float sens, bool isStart) {
  _sensivity = std::clamp(sens, kMinSensivity, kMaxSensivity);
  if (!isStart) engine::SavedState::Get().SetFloat("Sensivity", _sensivity);
}
