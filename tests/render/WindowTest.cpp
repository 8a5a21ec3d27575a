// The window's frame: resizing (by code and by the user), screenshots at the
// new size, and turning SDL's window points into the screen points the canvas
// and cameras take.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/render/Offscreen.h"

namespace engine {
namespace {

TEST(WindowTest, OneAtATimeAndResizedFramesReachTheScreenshot) {
  for (WindowMode mode : {WindowMode::Sdl, WindowMode::Surfaceless}) {
    auto window = test::OpenOffscreen(160, 90, mode);
    ASSERT_TRUE(window);
    EXPECT_EQ(Window::Current(), window.get());
    EXPECT_EQ(Window::Open(), nullptr);  // a second one is refused
    Runtime rt;
    rt.NewScene();
    RenderSettings::Get().skyColor = {0, 1, 0};
    Renderer::Get();
    window->Resize(64, 48);
    EXPECT_EQ(Renderer::Get().screenSize(), glm::ivec2(64, 48));
    rt.Frame(0.02f);
    const std::string path = ::testing::TempDir() + "resized.png";
    ASSERT_TRUE(window->Screenshot(path));
    auto png = Texture::Load(path);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 64);
    EXPECT_EQ(png->height(), 48);
    EXPECT_EQ(png->GetPixel(10, 10), glm::u8vec4(0, 255, 0, 255));
    // SDL's top-left corner is the screen's top row.
    EXPECT_EQ(window->ToScreen({0, 0}), glm::vec2(0, 48));
    EXPECT_EQ(window->ToScreen({64, 48}), glm::vec2(64, 0));
  }
  EXPECT_EQ(Window::Current(), nullptr);
}

// Frames drawn where no display shows them are never held back, whatever
// the window asked for: the app keeps such a window uncapped.
TEST(WindowTest, AWindowNoDisplayShowsIsNotPacedToARefresh) {
  for (WindowMode mode : {WindowMode::Sdl, WindowMode::Surfaceless}) {
    for (bool vsync : {true, false}) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      WindowOptions o;
      o.width = 64;
      o.height = 48;
      o.mode = mode;
      o.vsync = vsync;
      auto window = Window::Open(o);
      ASSERT_TRUE(window);
      EXPECT_EQ(window->refreshWait(), std::chrono::nanoseconds::zero()) << (vsync ? "vsync" : "no vsync");
    }
  }
}

// The user drags the window's edge: the input system, which takes every
// event, resizes the window, and the next frame is drawn at the new size.
TEST(WindowTest, TheUserResizingTheWindowReachesTheFrame) {
  for (WindowMode mode : {WindowMode::Sdl, WindowMode::Surfaceless}) {
    auto window = test::OpenOffscreen(160, 90, mode);
    ASSERT_TRUE(window);
    Runtime rt;
    rt.NewScene();
    Renderer::Get();
    InputSystem::Get();
    InputFeed::ResizeWindow({64, 48});
    rt.Frame(0.02f);
    EXPECT_EQ(window->size(), glm::ivec2(64, 48));
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(window->ReadPixels(rgba));
    EXPECT_EQ(rgba.size(), 64u * 48u * 4u);
  }
}

TEST(WindowTest, WithoutAWindowNothingIsDrawnAndTheGameRunsOn) {
  Runtime rt;
  rt.NewScene();
  Renderer::Get().SetScreenSize({800, 480});
  for (int i = 0; i < 3; ++i) rt.Frame(0.02f);
  EXPECT_EQ(Renderer::Get().stats().drawCalls, 0);
  EXPECT_EQ(Renderer::CurrentScreenSize(), glm::ivec2(800, 480));
}

}  // namespace
}  // namespace engine
