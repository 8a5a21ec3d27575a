// The game's executable: a window (or none, with --headless) and the frame loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Core.h"

namespace {

struct Options {
  bool headless = false;
  long frames = -1;  // run for ever
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      o.frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end || o.frames < 0) {
        std::fprintf(stderr, "--frames takes a whole number of frames\n");
        return false;
      }
    } else if (a == "--help" || a == "-h") {
      std::printf("usage: game [--headless] [--frames N]\n");
      std::exit(0);
    } else {
      std::fprintf(stderr, "unknown option '%s' (try --help)\n", a.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseOptions(argc, argv, opt)) return 2;

  engine::Runtime runtime;
  SDL_Window* window = nullptr;
  if (!opt.headless) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "no display (%s); running headless\n", SDL_GetError());
      opt.headless = true;
    } else {
      window = SDL_CreateWindow("Road Survival", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                SDL_WINDOW_RESIZABLE);
      if (!window) {
        std::fprintf(stderr, "could not open a window (%s); running headless\n", SDL_GetError());
        opt.headless = true;
      }
    }
  }

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (long frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (window) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) engine::App::RequestQuit();
    }
    if (engine::App::QuitRequested()) break;
    const auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (opt.headless) dt = 1.0f / 60.0f;
    runtime.Frame(dt);
    const int fps = engine::Time::targetFrameRate();
    if (window && fps > 0) {
      const auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(fps));
      const auto spent = clock::now() - now;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    } else if (window) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
