#pragma once
// One lamp of a car. Its glow is the float "_RampPower" of its own material:
// minIntensity when lit, maxIntensity when unlit, fading between the two by
// the share clamp01(frame time x 7) of the gap each frame. A lamp fades only
// while the car's lights are on (TurnOnLights(true)); switched off it drops
// at once to maxIntensity - 0.1. A brake lamp lights by itself while the
// car's TargetBrake is above 0.2; other lamps keep the state SetLight gave.
//
// Scene-set: maxIntensity, minIntensity (below maxIntensity), typeLight, and
// a renderer on the same object whose material has "_RampPower" and a glow
// colour. SetInit (from the car's lights) takes the car and a copy of the
// material for this lamp alone. The drawing shows the glow: the material's
// emission at the share of the way from the unlit to the lit value, so the
// lamp is dark unlit and glows fully lit.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

// The kind of a lamp.
enum class TypeLight : int { BRAKE = 0, REVERSE = 1, Head = 2 };

namespace Torvend {

class LightCar : public engine::Component {
 public:
  static constexpr const char* kRampPower = "_RampPower";
  // The gap to the level closes by frame time x this each frame.
  static constexpr float kFadeRate = 7.0f;
  // The fade counts as settled this close to its level.
  static constexpr float kSettled = 0.1f;
  // A brake lamp lights while TargetBrake is above this.
  static constexpr float kBrakeThreshold = 0.2f;
  // Switched off, the lamp shows this much below its unlit level.
  static constexpr float kOffDrop = 0.1f;

  float maxIntensity = 0.0f;
  float minIntensity = 0.0f;
  ::TypeLight typeLight = ::TypeLight::BRAKE;
  bool isIgnite = false;
  bool isComplete = false;
  bool isTurnOn = false;
  engine::Ref<Pandrel::Vexa::Physics::CarController> carController;
  bool isInit = false;
  std::shared_ptr<engine::Material> material;
  float curIntencity = 0.0f;
  glm::vec4 glow{0.0f};  // the material's glow colour, taken at SetInit

  void SetInit(Pandrel::Vexa::Physics::CarController* car);
  void TurnOnLights(bool on);
  void SetLight(bool on);

 protected:
  void OnFrame() override;

 private:
  void Write(float value) const;
};

}  // namespace Torvend
