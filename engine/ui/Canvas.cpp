/*
 * Derives the canvas's scale and root rectangle from the current screen size, and keeps the canvas
 * entered in the CanvasSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

void Canvas::SetReferenceResolution(const glm::vec2& size, float matchWidthOrHeight) {
  reference_ = glm::max(size, glm::vec2(0.0f));
  match_ = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
}

float Canvas::scaleFactor() const {
  if (reference_.x <= 0 || reference_.y <= 0) return 1.0f;
  const glm::vec2 screen(Renderer::CurrentScreenSize());
  // Blending in log space treats doubling and halving alike.
  const float w = std::log2(screen.x / reference_.x), h = std::log2(screen.y / reference_.y);
  // With a 1920 by 1080 reference on a 3840 by 1080 screen, w is 1 and h is 0, so a match of 0.5
  // gives 2^0.5, about 1.41.
  return std::exp2(w + (h - w) * match_);
}

RectLayout Canvas::ScreenLayout(float scaleFactor) {
  const float s = scaleFactor > 1e-6f ? scaleFactor : 1.0f;
  RectLayout l;
  l.toScreen = glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
  l.min = glm::vec2(0.0f);
  l.max = glm::vec2(Renderer::CurrentScreenSize()) / s;
  return l;
}

RectLayout Canvas::rootLayout() const { return ScreenLayout(scaleFactor()); }

void Canvas::OnEnable() { CanvasSystem::Get().Add(*this); }

void Canvas::OnDisable() {
  // Looked up without Get, and skipped when the runtime has no CanvasSystem.
  if (auto* s = sceneObject().scene().runtime().service<CanvasSystem>()) s->Remove(*this);
}

}  // namespace engine
