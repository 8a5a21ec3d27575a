#pragma once
// One part slot of a car: the fitted part while its object is active, an
// empty place while inactive, and a green, pulsing preview while the player
// carries the part that fits it.
//
// Scene-set: partCar (the slot's part id), typePart (SEAT, ENGINE for an
// engine part, WHEEL, or NONE for body parts), offsetObj (the slot's anchor,
// aimed at by the look-at buttons, the carried part and the fitting effect),
// rend (the slot's renderers) and canInteract (the part opens and shuts, or
// for a seat: the driver's seat). typeCar, oldMaterial and greenMat are set
// by Init at start.
//
// The preview: every renderer shows the green material, and the first one's
// "_Opacity" (drawn as its colour's alpha) swings between 0.5 and 2
// (x 100 / 255) at 1.7 a second, holding 0.15 s at each turning point. A slot with no renderer shows no preview and
// runs no pulse; its flags still follow.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/hooks/GameTypes.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Torvend {

class CarPart : public engine::Component {
 public:
  // The pulse's turning points and pace, in timer units (opacity x 255 / 100).
  static constexpr float kPulseLow = 0.5f;
  static constexpr float kPulseHigh = 2.0f;
  static constexpr float kPulseRate = 1.7f;  // timer units per second
  // Time held at each turning point before the pulse turns, seconds.
  static constexpr float kPulseHold = 0.15f;

  Torvend::CarParts partCar = Torvend::CarParts::None;
  Torvend::TypeCar typeCar = Torvend::TypeCar::Muscle;
  Torvend::TypePart typePart = Torvend::TypePart::NONE;
  engine::Ref<engine::Transform> offsetObj;
  std::vector<engine::Ref<engine::MeshRenderer>> rend;
  std::vector<std::shared_ptr<engine::Material>> oldMaterial;
  std::shared_ptr<engine::Material> greenMat;
  bool canInteract = false;
  bool isInit = false;  // the pulse runs
  float startValue = 0.0f;
  float endValue = 0.0f;
  float timer = 0.0f;
  float timerDelay = 0.0f;
  bool isStart = false;  // the pulse is rising
  bool isGreen = false;
  bool isOpened = false;

  Torvend::TypeCar TypeCar() const { return typeCar; }
  Torvend::TypePart TypePart() const { return typePart; }

  // Takes the slot's car, the preview material from the game controller and
  // each renderer's own material.
  void Init(Torvend::TypeCar car);
  // Starts the preview.
  void SetGreen();
  // Ends the preview: own materials back, pulse stopped.
  void SetDef();

  // The opacity the pulse writes for a timer value.
  static float OpacityOf(float timerValue) { return timerValue * 100.0f / 255.0f; }

 protected:
  void OnFrame() override;
};

}  // namespace Torvend
