/*
 * Finishes two built cars in a set order: the road and car effects come first, since their results
 * are then linked into the cars' engine bays, the gauges follow, and the game controller receives
 * its references last. The returned kit and the game point at the same gauge objects. Parts looked
 * up in the scene are optional, and a missing one just leaves its references unset here.
 */
#include "scenes/prefabs/DrivingKit.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "game/car/CarManager.h"
#include "game/car/EngineManager.h"
#include "game/flow/GameController.h"
#include "scenes/content/CarSounds.h"
#include "scenes/content/EffectLooks.h"
#include "scenes/content/GaugeSprites.h"
#include "scenes/prefabs/Canvases.h"
#include "scenes/prefabs/CarPrefab.h"
#include "scenes/prefabs/CarTuning.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/cameras/FixedCamera.h"
#include "vehicle/effects/EngineSound.h"
#include "vehicle/gauges/Boostmeter.h"
#include "vehicle/gauges/DigitalRPM.h"
#include "vehicle/gauges/DigitalSpeedmeter.h"
#include "vehicle/gauges/GearIndicator.h"
#include "vehicle/gauges/InputSlider.h"
#include "vehicle/gauges/Speedmeter.h"
#include "vehicle/gauges/Tachometer.h"
#include "vehicle/physics/RoadMaterialList.h"

namespace scenes::prefabs {

DrivingKitRig AddDrivingKit(engine::Scene& s, const CarRig& muscle, const CarRig& suv, const CanvasRefs& canvases,
                            const content::Sprites& sprites, Torvend::GameController& game) {
  const content::CarSounds sounds = content::CarSounds::Make();
  const content::EffectLooks looks = content::EffectLooks::Make();
  const content::GaugeSprites gaugeSprites = content::GaugeSprites::Make();

  DrivingKitRig kit;
  if (auto* list = s.FindObjectOfType<Pandrel::Vexa::Physics::RoadMaterialList>(true))
    kit.road = AddRoadEffects(s, *list, looks, sounds);
  // The muscle car's two pipes, the SUV's one.
  kit.muscle = AddCarEffects(s, muscle, kMuscleTuning, looks, sounds, true);
  kit.suv = AddCarEffects(s, suv, kSuvTuning, looks, sounds, false);
  // The pairs hold addresses into the local kit, so both effect rigs must be filled before this
  // loop reads their engine sounds. A car with no manager, or whose manager has no engine bay, is
  // skipped.
  for (const auto& [car, fx] : {std::pair{&muscle, &kit.muscle}, std::pair{&suv, &kit.suv}})
    if (Torvend::EngineManager* bay = car->manager ? car->manager->engineManager.get() : nullptr)
      bay->engSound = fx->engineSound;

  // The gauges are built against the muscle car's controller alone. The car canvas must exist, as
  // it is dereferenced unchecked, while the speed label may be null.
  kit.gauges = BuildCarGauges(s, canvases.carCanvas->sceneObject(), gaugeSprites, sprites, muscle.controller);
  // The car canvas's plain speed, gear and revs labels give way to the dashboard.
  if (canvases.txtSpeed)
    if (engine::Transform* row = canvases.txtSpeed->sceneObject().transform().parent())
      if (engine::Transform* labels = row->parent()) labels->sceneObject().SetActive(false);
  game.boostM = kit.gauges.boost;
  game.tachoM = kit.gauges.tacho;
  game.speedM = kit.gauges.speed;
  game.digitalM = kit.gauges.digitalSpeed;
  game.digitalRPM = kit.gauges.digitalRPM;
  game.gearInd = kit.gauges.gear;
  game.inputSl = kit.gauges.pedals;

  // The fixed camera is looked up on the changer's own object, so both components have to sit
  // together. Without a changer the game's two camera fields keep their earlier values.
  if (auto* changer = s.FindObjectOfType<Pandrel::Vexa::Camera::CameraChanger>(true)) {
    game.changerCam = changer;
    // The in-car camera: the one whose view lock the driving pause holds.
    game.camBaseCar = changer->sceneObject().GetComponent<Pandrel::Vexa::Camera::FixedCamera>();
  }
  return kit;
}

}  // namespace scenes::prefabs
