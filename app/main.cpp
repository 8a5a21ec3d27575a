// The game's executable: opens the window (or runs with none), starts the
// engine's services, wires the devices to them and runs the frame loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/SavedState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasSystem.h"

namespace {

struct Options {
  bool headless = false;    // no window and no drawing at all
  long frames = -1;         // run for ever
  std::string screenshot;   // PNG of the last frame
};

void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: game [--headless] [--frames N] [--screenshot FILE.png]\n"
               "  --headless      run with no window and no drawing\n"
               "  --frames N      stop after N frames (with --headless, each frame is 1/60 s)\n"
               "  --screenshot F  write the last frame drawn to F as PNG\n");
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      o.frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end || o.frames < 0) {
        std::fprintf(stderr, "--frames takes a whole number of frames\n");
        return false;
      }
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else if (a == "--help" || a == "-h") {
      Usage(stdout);
      std::exit(0);
    } else {
      std::fprintf(stderr, "unknown option '%s'\n", a.c_str());
      Usage(stderr);
      return false;
    }
  }
  return true;
}

// Devices reach the canvas as pointers: the mouse is pointer -1, each finger
// its own id. Mouse events that SDL makes up from touches are left out, so a
// finger is never seen twice.
void RouteToCanvas(const SDL_Event& e, engine::Window* window) {
  if (!window) return;
  auto& canvas = engine::CanvasSystem::Get();
  const glm::vec2 size = window->size();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        canvas.PointerDown(-1, window->ToScreen({e.button.x, e.button.y}));
      else
        canvas.PointerUp(-1, window->ToScreen({e.button.x, e.button.y}));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      canvas.PointerMove(-1, window->ToScreen({e.motion.x, e.motion.y}));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      const glm::vec2 p{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
      if (e.type == SDL_FINGERDOWN) canvas.PointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION) canvas.PointerMove(id, p);
      else canvas.PointerUp(id, p);
      return;
    }
    default:
      return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseOptions(argc, argv, opt)) return 2;

  engine::Runtime runtime;
  engine::SavedState::Open(engine::KeyValueStore::DefaultFolder("road-survival") / "save.db");

  std::unique_ptr<engine::Window> window;
  if (!opt.headless) {
    window = engine::Window::Open();
    if (!window) {
      std::fprintf(stderr, "no window could be opened; running with no drawing\n");
      opt.headless = true;
    }
  }
  // Services in the order the frame needs them; each would also appear on first use.
  auto& input = engine::InputSystem::Get();
  engine::AudioSystem::Get();
  engine::Tweens::Get();
  if (window) {
    engine::Renderer::Get();
    engine::CanvasSystem::Get();
  }

  input.events.Add([&](const SDL_Event& e) {
    if (e.type == SDL_QUIT) engine::App::RequestQuit();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window)
      window->Resize(e.window.data1, e.window.data2);
    RouteToCanvas(e, window.get());
  });

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (long frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (engine::App::QuitRequested()) break;
    const auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (opt.headless || opt.frames >= 0) dt = 1.0f / 60.0f;  // repeatable runs
    runtime.Frame(dt);
    const int fps = engine::Time::targetFrameRate();
    if (window && opt.frames < 0 && fps > 0) {
      const auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(fps));
      const auto spent = clock::now() - now;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  if (!opt.screenshot.empty()) {
    if (!window) {
      std::fprintf(stderr, "--screenshot needs a window (no drawing was done)\n");
      return 1;
    }
    if (!window->Screenshot(opt.screenshot)) {
      std::fprintf(stderr, "could not write %s\n", opt.screenshot.c_str());
      return 1;
    }
  }
  return 0;
}
