#pragma once
// The player's click on a canvas element, through SDL's queue as a mouse
// would make it: the pointer moves to the middle of the element where the
// canvas lays it out, presses and lets go. The next frame takes the click.

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/input/Controls.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// The middle of a canvas element in screen points (origin bottom left, y up).
inline glm::vec2 ScreenCentre(const engine::SceneObject& element) {
  const engine::RectLayout l = element.GetComponent<engine::RectTransform>()->ComputeLayout();
  return l.ToScreen((l.min + l.max) * 0.5f);
}

inline void ClickAt(const engine::SceneObject& element) {
  const glm::vec2 screen = ScreenCentre(element);
  // SDL's window points: origin top left, y down.
  const float height = static_cast<float>(engine::Renderer::CurrentScreenSize().y);
  const glm::ivec2 at(static_cast<int>(screen.x), static_cast<int>(height - screen.y));
  engine::InputFeed::MoveMouse({0, 0}, at);
  engine::InputFeed::SetMouseButton(engine::MouseButton::Left, true, at);
  engine::InputFeed::SetMouseButton(engine::MouseButton::Left, false, at);
}

}  // namespace testsupport
