#pragma once
// The menu scene: new game, continue, the language switch, the distance
// driven, the menu music and the privacy-policy page.
//
// At start, in this order: the four buttons are bound; the button panel goes
// to its rest place (0, 0); the language comes from the device (Russian, else
// English; never stored) and its flag shows; hasSave = "HasSave" (default 0);
// drivenKm = "_odo" (default 0) rounded half to even; txtDriven = the
// translation of "Distance Driven" + ": {0} km"; the time scale is lifted to 1
// if below; the menu music starts and fades to 0.6 over 2.5 s.
//
// New game writes "LoadSave" 0; Continue writes 2 when a save exists, else 0
// (a new game). Both then click, have the loader load "Game" behind its
// loading screen, slide the button panel to endPanel over 0.8 s and start
// the camera's dolly zoom. A second press while the load runs writes the key
// and clicks again and restarts the slide and the zoom; the loader drops the
// second load. A load that fails (the game scene could not be built) leaves
// the menu where it was: once the loading screen has gone, the panel slides
// back to its rest place, so the player can try again.
//
// The language switch goes 0 -> 1 -> 0, shows the flag, retranslates every
// label in transl at once and rebuilds txtDriven.
//
// The privacy button opens privacyUrl (a setting of the build) through the
// engine's opener, which takes only http and https; with no address set it
// says so in one log line and does nothing.
//
// The button panel is a canvas element: its "local position" is its
// anchored position, and the slide moves its height.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Torvend {

class DollyZoom;
class LocalTranslate;

class MenuManager : public engine::Component {
 public:
  static constexpr float kMusicVolume = 0.6f;
  static constexpr float kMusicFadeIn = 2.5f;
  static constexpr float kPanelSlide = 0.8f;
  // "LoadSave" for the game scene (game/hooks/SaveKeys.h): start afresh, or
  // restore the save.
  static constexpr int kNewGame = 0;
  static constexpr int kContinue = 2;

  engine::Ref<engine::Button> btnStart;
  engine::Ref<engine::Button> btnContinue;
  engine::Ref<engine::Button> btnPrivacy;
  engine::Ref<engine::AudioSource> sourceUI;  // the click
  engine::Ref<engine::RectTransform> panelBtns;
  float endPanel = 0.0f;
  engine::Ref<DollyZoom> dolly;
  engine::Ref<engine::Button> btnLanguage;
  std::vector<engine::Sprite> flags;  // by language number
  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Text> txtDriven;
  std::shared_ptr<engine::AudioClip> musicMenu;
  engine::Ref<engine::AudioSource> musicSource;
  std::vector<engine::Ref<LocalTranslate>> transl;
  int drivenKm = 0;
  int hasSave = 0;
  engine::SystemLanguage language = engine::SystemLanguage::English;
  int idLang = 0;  // 0 English, 1 Russian
  std::string privacyUrl;

  void PlayGame();
  void ContinueGame();
  void NextLang();
  void UpdFlag();
  void Init();
  void PrivacyBtn();

 protected:
  void OnStart() override;

 private:
  void StartLoad();
  void SlidePanel(float y);
  engine::Routine BackIfTheLoadFails();
  void SetDriven();

  engine::RoutineHandle watchLoad_;
};

}  // namespace Torvend
