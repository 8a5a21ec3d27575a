#pragma once
// A button: a click is a press and a release on the same button while it
// is interactable (its own flag and every canvas group above it). Its
// target graphic (the one on its object unless set) shows the state by tint.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Graphic;

class Button final : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  struct Tints {
    glm::vec4 normal{1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  Button() = default;
  // A copy has the same look and no listeners.
  Button(const Button& o);

  Event<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g) { target_ = g; }
  const Tints& tints() const { return tints_; }
  void SetTints(const Tints& t) { tints_ = t; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void OnFrame() override;
  void OnDisable() override;

 private:
  void ShowState();

  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_;
  Tints tints_;
};

}  // namespace engine
