#pragma once
// Keeps one effect of kind T (skid mark, squeal or smoke) per road material
// for the wheel on its object, made from the material's template the first
// time the wheel touches that material, and runs the one of the material
// under the wheel while suppressing the others.
//
// Every frame, when the detector's material has changed since the last
// frame (none counts as a material here: leaving the ground is a change):
//   1. the instance of the material left, if any, is suppressed;
//   2. the new material becomes current; with none, or with no template of
//      this kind, nothing more happens;
//   3. the material's instance is made (a copy of the template under this
//      object) when there is none yet, and unsuppressed.
// Instances are never destroyed; a material met again reuses its instance.
// Making one copies a template, which allocates: that happens once per
// material and wheel, never in a steady frame.

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "vehicle/physics/RoadMaterial.h"
#include "vehicle/physics/RoadMaterialDetector.h"

namespace Pandrel::Vexa::Effect {

template <class T>
class WheelEffectManagerBase : public engine::Component {
 public:
  WheelEffectManagerBase() = default;

  Physics::RoadMaterialDetector* Detector() const { return _detector.get(); }
  const Physics::RoadMaterial* CurrentMaterial() const { return _currentMaterial; }
  // The instance made for a material, or none.
  T* EffectFor(const Physics::RoadMaterial* material) const {
    for (const auto& [m, e] : _effects)
      if (m == material) return e.get();
    return nullptr;
  }
  std::size_t EffectCount() const { return _effects.size(); }

  void UpdateEffect() {
    const Physics::RoadMaterialDetector* detector = _detector.get();
    const Physics::RoadMaterial* material = detector ? detector->Material() : nullptr;
    if (material == _currentMaterial) return;
    if (T* old = EffectFor(_currentMaterial)) old->SetSuppression(true);
    _currentMaterial = material;
    if (!material) return;
    const engine::SceneObject* tmpl = material->template GetEffectTemplate<T>();
    if (!tmpl) return;
    T* effect = EffectFor(material);
    if (!effect) {
      engine::SceneObject& copy = engine::Copy(*tmpl, &transform());
      effect = copy.GetComponentInChildren<T>(true);
      if (!effect) return;
      _effects.emplace_back(material, engine::Ref<T>(effect));
    }
    effect->SetSuppression(false);
  }

 protected:
  void OnCreate() override {
    _detector = GetComponent<Physics::RoadMaterialDetector>();
    _effects.clear();
    // A wheel meets few materials: room for all of a scene's usual ones.
    _effects.reserve(kExpectedMaterials);
  }
  void OnFrame() override { UpdateEffect(); }

 private:
  static constexpr std::size_t kExpectedMaterials = 8;

  engine::Ref<Physics::RoadMaterialDetector> _detector;
  // A wheel meets a handful of materials: a short list serves as the map.
  std::vector<std::pair<const Physics::RoadMaterial*, engine::Ref<T>>> _effects;
  const Physics::RoadMaterial* _currentMaterial = nullptr;
};

}  // namespace Pandrel::Vexa::Effect
