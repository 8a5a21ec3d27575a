#pragma once
// One car's part slots: swings its doors, hood and trunk, tells whether the
// engine may start, names what is missing and shows a brick under each
// missing wheel.
//
// Scene-set: carParts (the car's slots, in the order of every search and of
// the missing-parts list), carType (which car; handed to every slot at
// start), getOutPos (where the driver gets out), brickGo (the bricks under
// the wheels: front left, front right, back left, back right), engineManager
// (the engine bay, stepped every frame from here) and lightManager (the
// car's lights, given the car by Init). A CarSettings on the same object
// gives the opening records.
//
// A part swings with the car door sound (other clip 8 or 9).

#include <array>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/car/CarPart.h"
#include "game/car/CarSettings.h"
#include "game/car/DynamicPart.h"
#include "game/car/EngineManager.h"
#include "game/car/LightsManager.h"
#include "game/hooks/GameTypes.h"

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Torvend {
class CarItem;
}  // namespace Torvend

namespace Torvend {

class CarManager : public engine::Component {
 public:
  // A door, the hood or the trunk takes this long to swing, seconds.
  static constexpr float kSwingSeconds = 1.0f;

  std::map<CarParts, DynamicPart> dynamicPartsDic;
  engine::Ref<CarSettings> carSettings;
  std::vector<engine::Ref<CarPart>> carParts;
  Torvend::TypeCar carType = Torvend::TypeCar::Muscle;
  engine::Ref<engine::Transform> getOutPos;
  float gasCap = 0.0f;
  float oilCap = 0.0f;
  float coolrantCap = 0.0f;
  engine::Ref<EngineManager> engineManager;
  engine::Ref<LightsManager> lightManager;
  std::array<engine::Ref<engine::SceneObject>, 4> brickGo;

  // The car's physics root; hands it to the car's lights.
  void Init(Pandrel::Vexa::Physics::CarController& carC);
  // Every slot that is set gets Init with carType.
  void InitParts();
  // Swings the part open when shut, shut when open; nothing for a part
  // without an opening record.
  void OpenPart(CarPart& curPart);
  // Shuts every opening part that stands open.
  void CloseParts();
  // True when every ENGINE and WHEEL slot is active.
  bool CheckEngine() const;
  // The first three missing parts in slot order: each missing engine part by
  // its id, all missing wheels as one wheelBackLeft entry; None fills the rest.
  std::array<CarParts, 3> CheckDetails() const;
  // A brick under each missing wheel, none under a fitted one.
  void CheckWheel();
  // The first slot with the given slot's part id, or none.
  CarPart* SearchPart(const CarPart& itm) const;
  // The first slot with the loose item's part id, or none (always none for
  // a can, which has no slot).
  CarPart* SearchPart(const CarItem& itm) const;
  // The item's slot, when it has one, shown (toggle) or hidden.
  void SetInitPart(const CarItem& itm, bool toggle);
  // The item's slot activated and shown as the green preview; none when
  // the item has no slot.
  CarPart* SetGreen(const CarItem& itm);
  void StartEng(bool isStart);
  void SetLightCover();
  void TakePart(CarPart&) {}

  float GasCap() const { return gasCap; }
  void SetGasCap(float v) { gasCap = v; }
  float OilCap() const { return oilCap; }
  void SetOilCap(float v) { oilCap = v; }
  float CoolrantCap() const { return coolrantCap; }
  void SetCoolrantCap(float v) { coolrantCap = v; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Torvend
