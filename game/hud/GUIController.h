#pragma once
// The game scene's head-up display: the vitals bars, the day, the name of
// what the player looks at, the light and handbrake icons, the missing-parts
// panel, the swap between the on-foot controls and the car canvas, and the
// three overlay screens (pause, death, and the offer at the locked second
// car) that hold the game while they are up.
//
// Screens. Showing one fades it in (its object switched on, alpha to 1 over
// 0.3 s), lets it take the pointer and holds the game; the pause and death
// screens first write the distance driven and send the car canvas behind
// them (sort order -2). Hiding fades it out (alpha to 0 over 0.4 s, then its
// object switched off), lets the pointer through, brings the car canvas
// back (sort order 1) and lets the game go. Each screen holds the game on
// its own (the controller's SetPause(screen, ...)): the game resumes only
// when no screen holds it, so closing the pause screen never resumes the
// game behind the death screen. A screen shown again while its fade-out
// runs stops that fade first, so the fade's end never hides the screen
// that is up again. Showing or hiding Game or Car does nothing.
//
// Target name: ShowTarget fades the label's group in or out over 0.4 s from
// the alpha it has reached (hiding empties the label at once); the fade
// ends early above 0.95 or below 0.05. While driving, the get-out and reset
// buttons show only below 5 mph.
//
// Every visible text goes through the localisation lookup by its English
// wording; numbers follow through fixed patterns (": {0}", ": {0} km").
//
// Scene-set: every reference below; the display makes none of them. One
// display registers (the first made); Instance() yields none when none is.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/hooks/DisplayHook.h"
#include "game/hooks/GameTypes.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace Torvend {

