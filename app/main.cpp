// The game's executable: opens the window (or runs with none), starts the
// engine's services and runs the frame loop. The input system takes every
// event: quitting, resizing, and the mouse and fingers on the canvas.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Memory.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/SavedState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasSystem.h"
#include "scenes/Scenes.h"
#include "scenes/assets/DataAssets.h"
#include "scenes/menu/MenuScene.h"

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

}  // namespace

int main(int argc, char** argv) {
  // Before anything allocates: the drawing's memory stays with the game
  // from one frame to the next instead of going back to the system.
  engine::KeepFreedMemory();
  Options opt;
  if (!ParseOptions(argc, argv, opt)) return 2;
  // Every data asset is checked before anything opens, so a broken one stops
  // the game here with its fault rather than in the middle of play.
  try {
    scenes::assets::DataAssets::Load();
  } catch (const scenes::assets::AssetError& e) {
    std::fprintf(stderr, "the game cannot start: %s\n", e.what());
    return 1;
  }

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
  // Brought up before the first scene so the menu is built with its devices,
  // sound and drawing in place; the frame visits them in the service order,
  // whatever the order here.
  engine::InputSystem::Get();
  engine::AudioSystem::Get();
  engine::Tweens::Get();
  if (window) {
    engine::Renderer::Get();
    engine::CanvasSystem::Get();
  }

  scenes::RegisterScenes(runtime);
  try {
    if (!runtime.LoadSceneNow(scenes::menu::kSceneName)) {
      std::fprintf(stderr, "no scene named %s\n", scenes::menu::kSceneName);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the %s scene could not be built: %s\n", scenes::menu::kSceneName, e.what());
    return 1;
  }

  using clock = engine::FramePacer::Clock;
  engine::FramePacer pacer;
  auto last = clock::now();
  for (long frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (engine::App::QuitRequested()) break;
    const auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (opt.headless || opt.frames >= 0) dt = 1.0f / 60.0f;  // repeatable runs
    runtime.Frame(dt);
    // Counted runs go as fast as they can; a window keeps to its display and
    // to the scene's target frame rate.
    if (window && opt.frames < 0) {
      const auto period = engine::FramePacer::Period(window->refreshWait(), engine::Time::targetFrameRate());
      const auto wait = pacer.WaitAfterFrame(clock::now(), period);
      if (wait > clock::duration::zero()) std::this_thread::sleep_for(wait);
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
