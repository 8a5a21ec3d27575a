#pragma once
// A car's lights as a whole: pop-up headlight covers, head lamps and the
// lamps of LightCar. Each SetCovers flips them between off (covers down at
// local angle 0) and on (covers turned to -90 degrees about their local x
// axis, head lamps and lamps on, the display's light icon lit).
//
// Scene-set: lightCovers (turned about their local x axis), brakeLights (the
// car's lamps, of any kind) and headLight (the head lamps' objects).
//
// A cover turn is linear: 1.0 s from rest, 0.6 s when the previous turn is
// still under way; that turn is stopped and the new one starts from the
// angle the covers have reached.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/car/LightCar.h"

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Torvend {

class LightsManager : public engine::Component {
 public:
  // The covers' turn, seconds: from rest, and when reversing a turn under way.
  static constexpr float kTurnSeconds = 1.0f;
  static constexpr float kQuickTurnSeconds = 0.6f;
  // The covers stand this far about x when the lights are on, degrees.
  static constexpr float kCoversUpAngle = -90.0f;

  engine::Ref<engine::Transform> lightCovers;
  std::vector<engine::Ref<LightCar>> brakeLights;
  std::vector<engine::Ref<engine::SceneObject>> headLight;
  bool isOpened = false;  // the lights are on, the covers up
  bool isCompleted = true;

  // Lights off, covers down, each lamp given the car.
  void Init(Pandrel::Vexa::Physics::CarController& car);
  // Lights on when off, off when on.
  void SetCovers();

  bool IsTurning() const { return turn_.IsActive(); }

 private:
  engine::Tween turn_;
};

}  // namespace Torvend
