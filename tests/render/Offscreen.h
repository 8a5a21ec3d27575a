#pragma once
// Tests that draw: an offscreen window over SDL's offscreen driver (or raw
// EGL), and reading pixels back by screen position (origin bottom-left).

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Window.h"

namespace engine::test {

inline std::unique_ptr<Window> OpenOffscreen(int width, int height, WindowMode mode = WindowMode::Sdl) {
  // Without this SDL looks for X11 and Wayland first.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.mode = mode;
  o.vsync = false;
  return Window::Open(o);
}

struct Pixels {
  std::vector<std::uint8_t> rgba;  // top row first
  int width = 0;
  int height = 0;
  // x from the left, y from the bottom, as screen points are.
  glm::ivec3 At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  glm::ivec3 At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

inline Pixels Read(const Window& w) {
  Pixels p;
  p.width = w.size().x;
  p.height = w.size().y;
  EXPECT_TRUE(w.ReadPixels(p.rgba));
  return p;
}

// A colour 0..1 as the 0..255 the frame holds.
inline glm::ivec3 Bytes(const glm::vec3& c) { return glm::ivec3(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline ::testing::AssertionResult Near(const glm::ivec3& got, const glm::ivec3& want, int tolerance = 3) {
  const glm::ivec3 d = glm::abs(got - want);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << got.x << ", " << got.y << ", " << got.z << ") is not near ("
                                       << want.x << ", " << want.y << ", " << want.z << ")";
}

}  // namespace engine::test
