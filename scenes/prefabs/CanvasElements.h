#pragma once
// The pieces every canvas of the game is laid out from, in canvas units of
// the 1280 x 720 reference screen: an element placed by an anchor of its
// parent, one stretched over a span of it, and a picture on an element.

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Image;
class SceneObject;
struct Sprite;
}  // namespace engine

namespace scenes::prefabs {

// Whether a picture takes the pointer (a button's face, a slider's track) or
// lets it through to what lies under it (a backdrop, a needle, an icon).
enum class Pointer { Takes, PassesThrough };

// An element of `size` whose pivot (its middle, unless told) sits `offset`
// from the point `anchor` of its parent (0..1 from the lower left).
engine::SceneObject& Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});

// An element stretched over its parent's span from `min` to `max` (the whole
// parent unless told).
engine::SceneObject& Stretch(engine::SceneObject& parent, std::string name, glm::vec2 min = {0.0f, 0.0f},
                             glm::vec2 max = {1.0f, 1.0f});

// The sprite drawn over the element in `colour`.
engine::Image& Picture(engine::SceneObject& o, const engine::Sprite& sprite, glm::vec4 colour,
                       Pointer pointer = Pointer::Takes);

}  // namespace scenes::prefabs
