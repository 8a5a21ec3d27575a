#pragma once
// A lamp of a car: switches its light sources and the glow of its glowing
// meshes on and off, optionally blinking (indicators, hazards).
//
// When created, the light sources on the object and its active children
// are collected and the lamp is shown dark. TurnOn(intensity) lights it at
// that intensity (again with a new intensity, which also restarts the
// blink); TurnOff darkens it. While on and blinking it is lit for the first
// half of each blink interval (0.5 s on, 0.5 s off by default); an interval
// of 0 or less does not blink: the lamp stays on.
//
// Showing the lamp with a value x: lit when clamp01(x) > 0, else dark. Lit:
// each light source on at intensity * maxLightIntensity, and each material
// of each renderer (its own copies) glowing in emissionColor * intensity *
// maxEmissionIntensity. Dark: the lights off and the glow off. The
// brightness always comes from the intensity given at TurnOn; the value
// shown only decides between lit and dark, so TurnOn(0) counts as on but
// shows dark.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace Pandrel::Vexa::Effect {

class CarLight : public engine::Component {
 public:
  static constexpr glm::vec4 kDefaultEmissionColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr float kDefaultMaxEmissionIntensity = 1.0f;
  static constexpr float kDefaultMaxLightIntensity = 1.0f;
  // One on-off cycle a second: the pace of a car's indicators.
  static constexpr float kDefaultBlinkInterval = 1.0f;

  CarLight() = default;
  // Defined where the types it holds handles to are known.
  CarLight(const CarLight& other);

  const std::vector<engine::Ref<engine::MeshRenderer>>& Renderers() const { return _renderers; }
  void SetRenderers(std::vector<engine::Ref<engine::MeshRenderer>> renderers) { _renderers = std::move(renderers); }
  const glm::vec4& EmissionColor() const { return _emissionColor; }
  void SetEmissionColor(const glm::vec4& c) { _emissionColor = c; }
  float MaxEmissionIntensity() const { return _maxEmissionIntensity; }
  void SetMaxEmissionIntensity(float v);  // 0..1
  float MaxLightIntensity() const { return _maxLightIntensity; }
  void SetMaxLightIntensity(float v);  // at least 0
  bool Blink() const { return _blink; }
  void SetBlink(bool blink) { _blink = blink; }
  float BlinkInterval() const { return _blinkInterval; }
  void SetBlinkInterval(float seconds);  // at least 0
  const std::vector<engine::Ref<engine::Light>>& Lights() const { return _lights; }

  bool On() const { return _on; }
  float Intensity() const { return _intensity; }
  float TurnedOnTime() const { return _turnedOnTime; }
  // Whether the lamp shows lit now.
  bool Lit() const { return _lit; }

  void TurnOn(float intensity = 1.0f);
  void TurnOff();
  // The frame's blink at game time `now`.
  void UpdateBlink(float now);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Show(float value);

  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  glm::vec4 _emissionColor = kDefaultEmissionColor;
  float _maxEmissionIntensity = kDefaultMaxEmissionIntensity;
  float _maxLightIntensity = kDefaultMaxLightIntensity;
  bool _blink = false;
  float _blinkInterval = kDefaultBlinkInterval;
  std::vector<engine::Ref<engine::Light>> _lights;
  bool _on = false;
  float _turnedOnTime = 0.0f;
  float _intensity = 0.0f;
  bool _lit = false;
};

}  // namespace Pandrel::Vexa::Effect
