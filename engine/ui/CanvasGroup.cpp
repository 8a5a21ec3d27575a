/*
 * Answers for one object by walking from it up through its parents and combining the enabled
 * groups found there. Nothing is cached, so a changed group counts from the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

float CanvasGroup::AlphaAt(const SceneObject& o) {
  // Nested groups at 0.5 and 0.5 give 0.25; no group at all gives 1.
  float a = 1.0f;
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (const auto& c : t->sceneObject().components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) a *= g->alpha_;
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (const auto& c : t->sceneObject().components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable_)
        return false;
  return true;
}

}  // namespace engine
