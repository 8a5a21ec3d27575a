/*
 * Switches a car's covers, lamps and head lamps as one, with isOpened as the shared state. Init
 * forces everything off without animation; each SetCovers call flips the state, turning the covers
 * by a tween while the lamps and the display icon change at once. isCompleted links one call to
 * the next: it tells whether the last turn ran to its end and so picks the next duration.
 */
#include "game/car/LightsManager.h"

#include <glm/glm.hpp>

#include "engine/tween/Tweens.h"
#include "engine/core/SceneObject.h"
#include "game/car/LightCar.h"
#include "game/hooks/DisplayHook.h"

namespace Torvend {

void LightsManager::Init(Pandrel::Vexa::Physics::CarController& car) {
  for (const engine::Ref<LightCar>& ref : brakeLights)
    if (LightCar* lamp = ref.get()) lamp->SetInit(&car);
  isOpened = false;
  isCompleted = true;
  if (turn_.IsActive()) turn_.Kill();
  if (engine::Transform* covers = lightCovers.get()) covers->SetLocalEulerAngles(glm::vec3(0.0f));
  for (const engine::Ref<LightCar>& ref : brakeLights)
    if (LightCar* lamp = ref.get()) {
      lamp->TurnOnLights(false);
      lamp->sceneObject().SetActive(false);
    }
  for (const engine::Ref<engine::SceneObject>& lamp : headLight)
    if (engine::SceneObject* o = lamp.get()) o->SetActive(false);
}

void LightsManager::SetCovers() {
  // Read before the flag is cleared below, or each turn would be a quick one. A press at rest
  // takes 1.0 s; a second press 0.5 s later finds the covers near -45 degrees and brings them back
  // to 0 in 0.6 s.
  const float duration = isCompleted ? kTurnSeconds : kQuickTurnSeconds;
  isCompleted = false;
  const bool on = !isOpened;
  // A second press mid-turn would leave two tweens fighting over the
  // covers: the new turn replaces the old one from where the covers stand.
  if (turn_.IsActive()) turn_.Kill();
  if (engine::Transform* covers = lightCovers.get()) {
    turn_ = engine::Tweens::Get()
                .LocalRotate(*covers, glm::vec3(on ? kCoversUpAngle : 0.0f, 0.0f, 0.0f), duration)
                .SetEase(engine::Ease::Linear)
                .OnComplete([self = engine::Ref<LightsManager>(this)] {
                  if (LightsManager* lights = self.get()) lights->isCompleted = true;
                });
  } else {
    // With no covers there is no tween to set the flag later, so it is set here.
    isCompleted = true;
  }
  if (DisplayHook* d = DisplayHook::Instance()) d->SetLightUI(on);
  for (const engine::Ref<LightCar>& ref : brakeLights)
    if (LightCar* lamp = ref.get()) {
      lamp->TurnOnLights(on);
      lamp->sceneObject().SetActive(on);
    }
  for (const engine::Ref<engine::SceneObject>& lamp : headLight)
    if (engine::SceneObject* o = lamp.get()) o->SetActive(on);
  isOpened = on;
}

}  // namespace Torvend
