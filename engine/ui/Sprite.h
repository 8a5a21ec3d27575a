#pragma once
// A picture for an Image: a texture, or a region of one (an atlas cell).
// uv (0, 0) is the texture's top-left corner.

#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};

  static Sprite Of(std::shared_ptr<Texture> t) { return {std::move(t), glm::vec2(0.0f), glm::vec2(1.0f)}; }
  // A region in pixels, x and y from the top-left.
  static Sprite Region(std::shared_ptr<Texture> t, int x, int y, int width, int height) {
    if (!t) return {};
    const glm::vec2 size(static_cast<float>(t->width()), static_cast<float>(t->height()));
    const glm::vec2 lo(static_cast<float>(x), static_cast<float>(y));
    return {std::move(t), lo / size, (lo + glm::vec2(static_cast<float>(width), static_cast<float>(height))) / size};
  }
  explicit operator bool() const { return static_cast<bool>(texture); }
};

}  // namespace engine
