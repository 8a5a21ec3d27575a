#pragma once
// The on-screen stick: a knob that follows the finger within a circle and
// sends its deflection (each component -1..1, length at most 1) to a control
// of a virtual device, which the action map reads like a real stick. In
// touchpad mode the knob stays put and the finger's motion, scaled by the
// sensitivity, is sent as a rate.
//
// The component sits on the knob's own rectangle; the knob moves in the
// local units of the nearest rectangle at or above its parent (the circle).
//
// Mended here:
//   * a movement range of 0 (or less) gives no travel and sends (0, 0)
//     instead of dividing by zero;
//   * SetSensivity stores the limited value under "Sensivity", not the raw
//     argument, so the shared key stays within the range the game reads;
//   * disabled while held (the head-up display hides the on-foot controls
//     when the player gets in), the stick goes back to rest: the knob returns
//     and its control reads zero, instead of steering on for ever.
// Pointer events always carry an event here, so there is no missing-event
// case; the canvas is a screen overlay, so no press camera is needed.

#include <string>

#include <glm/glm.hpp>

#include "engine/input/OnScreenControl.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class KeyValueStore;
class RectTransform;
}  // namespace engine

class StickJoy : public engine::OnScreenControl,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::DragHandler {
 public:
  StickJoy() = default;
  StickJoy(const StickJoy& o);

  float movementRange() const { return m_MovementRange; }
  void SetMovementRange(float range) { m_MovementRange = range; }

  const std::string& controlPath() const override { return m_ControlPath; }
  void SetControlPath(std::string path) override;

  void OnPointerDown(const engine::PointerEvent& eventData) override;
  void OnPointerUp(const engine::PointerEvent& eventData) override;
  void OnDrag(const engine::PointerEvent& eventData) override;

  // _sensivity = sens limited to 0.2..1.2; unless isStart, that value is also
  // written to the store under "Sensivity" (and saved with the store).
  void SetSensivity(float sens, bool isStart);
  float sensivity() const { return _sensivity; }

  // Touchpad mode: the knob stays put and finger motion is sent as a rate.
  bool isTouchpad = false;
  // Where SetSensivity writes "Sensivity"; none writes nothing.

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  engine::RectTransform* Knob() const;
  // The screen point in the local units of the nearest rectangle at or above
  // the parent; false when that rectangle is squashed flat.
  bool ToParentLocal(const glm::vec2& screen, glm::vec2& local) const;
  void Rest();

  float m_MovementRange = 50.0f;
  std::string m_ControlPath;
  glm::vec3 m_StartPos{0.0f};
  glm::vec2 m_PointerDownPos{0.0f};
  float _sensivity = 0.2f;
};
