/*
 * Opens an OpenGL context through SDL or EGL and owns the frame buffer that drawing goes into.
 * Open() tries the back ends, checks the version, then publishes the window through current and
 * its context's number through generation. A frame runs from BeginFrame() through the drawing to
 * Present(), and ReadPixels() and Screenshot() read the same buffer afterwards. CloseContext()
 * undoes whatever part of an opening succeeded, so failed attempts and the destructor share it.
 */
#include "engine/render/Window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/internal/Gl.h"

namespace engine {
namespace {

// Set only once the context has passed its version check, and cleared by that window's destructor.
Window* current = nullptr;
// The number of the live context, 0 while there is none. GL objects stamped with it can tell
// whether their names still belong to this context.
std::uint64_t generation = 0;
// Never goes back, so a reopened window gets a new number: generation is 1, then 0 while closed,
// then 2. Reusing 1 would make textures of the first context look current in the second.
std::uint64_t lastGeneration = 0;

SDL_Window* Sdl(void* window) { return static_cast<SDL_Window*>(window); }

// A variable that is set but empty counts as not set.
bool HasDisplay() {
  for (const char* v : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* s = std::getenv(v);
    if (s && *s) return true;
  }
  return false;
}

bool ContextIsAtLeast33() {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // 4.0 passes on its major number alone; 3.2 fails on the minor one.
  return major > 3 || (major == 3 && minor >= 3);
}

// Mesa unloads its driver whenever the last context closes. A game that
// reopens its window (and a test run that opens dozens) would load it again
// each time, and the caches the driver keeps in its globals read as leaks to
// LeakSanitizer once its globals are unmapped. Once loaded, it stays.
int PinDriver(dl_phdr_info* info, std::size_t, void*) {
  const char* name = info->dlpi_name;
  // RTLD_NOLOAD finds only a library that is already in the process, so this marks the driver
  // RTLD_NODELETE without ever loading another one.
  if (name && (std::strstr(name, "/dri/") || std::strstr(name, "_mesa.so")))
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // never closed: that is the point
  // Zero lets dl_iterate_phdr go on to the next library; any other value would end the walk here.
  return 0;
}

}  // namespace

std::uint64_t gl::Generation() { return generation; }

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (current) {
    LogError("a window is already open; one at a time");
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  bool ok = false;
  switch (options.mode) {
    case WindowMode::Sdl:
      ok = w->OpenSdl(options);
      break;
    case WindowMode::Surfaceless:
      ok = w->OpenSurfaceless(options);
      break;
    case WindowMode::Auto:
      // A failed attempt has already cleaned up after itself, so the second one starts from an
      // empty Window.
      if (HasDisplay())
        ok = w->OpenSdl(options) || w->OpenSurfaceless(options);
      else
        ok = w->OpenSurfaceless(options) || w->OpenSdl(options);
      break;
  }
  if (!ok) return nullptr;
  if (!ContextIsAtLeast33()) {
    LogError("the OpenGL context is older than 3.3; no drawing");
    w->CloseContext();
    return nullptr;
  }
  dl_iterate_phdr(PinDriver, nullptr);
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->rendererName_ = name ? name : "";
  generation = ++lastGeneration;
  // Set before MakeFrameBuffer() so that, if that fails, the destructor finds itself current and
  // takes back both current and generation.
  current = w.get();
  if (!w->MakeFrameBuffer()) {
    w.reset();
    return nullptr;
  }
  return w;
}

Window::~Window() {
  // The frame buffer's names must be deleted while their context still exists, hence before
  // CloseContext(). A window that failed before becoming current has no frame buffer and skips
  // this.
  if (current == this) {
    FreeFrameBuffer();
    generation = 0;
    current = nullptr;
  }
  CloseContext();
}

Window* Window::Current() { return current; }

bool Window::OpenSdl(const WindowOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogWarning(std::string("no SDL video: ") + SDL_GetError());
    return false;
  }
  // Noted at once, so that CloseContext() gives the subsystem back on every later failure, and
  // only once.
  sdlVideo_ = true;
  // SDL reads these attributes when it makes the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth lives in our own frame buffer; the window's needs none.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  sdl_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!sdl_) {
    LogWarning(std::string("could not open an SDL window: ") + SDL_GetError());
    CloseContext();
    return false;
  }
  sdlContext_ = SDL_GL_CreateContext(Sdl(sdl_));
  if (!sdlContext_) {
    LogWarning(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    CloseContext();
    return false;
  }
  SDL_GL_MakeCurrent(Sdl(sdl_), sdlContext_);
  // Some drivers (Xvfb's, for one) refuse the interval and swap at once;
  // refreshWait() then paces the frames instead.
  vsync_ = o.vsync;
  swapWaits_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  // Game code locks and hides the cursor through App; a window is where
  // that happens. (Relative mouse mode keeps motion coming at the edges.)
  auto applyCursor = [](bool locked, bool visible) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
  };
  App::SetCursorHook(applyCursor);
  // The game may have locked or hidden the cursor before there was a window, so the present state
  // is applied once now.
  applyCursor(App::CursorLocked(), App::CursorVisible());
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Sdl(sdl_), &w, &h);
  // Pixels, not window units; the requested size stands in if SDL reports none.
  size_ = {w > 0 ? w : o.width, h > 0 ? h : o.height};
  mode_ = WindowMode::Sdl;
  return true;
}

