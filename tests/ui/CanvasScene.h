#pragma once
// Small canvases for tests: panels placed by their bottom-left corner in
// pixels, and a probe that writes down every pointer event it is given.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

inline Canvas& MakeCanvas(Scene& s, const char* name, int sortOrder = 0) {
  return s.CreateObject(name).AddComponent<Canvas>(sortOrder);
}

// A panel with an image, corner at `at`, in its parent's bottom-left frame.
inline SceneObject& Panel(Component& parent, const char* name, glm::vec2 at, glm::vec2 size,
                          glm::vec4 color = glm::vec4(1.0f)) {
  SceneObject& o = parent.sceneObject().scene().CreateObject(name, &parent.transform());
  auto& r = o.AddComponent<RectTransform>();
  r.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  r.SetPivot(glm::vec2(0.0f));
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  o.AddComponent<Image>(color);
  return o;
}

inline glm::vec2 Centre(const SceneObject& o) {
  const RectLayout l = o.GetComponent<RectTransform>()->ComputeLayout();
  return l.ToScreen((l.min + l.max) * 0.5f);
}

struct Probe final : Component, PointerDownHandler, DragHandler, PointerUpHandler {
  struct Seen {
    char kind;  // 'd'own, 'm'ove (drag), 'u'p
    PointerEvent e;
  };
  std::vector<Seen> seen;
  void OnPointerDown(const PointerEvent& e) override { seen.push_back({'d', e}); }
  void OnDrag(const PointerEvent& e) override { seen.push_back({'m', e}); }
  void OnPointerUp(const PointerEvent& e) override { seen.push_back({'u', e}); }
  std::string Kinds() const {
    std::string k;
    for (const auto& s : seen) k += s.kind;
    return k;
  }
};

}  // namespace engine::test
