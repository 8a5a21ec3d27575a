#pragma once
// Fades and switches a whole branch of the canvas at once. Alpha multiplies
// the colour of everything at and below the group's object, and nested
// groups multiply together. A group that does not block the pointer lets
// presses fall through its branch to whatever lies below; a group that is
// not interactable leaves its buttons and sliders deaf (they still catch
// the pointer). A disabled group has no effect.

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& o) = default;

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  bool blocksPointer() const { return blocksPointer_; }
  void SetBlocksPointer(bool b) { blocksPointer_ = b; }

  // The product of the alphas of the groups at and above the object.
  static float AlphaAt(const SceneObject& o);
  // Whether every group at and above the object lets it be used.
  static bool InteractableAt(const SceneObject& o);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksPointer_ = true;
};

}  // namespace engine
