#pragma once
// The game's window and its OpenGL 3.3 core context.
//
// Three ways to run, chosen by the app: an SDL window (which is also what
// SDL_VIDEODRIVER=offscreen gives on a machine with no display), a raw EGL
// surfaceless context for headless runs without SDL, or no Window at all for
// pure logic (the renderer then draws nothing and the game runs on).
//
// Every frame is drawn into the window's own frame buffer and copied to the
// screen when presented, so a screenshot reads the same pixels in all three
// ways, before or after the swap.
//
// The window does not poll events: the input system does, and calls Resize()
// when the user drags the window's edge.

#include <chrono>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class WindowMode {
  Auto,         // SDL when a display (or SDL_VIDEODRIVER) is set, else surfaceless; the other one if that fails
  Sdl,          // an SDL window
  Surfaceless,  // EGL without any window system; pixels only in the frame buffer
};

struct WindowOptions {
  std::string title = "Road Survival";
  int width = 1280;
  int height = 720;
  WindowMode mode = WindowMode::Auto;
  bool resizable = true;
  bool vsync = true;  // visible windows only
};

class Window {
 public:
  // Opens a window with its context, or returns none (with a logged reason).
  // One window at a time.
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The open window, or none.
  static Window* Current();

  WindowMode mode() const { return mode_; }
  // Size of the frame in pixels.
  glm::ivec2 size() const { return size_; }
  void Resize(int width, int height);
  // A point in SDL's window coordinates (origin top-left, y down, in window
  // units, which HiDPI screens scale) as a screen pixel (origin bottom-left,
  // y up), as cameras and canvases take them. A finger's normalised position
  // times the window's size is a window point too.
  glm::vec2 ToScreen(glm::vec2 windowPoint) const;
  // The GL renderer's name, for logs ("llvmpipe ...").
  const std::string& rendererName() const { return rendererName_; }
  // How far apart frames must start for the window not to draw faster than
  // its display refreshes, where presenting does not wait for the display
  // itself: the display's refresh period, 1/60 s when the display does not
  // say. Zero where the swap interval takes effect (the swap waits), and for
  // a window opened without vsync or that no display shows (offscreen,
  // surfaceless), which draws as fast as it is asked to.
  std::chrono::nanoseconds refreshWait() const;

  // The last drawn frame, RGBA, top row first.
  bool ReadPixels(std::vector<std::uint8_t>& rgba) const;
  // The last drawn frame as a PNG file.
  bool Screenshot(const std::string& path) const;

  // The renderer's side: bind the frame buffer at the present size, then
  // show the frame (copy to the window and swap).
  void BeginFrame();
  void Present();
  // Waits until everything asked of the GPU so far is drawn, for benchmarks
  // that time whole frames rather than queued ones.
  void Finish() const;

 private:
  Window() = default;
  bool OpenSdl(const WindowOptions& o);
  bool OpenSurfaceless(const WindowOptions& o);
  void CloseContext();
  bool MakeFrameBuffer();
  void FreeFrameBuffer();

  WindowMode mode_ = WindowMode::Auto;
  glm::ivec2 size_{0};
  std::string rendererName_;
  void* sdl_ = nullptr;  // the SDL window; none for a surfaceless context
  void* sdlContext_ = nullptr;
  bool sdlVideo_ = false;
  bool vsync_ = false;      // asked to keep to the display's refresh
  bool swapWaits_ = false;  // the swap interval was taken: presenting waits for the display
  void* eglDisplay_ = nullptr;
  void* eglContext_ = nullptr;
  unsigned int frameBuffer_ = 0;
  unsigned int colorBuffer_ = 0;
  unsigned int depthBuffer_ = 0;
  glm::ivec2 bufferSize_{0};
};

}  // namespace engine