bool Window::OpenSurfaceless(const WindowOptions& o) {
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getDisplay) {
    LogWarning("EGL has no platform displays; no surfaceless context");
    return false;
  }
  EGLDisplay dpy = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
    LogWarning("no surfaceless EGL display");
    return false;
  }
  // Stored only after eglInitialize() succeeded, because CloseContext() terminates any display it
  // finds here.
  eglDisplay_ = dpy;
  const char* ext = eglQueryString(dpy, EGL_EXTENSIONS);
  // eglBindAPI() picks desktop OpenGL for the eglCreateContext() below; EGL's default is OpenGL
  // ES.
  if (!ext || !std::strstr(ext, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API)) {
    LogWarning("EGL cannot make a desktop OpenGL context without a surface");
    CloseContext();
    return false;
  }
  // Mesa's surfaceless platform may offer no configs at all; a context
  // without one is fine since we draw only into our own frame buffer.
  EGLConfig config = nullptr;
  const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(dpy, want, &config, 1, &count) || count == 0) config = nullptr;
  const EGLint attribs[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, attribs);
  if (ctx == EGL_NO_CONTEXT) {
    LogWarning("EGL would not make an OpenGL 3.3 core context");
    CloseContext();
    return false;
  }
  eglContext_ = ctx;
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    LogWarning("the surfaceless EGL context would not become current");
    CloseContext();
    return false;
  }
  size_ = {o.width, o.height};
  mode_ = WindowMode::Surfaceless;
  return true;
}

// Skips the steps that were never reached and resets each field, so a second call does nothing.
// The context goes before its window, and the window before SDL's video.
void Window::CloseContext() {
  // The hook calls SDL's mouse functions, so it must not outlive the window and video subsystem.
  if (sdl_) App::SetCursorHook(nullptr);
  if (sdlContext_) {
    SDL_GL_MakeCurrent(Sdl(sdl_), nullptr);
    SDL_GL_DeleteContext(sdlContext_);
    sdlContext_ = nullptr;
  }
  if (sdl_) {
    SDL_DestroyWindow(Sdl(sdl_));
    sdl_ = nullptr;
  }
  if (sdlVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideo_ = false;
  }
  if (eglDisplay_) {
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (eglContext_) eglDestroyContext(eglDisplay_, eglContext_);
    eglTerminate(eglDisplay_);
    eglContext_ = nullptr;
    eglDisplay_ = nullptr;
  }
}

bool Window::MakeFrameBuffer() {
  // Freeing the old buffers first lets this serve both the first opening and each later change of
  // size.
  FreeFrameBuffer();
  const int w = size_.x > 0 ? size_.x : 1, h = size_.y > 0 ? size_.y : 1;
  glGenRenderbuffers(1, &colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &frameBuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  // One renderbuffer holds both depth and stencil, so it is attached once for the two.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("the frame buffer is incomplete; no drawing");
    FreeFrameBuffer();
    return false;
  }
  bufferSize_ = {w, h};
  // A new buffer starts black, not with whatever the driver left there.
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void Window::FreeFrameBuffer() {
  if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  // Zeroed names make a second call harmless and tell BeginFrame() to build a new buffer.
  frameBuffer_ = colorBuffer_ = depthBuffer_ = 0;
  bufferSize_ = {0, 0};
}

// Only size_ changes here; BeginFrame() rebuilds the buffer, so a screenshot taken before the next
// frame still has the old size. Sizes of zero or less are ignored.
void Window::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (sdl_) {
    SDL_SetWindowSize(Sdl(sdl_), width, height);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(sdl_), &w, &h);
    size_ = {w > 0 ? w : width, h > 0 ? h : height};
  } else {
    size_ = {width, height};
  }
}

