/*
 * Gives a graphic its rectangle on demand, and a draw colour of base times tint, faded by alpha
 * and clamped to 0..1.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
  if (auto* r = GetComponent<RectTransform>()) return *r;
  return sceneObject().AddComponent<RectTransform>();
}

glm::vec4 Graphic::DrawColor(float alpha) const {
  glm::vec4 c = color_ * tint_;
  c.a *= alpha;
  return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
}

}  // namespace engine
