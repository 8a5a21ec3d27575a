#pragma once
// The canvas service: lays out every enabled canvas each frame, routes
// pointers to its elements and draws it over the world.
//
// Pointers arrive through PointerDown / PointerMove / PointerUp, in screen
// pixels with the origin at the bottom-left. The input system hands it the
// mouse and the fingers (see InputSystem.h), so the game and its tests reach
// the canvas by the same path. Each pointer id (the mouse -1, each finger its
// own) is tracked on its own, so two fingers can hold two controls. The
// element under a pointer is the topmost graphic that is a pointer target, on
// the canvas of highest sort order, not inside a canvas group that lets the
// pointer through. See PointerEvent.h for who receives which event.

#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderOverlay.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class CanvasBackend;
class Component;
class Graphic;
class Renderer;
class SceneObject;

class CanvasSystem final : public Service, public RenderOverlay {
 public:
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::Canvas;
  // The canvas system of the current runtime (made on first use).
  static CanvasSystem& Get();
  CanvasSystem();
  ~CanvasSystem() override;

  void PointerDown(int pointerId, glm::vec2 screen);
  void PointerMove(int pointerId, glm::vec2 screen);
  void PointerUp(int pointerId, glm::vec2 screen);
  bool IsPointerDown(int pointerId) const;
  // Lets go of every pointer without telling anyone (focus lost, scene gone).
  void ReleaseAllPointers();

  // The object of the topmost pointer target under a screen point, or none.
  SceneObject* Raycast(glm::vec2 screen);

  glm::vec2 screenSize() const;

  // The canvas font: whether it has every character of a text, and a text's size.
  static bool CanDraw(std::string_view text);
  static glm::vec2 MeasureText(std::string_view text, float size, float wrapWidth = 0.0f);

  void DrawOverlay(glm::ivec2 frameSize) override;
  void SceneUnloading(Scene&) override { ReleaseAllPointers(); }

 private:
  friend class Canvas;
  void Add(Canvas& c);
  void Remove(Canvas& c);

  struct Element {
    Graphic* graphic;
    RectLayout layout;
    float alpha;
    bool hit;  // takes the pointer
  };
  struct Pointer {
    int id = 0;
    bool down = false;
    Ref<Component> downTarget, dragTarget, upTarget, clickTarget;
    glm::vec2 press{0.0f};
    glm::vec2 last{0.0f};
  };
  static constexpr int kMaxPointers = 16;

  void Layout();
  void Visit(const SceneObject& o, const RectLayout& parent, float alpha, bool blocks, bool root);
  Pointer* Find(int id);

  Renderer* renderer_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> order_;
  std::vector<Element> elements_;
  Pointer pointers_[kMaxPointers];
  std::uint64_t serial_ = 0;
  std::unique_ptr<CanvasBackend> backend_;
};

}  // namespace engine
