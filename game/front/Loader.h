#pragma once
// The one component that changes scenes: at once, or behind the loading
// screen (a timed load).
//
// A timed load (the routine LoadingScene): isLoading is set and the time
// scale lifted to 1 if it was below; the loading screen's canvas is enabled,
// its group fades in over 0.6 s and the bar empties; after 1 s the scene
// begins to load in the background (it replaces the current one when
// ready). Then, once a frame, the bar follows the load's progress, for at
// most kFrameBudget frames (after that it stays where it was). The loading
// screen stays up until the load is done, however long it takes; then the
// bar shows the load's end, the group fades out over 0.6 s, 0.8 s later the
// canvas is disabled and isLoading clears. The loader is kept across scene
// loads, so the routine goes on in the new scene. Each piece of the loading
// screen is optional: without a fade group nothing fades and the canvas is
// not enabled; without a bar no progress shows; the waits still run.
//
// While a timed load runs every other request, timed or at once, is dropped.
// An unknown scene name is the scene system's error (it logs it); the timed
// load then ends as soon as it would have begun.
//
// The first loader created registers and is kept across loads; a later copy
// (the menu's, when the menu is loaded again) destroys its own object.
// Instance() makes one on an object "Loader", with no loading screen, when
// none is registered.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
struct SceneLoad;
}  // namespace engine

namespace Torvend {

class Loader : public engine::Component {
 public:
  // Scenes the game loads by name.
  static constexpr const char* kGameScene = "Game";  // from the menu, behind the loading screen
  static constexpr const char* kRestartScene = "game";  // after death, at once (the same scene)
  static constexpr const char* kMenuScene = "menu";

  static constexpr float kFadeInSeconds = 0.6f;
  static constexpr float kFadeOutSeconds = 0.6f;
  // The screen is up before the load begins, so the player sees it at once.
  static constexpr float kBeforeLoadSeconds = 1.0f;
  // After the fade-out starts, before the canvas goes.
  static constexpr float kAfterLoadSeconds = 0.8f;
  // Frames the bar follows the load.
  static constexpr int kFrameBudget = 500;

  engine::Ref<engine::CanvasGroup> fade;  // the loading screen's fading group
  engine::Ref<engine::Canvas> canvas;     // enabled only during a timed load
  engine::Ref<engine::Image> fillLoad;    // the progress bar, by fill amount
  bool isLoading = false;

  // The registered loader; a new one (no loading screen) when none is.
  static Loader& Instance();
  static Loader* Registered();

  // isInsantly: the named scene replaces the current one at the end of this
  // frame; else the timed load. Dropped while a timed load runs.
  void LoadScene(std::string_view nameScene, bool isInsantly = false);

  // The background load of the running timed load (none before it begins).
  const std::shared_ptr<const engine::SceneLoad>& load() const { return load_; }

 protected:
  void OnCreate() override;

 private:
  engine::Routine LoadingScene(std::string nameScene);

  std::shared_ptr<const engine::SceneLoad> load_;
  int frameBudget_ = 0;
};

}  // namespace Torvend
