/*
 * Creates canvas objects under a parent, each with a rectangle, and puts pictures on them. Element
 * and Stretch differ in their anchors: a single point gives a fixed size, a span follows the
 * parent. Picture expects an object that already exists.
 */
#include "scenes/prefabs/CanvasElements.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace scenes::prefabs {

engine::SceneObject& Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size, glm::vec2 pivot) {
  engine::SceneObject& o = parent.scene().CreateObject(std::move(name), &parent.transform());
  auto& r = o.AddComponent<engine::RectTransform>();
  // With both anchors on one point, the size delta below is the element's whole size.
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetAnchoredPosition(offset);
  r.SetSizeDelta(size);
  return o;
}

engine::SceneObject& Stretch(engine::SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max) {
  engine::SceneObject& o = parent.scene().CreateObject(std::move(name), &parent.transform());
  auto& r = o.AddComponent<engine::RectTransform>();
  r.SetAnchors(min, max);
  // Zero adds nothing to the anchored span, so the edges meet it exactly.
  r.SetSizeDelta({0.0f, 0.0f});
  return o;
}

engine::Image& Picture(engine::SceneObject& o, const engine::Sprite& sprite, glm::vec4 colour, Pointer pointer) {
  auto& img = o.AddComponent<engine::Image>(colour);
  img.SetSprite(sprite);
  img.SetRaycastTarget(pointer == Pointer::Takes);
  return img;
}

}  // namespace scenes::prefabs
