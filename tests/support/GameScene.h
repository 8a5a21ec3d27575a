#pragma once
// The real "Game" scene for tests: built through the runtime's registry as
// the game builds it, stepped at a fixed 1/60 s a frame, with input fed only
// through the action system's devices (keys, mouse, pads on SDL's queue), so
// a scenario test plays the game the way a player does.
//
// Headless by default: no window, no drawing, real Bullet physics, an
// in-memory saved state. With `draw`, an offscreen window and the renderer
// and canvas services come up first, for screenshot tests.
//
// The car helpers (Release, PlaceOnRoad) are for physics tests that drive a
// car's controller directly, bypassing the game's get-in flow.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Controls.h"
#include "game/hooks/GameTypes.h"

namespace engine {
class Window;
}

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace gametest {

struct GameSceneOptions {
  bool draw = false;          // an offscreen window, the renderer and the canvases
  glm::ivec2 size{1280, 720};
  bool loopbackAudio = false;  // sound mixed into memory (AudioSystem::Render) for tests that listen
  // The game's random source is seeded with this for the scene's life and put
  // back as it was afterwards, so a scenario meets the same world whatever
  // ran before it in the same program.
  std::uint64_t seed = engine::Random::kDefaultSeed;
};

class GameScene {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit GameScene(GameSceneOptions options = {});
  ~GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  engine::Runtime& runtime() const { return *runtime_; }
  engine::Scene& scene() const { return runtime_->activeScene(); }
  // The offscreen window (none when headless).
  engine::Window* window() const { return window_.get(); }

  // Frames of 1/60 s each.
  void Frame(int frames = 1);
  void Run(float seconds);

  // --- input, through the action system ----------------------------------------------
  void Press(engine::Key key);
  void Release(engine::Key key);
  // Holds a key for a number of frames, then lets it go.
  void Hold(engine::Key key, int frames);
  void MoveMouse(glm::ivec2 by);

  // --- finding things -------------------------------------------------------------------
  // The object of that name, active or not; throws (failing the test) when missing.
  engine::SceneObject& Object(std::string_view name) const;
  engine::SceneObject* FindObject(std::string_view name) const;
  template <class T>
  T* Find() const {
    return scene().FindObjectOfType<T>(true);
  }
  Pandrel::Vexa::Physics::CarController& Car(Torvend::TypeCar type) const;

  // --- direct car handling for physics tests --------------------------------------------
  // Makes the car's body dynamic and its controller live, as getting in does.
  void Release(Torvend::TypeCar type);
  // Puts the car on the start tile's road at world x, heading down the road
  // (towards -x), still; its wheels and drivetrain at rest.
  void PlaceOnRoad(Torvend::TypeCar type, float x);
  // The same anywhere: the body's origin at `at` (on the ground), heading -x.
  void PlaceAt(Torvend::TypeCar type, const glm::vec3& at);

 private:
  engine::Random::State keptRandom_;  // as it was before the scene; put back when it goes
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::Window> window_;
};

}  // namespace gametest
