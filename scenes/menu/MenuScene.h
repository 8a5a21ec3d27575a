#pragma once
// The "menu" scene, built in stages so that a background load can report
// its progress:
//
//   1. the run's keepers and the content: the localisation table with the
//      word list and the loader with its loading screen (both kept across
//      scene loads; a later menu's copies go again at once), the flags, the
//      click and the menu music;
//   2. the backdrop: the garage at evening with the first car parked before it,
//      the road in front, trees, a stopped sky clock;
//   3. the menu camera with its dolly zoom on the car;
//   4. the menu canvas: the title, the button panel (new game, continue,
//      language with its flag, privacy policy) and the distance driven, and
//      the menu manager wired to all of it.
//
// Every label is written in English and translated by its LocalTranslate;
// the language button switches them all at once.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"

namespace scenes::menu {

inline constexpr const char* kSceneName = "menu";

// Names of the scene's main objects, for code (and tests) that find them.
inline constexpr const char* kLocalizationName = "Localization";
inline constexpr const char* kLoaderName = "Loader";
inline constexpr const char* kLoadingScreenName = "LoadingScreen";
inline constexpr const char* kLoadingBarName = "LoadingBar";
inline constexpr const char* kMenuManagerName = "MenuManager";
inline constexpr const char* kMenuCameraName = "MenuCamera";
inline constexpr const char* kMenuCanvasName = "MenuCanvas";
inline constexpr const char* kPanelName = "ButtonPanel";
inline constexpr const char* kNewGameName = "BtnNewGame";
inline constexpr const char* kContinueName = "BtnContinue";
inline constexpr const char* kLanguageName = "BtnLanguage";
inline constexpr const char* kPrivacyName = "BtnPrivacy";
inline constexpr const char* kFlagName = "Flag";
inline constexpr const char* kDrivenName = "TxtDriven";
inline constexpr const char* kCarName = "MenuCar";

// The menu's tuning, in one place.
struct MenuTuning {
  // The canvas is laid out for this screen and scales to others.
  glm::vec2 reference{1280.0f, 720.0f};
  // The panel slides this far down (canvas units) when a game starts: off
  // the bottom of the screen.
  float endPanel = -760.0f;
  // The dolly: from 9 m away, 4 m/s toward the car for 1.5 s, so the view
  // widens from 40 to about 95 degrees while the car keeps its size.
  float cameraFov = 40.0f;
  glm::vec3 carPosition{1.5f, 0.04f, -4.5f};  // on the garage's apron, out in the light
  float carYaw = 205.0f;                      // nose out toward the road, a little turned
  glm::vec3 lookAt{1.5f, 0.85f, -4.5f};       // the car's middle, what the dolly keeps framed
  glm::vec3 cameraOffset{1.8f, 1.4f, -8.6f};  // from lookAt: by the road, in front of the car
  // The camera aims this far to the left of the car (metres, across its
  // view), so the car stands clear of the menu down the left side.
  float aimAside = 2.4f;
  float dollySpeed = 4.0f;
  float zoomDuration = 1.5f;
  // Early evening: long light, warm sky.
  float skyHour = 17.3f;
  // The menu music's source starts silent; the manager fades it in.
  float musicStartVolume = 0.0f;
};
inline constexpr MenuTuning kMenuTuning{};

std::vector<engine::SceneStage> MenuSceneStages();

}  // namespace scenes::menu
