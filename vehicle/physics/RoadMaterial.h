#pragma once
// What a kind of ground does to a tyre: a factor on its grip, the rolling
// resistance it replaces the tyre's own with, a bumpy surface (noise of a
// given spatial frequency and height), and which wheel effects it shows.

#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Pandrel::Vexa::Effect {
class WheelSmoke;
class Skidmark;
class SkidSound;
}  // namespace Pandrel::Vexa::Effect

namespace Pandrel::Vexa::Physics {

class RoadMaterial {
 public:
  // A fresh material is smooth asphalt: the tyre's own grip, a typical road
  // rolling-resistance coefficient of 0.015, no bumps.
  static constexpr const char* kDefaultName = "Asphalt";
  static constexpr float kDefaultMuCoef = 1.0f;
  static constexpr float kDefaultRollingResistanceCoef = 0.015f;
  static constexpr float kDefaultBumpPeriod = 0.0f;
  static constexpr float kDefaultBumpAmplitude = 0.0f;

  RoadMaterial() = default;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  float MuCoef() const { return _muCoef; }
  void SetMuCoef(float coef) { _muCoef = coef; }
  float RollingResistanceCoef() const { return _rollingResistanceCoef; }
  void SetRollingResistanceCoef(float coef) { _rollingResistanceCoef = coef; }
  // Factor (1/m) on the contact's world x and z before the noise lookup.
  float BumpPeriod() const { return _bumpPeriod; }
  void SetBumpPeriod(float perMetre) { _bumpPeriod = perMetre; }
  // Height range of the bumps, m.
  float BumpAmplitude() const { return _bumpAmplitude; }
  void SetBumpAmplitude(float metres) { _bumpAmplitude = metres; }

  // The template object of an effect kind (WheelSmoke, Skidmark, SkidSound),
  // or none for any other kind.
  template <class T>
  engine::SceneObject* GetEffectTemplate() const {
    if constexpr (std::is_same_v<T, Effect::WheelSmoke>) return _wheelSmokeTemplate.get();
    else if constexpr (std::is_same_v<T, Effect::Skidmark>) return _skidmarkTemplate.get();
    else if constexpr (std::is_same_v<T, Effect::SkidSound>) return _skidSoundTemplate.get();
    else return nullptr;
  }
  void SetWheelSmokeTemplate(engine::SceneObject* t) { _wheelSmokeTemplate = t; }
  void SetSkidmarkTemplate(engine::SceneObject* t) { _skidmarkTemplate = t; }
  void SetSkidSoundTemplate(engine::SceneObject* t) { _skidSoundTemplate = t; }

 private:
  std::string _name = kDefaultName;
  float _muCoef = kDefaultMuCoef;
  float _rollingResistanceCoef = kDefaultRollingResistanceCoef;
  float _bumpPeriod = kDefaultBumpPeriod;
  float _bumpAmplitude = kDefaultBumpAmplitude;
  engine::Ref<engine::SceneObject> _wheelSmokeTemplate;
  engine::Ref<engine::SceneObject> _skidmarkTemplate;
  engine::Ref<engine::SceneObject> _skidSoundTemplate;
};

}  // namespace Pandrel::Vexa::Physics