class GUIController : public engine::Component, public DisplayHook {
 public:
  // Screen fades, s: in (the flag set), in (the flag clear), out.
  static constexpr float kFadeInSeconds = 0.3f;
  static constexpr float kFadeInSlowSeconds = 0.4f;
  static constexpr float kFadeOutSeconds = 0.4f;
  // The car canvas's side panels fade in over this when the player gets in, s.
  static constexpr float kSidePanelsSeconds = 0.8f;
  // The car canvas's sort order behind a screen, and in front again.
  static constexpr int kCarCanvasBehind = -2;
  static constexpr int kCarCanvasFront = 1;
  // The target name's fade ends early past these alphas.
  static constexpr float kTargetShownAlpha = 0.95f;
  static constexpr float kTargetHiddenAlpha = 0.05f;
  // The get-out and reset buttons show below this speed, mph.
  static constexpr float kCarButtonsMaxMph = 5.0f;
  // Icon colours.
  static constexpr glm::vec4 kIconOff{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kLightOn{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kBrakeOn{1.0f, 0.0f, 0.0f, 1.0f};

  GUIController() = default;
  GUIController(const GUIController&) = delete;
  GUIController& operator=(const GUIController&) = delete;

  // --- scene references, in the display's order ------------------------------------
  engine::Ref<engine::CanvasGroup> gameGroup;  // held for the scene
  engine::Ref<engine::CanvasGroup> pauseGroup;
  engine::Ref<engine::CanvasGroup> rewGroup;
  engine::Ref<engine::CanvasGroup> deathGroup;
  engine::Ref<engine::CanvasGroup> carGroup;  // held for the scene
  engine::Ref<engine::Canvas> carCanvas;
  engine::Ref<engine::Image> hpSlider;
  engine::Ref<engine::Image> foodSlider;
  engine::Ref<engine::Image> thirstSlider;
  engine::Ref<engine::Text> txtDay;
  engine::Ref<engine::Text> txtNameTarget;
  engine::Ref<engine::CanvasGroup> groupTarget;
  engine::Ref<engine::Text> takeTxt;            // held for the scene
  engine::Ref<engine::CanvasGroup> btnTake;     // held for the scene
  engine::Ref<engine::CanvasGroup> btnInteract; // held for the scene
  engine::Ref<engine::SceneObject> aimObj;
  engine::Ref<engine::SceneObject> btnDrop;
  engine::Ref<engine::Text> txtInteract;
  engine::Ref<engine::Text> txtDrop;
  engine::Ref<engine::CanvasGroup> btnRefuel;  // held for the scene
  engine::Ref<engine::Button> btnSave;
  engine::Ref<engine::Button> btnLoad, btnRestart, btnContinue;  // held; nothing binds them
  engine::Ref<engine::Button> btnExit;
  engine::Ref<engine::Button> btnRestartCar;
  engine::Ref<engine::CanvasGroup> leftSide;
  engine::Ref<engine::CanvasGroup> rightSide;
  engine::Ref<engine::SceneObject> btnJump;
  engine::Ref<engine::CanvasGroup> joystick;
  engine::Ref<engine::SceneObject> btnRun;
  engine::Ref<engine::Button> btnReward;
  engine::Ref<engine::Button> btnCloseRew;
  engine::Ref<engine::Image> lightImg;
  engine::Ref<engine::Image> brakeImg;
  engine::Ref<engine::Text> txtDriven;
  engine::Ref<engine::Text> txtDrivenOver;
  engine::Ref<engine::SceneObject> panelDetails;
  std::array<engine::Ref<engine::SceneObject>, 4> detailsGO;  // row 3 shows with the third name
  std::array<engine::Ref<engine::Text>, 3> txtDetails;
  // --- the target name's fade, and the car canvas ---------------------------------------
  bool isShowing = true;
  bool isComplete = true;
  float currentLerpTime = 0.0f;
  float lerpTimeRotate = 0.4f;
  float oldAlpha = 0.0f;
  float targetAlpha = 0.0f;
  bool inCar = false;
  int oldSort = 0;

  // The registered display, or none; never makes one.
  static GUIController* Instance();

  // --- overlay screens ---------------------------------------------------------------
  void ShowCanvas(CanvasType type) override;
  void HideCanvas(CanvasType type) override;
  // Whether a screen is up (shown and not since hidden).
  bool IsShown(CanvasType type) const;
  // The pause key: closes the pause screen when it is up, else opens it
  // unless the death or offer screen is up (the key never reaches past them).
  void TogglePause();

  // --- values ------------------------------------------------------------------------
  void SetDay(int day) override;
  void SetDistDrive();
  void SetFillHp(float hp) override;
  void SetFillFood(float food) override;
  void SetFillThirst(float thirst);

  // --- the looked-at thing and the on-foot buttons ------------------------------------
  void ShowTarget(bool isShow, std::string_view name = {}) override;
  void UpdTextTarget(std::string_view name = {}) override;
  void UpdTextInteractBtn(std::string_view key) override;
  void ShowDropBtn(bool isShow);
  void SetDropButton(bool shown) override { ShowDropBtn(shown); }

  // --- in the car ----------------------------------------------------------------------
  void ShowCarCanvas() override;
  void HideCarCanvas() override;
  void HideGameUI();
  void ShowGameUI();
  void DetailsActive(int id, std::string_view part1, std::string_view parts2 = {}, std::string_view parts3 = {});
  void DetailsActive(int count, const std::array<std::string, 3>& names) override;
  void DetailsDeactive() override;
  void SetLightUI(bool isActive) override;
  void SetBrakeUI(bool isActive) override;
  void ShowAds(bool isShow);

  // --- buttons -------------------------------------------------------------------------
  // The pause screen's save: the game is saved (and committed to the store)
  // before the screen closes.
  void Save();
  void Reward();
  void CloseRew() override;
  void BtnContinue();
  void BtnExit();

  // The start layout: every screen faded out and deaf, no target name, the
  // car canvas off, the captions set, the drop button hidden.
  void SetInit();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::CanvasGroup* Group(CanvasType type) const;
  void FadeIn(CanvasType type, engine::CanvasGroup& group, bool quick);
  void FadeOut(CanvasType type, engine::CanvasGroup& group);
  static int Index(CanvasType type) { return static_cast<int>(type); }

  std::array<engine::Tween, 5> fades_{};  // the running fade of each screen
  std::array<bool, 5> shown_{};
  std::string text_;  // reused for the texts built from patterns
};

}  // namespace Torvend
