/*
 * Fades one lamp by easing a material value between maxIntensity, which is dark, and minIntensity,
 * which is fully lit. SetInit must run first; then SetLight, or the brake input on a brake lamp,
 * picks the direction and OnFrame fades until it settles.
 */
#include "game/car/LightCar.h"

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Torvend {

void LightCar::SetInit(Pandrel::Vexa::Physics::CarController* car) {
  // The renderer's own copy: dimming one lamp leaves the others alone.
  if (engine::MeshRenderer* r = GetComponent<engine::MeshRenderer>()) {
    r->material();
    material = r->sharedMaterial();
  }
  // Must precede the first Write, which blackens the emission colour read here.
  if (const engine::Material* m = material.get()) glow = m->emissionColor();
  Write(maxIntensity);
  carController = car;
  curIntencity = maxIntensity;
  isInit = true;
}

void LightCar::Write(float value) const {
  engine::Material* m = material.get();
  if (!m) return;
  m->SetFloat(kRampPower, value);
  const float span = maxIntensity - minIntensity;
  // The scale is inverted: with limits 1 and 5, a value of 2 gives (5 - 2) / 4 = 0.75 of the glow.
  const float lit = span > 0.0f ? engine::Clamp01((maxIntensity - value) / span) : 0.0f;
  m->SetEmission(lit > 0.01f);
  m->SetEmissionColor(glm::vec4(glm::vec3(glow) * lit, glow.a));
}

void LightCar::TurnOnLights(bool on) {
  isTurnOn = on;
  if (on) return;
  isIgnite = false;
  isComplete = true;
  // Written at once, since OnFrame does nothing while the lamp is switched off.
  Write(maxIntensity - kOffDrop);
}

void LightCar::SetLight(bool on) {
  isIgnite = on;
  isComplete = false;
}

void LightCar::OnFrame() {
  if (!isTurnOn || !isInit) return;
  if (typeLight == ::TypeLight::BRAKE) {
    const Pandrel::Vexa::Physics::CarController* car = carController.get();
    const float brake = car ? car->TargetBrake : 0.0f;
    if (brake > kBrakeThreshold) {
      isIgnite = true;
      isComplete = false;
    } else if (isIgnite) {
      // Only on release: clearing isComplete on every unbraked frame would keep the fade running.
      isIgnite = false;
      isComplete = false;
    }
  }
  if (isComplete) return;
  const float share = engine::Clamp01(engine::Time::delta() * kFadeRate);
  if (isIgnite) {
    curIntencity += (minIntensity - curIntencity) * share;
    Write(curIntencity);
    // Easing by a share may never reach the limit, so a margin ends the fade.
    if (curIntencity <= minIntensity + kSettled) isComplete = true;
  } else {
    curIntencity += (maxIntensity - curIntencity) * share;
    Write(curIntencity);
    if (curIntencity >= maxIntensity - kSettled) isComplete = true;
  }
}

}  // namespace Torvend
