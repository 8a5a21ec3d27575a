/*
 * Drives the lights and glowing materials of one lamp from a single stored intensity. TurnOn and
 * TurnOff store the state and then paint it through Show, and while the lamp blinks the frame
 * callback repaints it from the time since it was lit. Show takes the brightness from the stored
 * intensity, not from its argument, so that field has to be set before the call.
 */
#include "vehicle/effects/CarLight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Pandrel::Vexa::Effect {

CarLight::CarLight(const CarLight& other) = default;

void CarLight::SetMaxEmissionIntensity(float v) { _maxEmissionIntensity = engine::Clamp01(v); }
void CarLight::SetMaxLightIntensity(float v) { _maxLightIntensity = std::max(v, 0.0f); }
void CarLight::SetBlinkInterval(float seconds) { _blinkInterval = std::max(seconds, 0.0f); }

void CarLight::OnCreate() {
  std::vector<engine::Light*> found;
  sceneObject().GetComponentsInChildren<engine::Light>(found, false);
  _lights.assign(found.begin(), found.end());
  _on = false;
  _intensity = 0.0f;
  Show(0.0f);
}

void CarLight::TurnOn(float intensity) {
  // Repeating the same intensity keeps the start time, so a caller may ask for it every frame
  // without holding the blink in its lit half.
  if (_on && _intensity == intensity) return;
  _on = true;
  _turnedOnTime = engine::Time::time();
  _intensity = intensity;
  Show(intensity);
}

void CarLight::TurnOff() {
  _on = false;
  _intensity = 0.0f;
  Show(0.0f);
}

void CarLight::OnFrame() { UpdateBlink(engine::Time::time()); }

void CarLight::UpdateBlink(float now) {
  if (!_on || !_blink) return;
  // With no interval there is no cycle to blink in: the lamp stays on.
  if (!(_blinkInterval > 0.0f)) {
    Show(_intensity);
    return;
  }
  // With a 1 s interval and a lamp lit at 10 s, time 10.3 gives phase 0.3 and shows lit, 10.7
  // gives 0.7 and shows dark.
  const float phase = std::fmod(now - _turnedOnTime, _blinkInterval);
  Show(phase <= 0.5f * _blinkInterval ? _intensity : 0.0f);
}

void CarLight::Show(float value) {
  // The clamp serves this test alone: a negative value shows dark, while an intensity of 2 still
  // doubles the brightness below.
  const bool lit = engine::Clamp01(value) > 0.0f;
  _lit = lit;
  for (const auto& l : _lights) {
    engine::Light* light = l.get();
    if (!light) continue;
    if (lit) {
      if (!light->enabled()) light->SetEnabled(true);
      light->SetIntensity(_intensity * _maxLightIntensity);
    } else if (light->enabled()) {
      light->SetEnabled(false);
    }
  }
  const glm::vec4 glow = _emissionColor * _intensity * _maxEmissionIntensity;
  for (const auto& r : _renderers) {
    engine::MeshRenderer* renderer = r.get();
    if (!renderer) continue;
    for (int i = 0; i < renderer->materialCount(); ++i) {
      engine::Material* m = renderer->material(i);
      if (!m) continue;
      if (lit) {
        if (!m->emission()) m->SetEmission(true);
        m->SetEmissionColor(glow);
      } else if (m->emission()) {
        m->SetEmission(false);
      }
    }
  }
}

}  // namespace Pandrel::Vexa::Effect
