#pragma once
// Pointer events of the canvas: the mouse is pointer -1, each finger its own id.
// A component that wants them derives from the handler it needs; the canvas
// routes drag and up to whichever element took the down.
//
// Routing (CanvasSystem): a down goes to the nearest handler of downs at or
// above the topmost element under the pointer; drags and the up go to the
// handlers found there at the down, wherever the pointer is by then; a click
// goes to the nearest click handler when the up lands on the same one that
// the down found.

#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
  int pointerId = -1;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
  glm::vec2 delta{0.0f};          // since the last event of this pointer
  glm::vec2 pressPosition{0.0f};  // where the down happened
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

}  // namespace engine
