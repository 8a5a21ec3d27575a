/*
 * Turns a wheel's slip into sections of the shared mark mesh, feeding the index that Leave
 * returned last frame into the next call as the link that keeps the strip joined.
 */
#include "vehicle/effects/Skidmark.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "vehicle/effects/SkidmarkMesh.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Effect {

Skidmark::Skidmark(const Skidmark& other) = default;

void Skidmark::OnCreate() {
  WheelEffectBase::OnCreate();
  _mesh = sceneObject().scene().FindObjectOfType<SkidmarkMesh>();
}

void Skidmark::OnFrame() { UpdateMark(); }

void Skidmark::UpdateMark() {
  MoveToContactPosition();
  SkidmarkMesh* mesh = _mesh.get();
  if (!mesh) return;
  const float opacity = SlipAmount() * _maxOpacity;
  const Physics::Wheel* w = Wheel();
  if (opacity > 0.0f && w) {
    // The same index comes back while the wheel has barely moved, so the strip waits there.
    // Opacity replaces the colour's own alpha.
    _lastIndex = mesh->Leave(_lastIndex, w->ContactPosition(), w->GroundNormal(),
                             glm::vec4(_color.r, _color.g, _color.b, opacity), w->Width());
  } else {
    _lastIndex = -1;
  }
}

}  // namespace Pandrel::Vexa::Effect
