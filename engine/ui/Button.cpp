/*
 * Turns pointer events and the interactable state into a tint and a click. The tint is chosen
 * again every frame, so a canvas group switched off above the button shows without any notice
 * being sent to it.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Button::Button(const Button& o) : Component(o), interactable_(o.interactable_), target_(o.target_), tints_(o.tints_) {}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(sceneObject()); }

Graphic* Button::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = IsInteractable();
  ShowState();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ShowState();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnFrame() { ShowState(); }

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic()) g->SetTint(tints_.normal);
}

void Button::ShowState() {
  Graphic* g = targetGraphic();
  if (!g) return;
  // Disabled wins over pressed: a button switched off in mid-press takes the disabled tint
  // although pressed_ is still true.
  g->SetTint(!IsInteractable() ? tints_.disabled : pressed_ ? tints_.pressed : tints_.normal);
}

}  // namespace engine
