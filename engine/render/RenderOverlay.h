#pragma once
// Something drawn over the finished world each frame (the canvases), into
// the frame buffer that is bound, before the frame is shown.

#include <glm/glm.hpp>

namespace engine {

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual void DrawOverlay(glm::ivec2 frameSize) = 0;
};

}  // namespace engine
