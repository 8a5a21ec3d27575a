#pragma once
// What every test that plays a real scene sets up first: SDL's offscreen
// video and no sound device (the same on every machine, with no display or
// sound card), and, for the tests that draw, an offscreen window.

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/Window.h"

namespace testsupport {

// Keeps whatever the caller's environment already chose.
inline void UseNoDisplayNorSoundCard() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
}

// A window of that size drawn into memory, without waiting for the display.
inline std::unique_ptr<engine::Window> OpenOffscreenWindow(glm::ivec2 size) {
  engine::WindowOptions w;
  w.width = size.x;
  w.height = size.y;
  w.mode = engine::WindowMode::Sdl;
  w.vsync = false;
  auto window = engine::Window::Open(w);
  EXPECT_TRUE(window) << "no offscreen window could be opened";
  return window;
}

}  // namespace testsupport
