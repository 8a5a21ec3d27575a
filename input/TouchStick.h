#pragma once
// The on-screen look pad: finger motion, scaled by the sensitivity, sent as a
// look rate to a control of a virtual device every frame.
//
// Without inertia a drag's value stands in its own frame and the next two and
// is gone in the third, even with the finger still down. With inertia the
// value stays while the finger is down, and once it lifts decays towards zero
// by Friction per second.
//
// Mended here:
//   * SetSensivity stores the limited value under "Sensivity" (0.2..1.2,
//     before the pad's own 0.8 factor), not the raw argument;
//   * disabled while a finger is on it (the head-up display hides the
//     on-foot controls), the pad forgets the finger and its value, and its
//     control reads zero.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/OnScreenControl.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class KeyValueStore;
}  // namespace engine

class TouchStick : public engine::OnScreenControl,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::DragHandler {
 public:
  TouchStick() = default;
  TouchStick(const TouchStick& o);

  const std::string& controlPath() const override { return m_ControlPath; }
  void SetControlPath(std::string path) override;

  void OnPointerDown(const engine::PointerEvent& eventData) override;
  void OnPointerUp(const engine::PointerEvent& eventData) override;
  void OnDrag(const engine::PointerEvent& eventData) override;

  // _sensivity = sens limited to 0.2..1.2, times 0.8; unless isStart the
  // limited value (without the 0.8) is written to the store under "Sensivity".
  void SetSensivity(float sens, bool isStart);
  float sensivity() const { return _sensivity; }

  // The value last sent.
  glm::vec2 value() const { return newPos; }
  bool tweaking() const { return _isCurrentlyTweaking; }

  // Decay rate per second of the value while PreserveInertia is set.
  float Friction = 3.0f;
  bool PreserveInertia = false;
  // Where SetSensivity writes "Sensivity"; none writes nothing.

 protected:
  void OnFrame() override;
  void OnDisable() override;

 private:
  glm::vec2 newPos{0.0f};
  std::int64_t _lastDragFrameNumber = 0;
  bool _isCurrentlyTweaking = false;
  std::string m_ControlPath;
  float _sensivity = 0.2f;
};