glm::vec2 Window::ToScreen(glm::vec2 p) const {
  glm::vec2 scale(1.0f);
  if (sdl_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(sdl_), &w, &h);
    // With a window of 800 x 450 units and a frame of 1600 x 900 pixels the scale is 2, so the
    // point (100, 50) becomes (200, 900 - 100) = (200, 800).
    if (w > 0 && h > 0) scale = glm::vec2(size_) / glm::vec2(static_cast<float>(w), static_cast<float>(h));
  }
  return {p.x * scale.x, static_cast<float>(size_.y) - p.y * scale.y};
}

void Window::BeginFrame() {
  if (sdl_) {
    // The user may have dragged the window's edge since the last frame.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(sdl_), &w, &h);
    if (w > 0 && h > 0) size_ = {w, h};
  }
  // Comparing sizes here catches Resize() and dragging alike. After a failed attempt there is no
  // buffer, so the next frame tries again.
  if (size_ != bufferSize_ || !frameBuffer_) MakeFrameBuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glViewport(0, 0, bufferSize_.x, bufferSize_.y);
}

std::chrono::nanoseconds Window::refreshWait() const {
  if (!sdl_ || !vsync_ || swapWaits_) return std::chrono::nanoseconds::zero();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
    return std::chrono::nanoseconds::zero();
  constexpr int kUnknownRefreshHz = 60;  // what nearly every display runs at
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(Sdl(sdl_));
  const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : kUnknownRefreshHz;
  // 60 Hz gives 16,666,666 ns and 144 Hz gives 6,944,444 ns; hz is above zero on both branches.
  return std::chrono::nanoseconds(1'000'000'000LL / hz);
}

void Window::Present() {
  // With no window to copy to, the queued commands are only sent on their way.
  if (!sdl_ || !frameBuffer_) {
    glFlush();
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both rectangles have the same size, so pixels are copied one to one without scaling.
  glBlitFramebuffer(0, 0, bufferSize_.x, bufferSize_.y, 0, 0, bufferSize_.x, bufferSize_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  SDL_GL_SwapWindow(Sdl(sdl_));
  // Puts both bindings back, so that later drawing or reading meets our own buffer and not the
  // window's.
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
}

void Window::Finish() const {
  if (current == this) glFinish();
}

bool Window::ReadPixels(std::vector<std::uint8_t>& rgba) const {
  if (!frameBuffer_ || current != this) return false;
  // The buffer's own size counts, not size_, which may already hold the size for the next frame.
  const int w = bufferSize_.x, h = bufferSize_.y;
  rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows run bottom up; images run top down.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from the outside in. With h = 5, rows 0 and 1 trade places with 4 and 3, and the
  // middle row stays.
  for (int y = 0; y < h / 2; ++y) {
    std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = rgba.data() + static_cast<std::size_t>(h - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return true;
}

bool Window::Screenshot(const std::string& path) const {
  std::vector<std::uint8_t> rgba;
  if (!ReadPixels(rgba)) {
    LogError("no frame to take a screenshot of");
    return false;
  }
  // Written without alpha: blending leaves the frame's alpha meaningless.
  const std::size_t n = rgba.size() / 4;
  std::vector<std::uint8_t> rgb(n * 3);
  for (std::size_t i = 0; i < n; ++i) {
    rgb[i * 3 + 0] = rgba[i * 4 + 0];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  // The last argument is the bytes from one row to the next: 1280 pixels of 3 bytes make 3840.
  if (!stbi_write_png(path.c_str(), bufferSize_.x, bufferSize_.y, 3, rgb.data(), bufferSize_.x * 3)) {
    LogError("could not write the screenshot " + path);
    return false;
  }
  return true;
}

}  // namespace engine
