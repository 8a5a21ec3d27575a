#pragma once
// The real "menu" scene for scenario tests, started as the game starts it:
// every scene registered, the device's language from the environment, the
// engine's services in the executable's order, stepped at a fixed 1/60 s a
// frame. The player's hand reaches it only through the action system's
// devices: the mouse, on SDL's queue, to the canvas.
//
// Headless by default (the canvas still lays out on a 1280 x 720 screen and
// takes the pointer); with `draw`, an offscreen window for screenshots.

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/SavedState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "scenes/menu/MenuScene.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PointerClick.h"

namespace menutest {

struct MenuOptions {
  const char* language = "en_GB.UTF-8";  // the device's locale
  bool draw = false;
  glm::ivec2 size{1280, 720};
  // Runs before the menu is built: the saved state a player brings.
  std::function<void(engine::KeyValueStore&)> saved;
};

class MenuScene {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit MenuScene(const MenuOptions& o = {}) {
    testsupport::UseNoDisplayNorSoundCard();
    // The device's language for this menu only; put back when it goes.
    if (const char* was = std::getenv("LC_ALL")) previousLanguage_ = was;
    hadLanguage_ = std::getenv("LC_ALL") != nullptr;
    setenv("LC_ALL", o.language, 1);
    runtime_ = std::make_unique<engine::Runtime>();
    if (o.draw) window_ = testsupport::OpenOffscreenWindow(o.size);
    engine::InputSystem::Get();
    engine::PhysicsWorld::Get(*runtime_);
    engine::Tweens::Get();
    engine::Renderer::Get();
    if (!window_) engine::Renderer::Get().SetScreenSize(o.size);
    engine::CanvasSystem::Get();
    if (o.saved) o.saved(engine::SavedState::Get());
    scenes::RegisterScenes(*runtime_);
    EXPECT_NE(runtime_->LoadSceneNow(scenes::menu::kSceneName), nullptr);
  }
  ~MenuScene() {
    engine::InputFeed::Clear();
    runtime_.reset();
    window_.reset();
    if (hadLanguage_)
      setenv("LC_ALL", previousLanguage_.c_str(), 1);
    else
      unsetenv("LC_ALL");
  }
  MenuScene(const MenuScene&) = delete;
  MenuScene& operator=(const MenuScene&) = delete;

  engine::Runtime& runtime() const { return *runtime_; }
  engine::Scene& scene() const { return runtime_->activeScene(); }
  engine::Window* window() const { return window_.get(); }
  engine::KeyValueStore& saved() const { return engine::SavedState::Get(); }

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->Frame(kFrameTime);
  }
  // Frames until ok() holds (checked before each), at most `limit`; how
  // many it took, or -1.
  int Until(int limit, const std::function<bool()>& ok, const std::function<void()>& each = nullptr) {
    for (int f = 0; f < limit; ++f) {
      if (ok()) return f;
      Frame();
      if (each) each();
    }
    return ok() ? limit : -1;
  }

  // The object of that name in the active or the kept scene; throws (failing
  // the test) when there is none.
  engine::SceneObject& Object(std::string_view name) const {
    for (engine::Scene* s : {&runtime_->activeScene(), &runtime_->keptScene()})
      for (const auto& o : s->objects())
        if (o && !o->destroyRequested() && o->name() == name) return *o;
    throw std::runtime_error("no object named " + std::string(name));
  }
  template <class T>
  T* Find() const {
    return runtime_->FindObjectOfType<T>(true);
  }

  // A canvas element's centre on the screen (pixels, origin bottom-left).
  static glm::vec2 Centre(const engine::SceneObject& o) { return testsupport::ScreenCentre(o); }

  // The player clicks the element: the mouse moves there, presses and lets
  // go, then the frame that takes it runs.
  void Click(std::string_view name) {
    testsupport::ClickAt(Object(name));
    Frame();
  }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::Window> window_;
  std::string previousLanguage_;
  bool hadLanguage_ = false;
};

}  // namespace menutest
