/*
 * Keeps a light registered with the renderer while it is enabled; disabling skips the removal when
 * the runtime has no renderer.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light::SetSpotAngle(float degrees) { spotAngle_ = std::clamp(degrees, 1.0f, 179.0f); }

void Light::OnEnable() { Renderer::Get().Add(*this); }

void Light::OnDisable() {
  if (auto* r = sceneObject().scene().runtime().service<Renderer>()) r->Remove(*this);
}

}  // namespace engine
