#pragma once
// The menu camera's dolly zoom: while the camera moves along its own forward
// axis, its field of view changes so that the target keeps its size on the
// screen. Moving toward the target widens the view; the world behind it
// seems to rush away.
//
// The component sits on the camera's object, which is what moves. Init
// fixes the view height at the target's distance (initHeight, from the
// present field of view). Every frame of the effect the camera moves
// dollySpeed x frame time forward and the field of view becomes
// 2 atan(initHeight / 2 / d), d the new distance. The effect stops after
// zoomDuration seconds (that frame still moves).
//
// A distance of (nearly) 0 has no framing to keep: Init with the camera on
// the target does not start the effect, and a frame on which the camera
// passes through the target keeps the field of view it had.
//
// Scene-set: cam, target, dollySpeed (m/s), zoomDuration (s).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Torvend {

class DollyZoom : public engine::Component {
 public:
  // Below this distance, m, the camera counts as on the target.
  static constexpr float kMinDistance = 1e-3f;

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Transform> target;
  float dollySpeed = 0.0f;
  bool isInit = false;
  float initHeight = 0.0f;
  float zoomDuration = 0.0f;
  float timerDuration = 0.0f;

  void Init();
  // The view height at distance dist for the camera's present field of view.
  float ComputeHeight(float dist) const;
  // The field of view, degrees, that shows `height` at distance `dist`; the
  // camera's present one when dist is (nearly) 0.
  float ComputeFOV(float height, float dist) const;

 protected:
  void OnFrame() override;

 private:
  float Distance() const;
};

}  // namespace Torvend
