#pragma once
// The Game scene's canvases, laid out for a 1280 x 720 reference screen:
//
//   GameCanvas   on foot: the move stick and look pad, jump, run and crouch,
//                the take, open and drop buttons, pause, the vitals bars, the
//                day, the aim dot and the name of what the player looks at
//   CarCanvas    while driving (off until then): the steering stick on the
//                left side, handbrake, lights, camera, get-out and reset on
//                the right, the light and handbrake icons and the panel that
//                names missing parts
//   Overlay      the pause, death and offer screens, faded out
//
// Touch controls feed the action map through virtual devices: the move stick
// the gamepad's left stick, the steering stick the joystick's stick, the look
// pad the mouse's motion, and the buttons the gamepad buttons (and keys) the
// map binds to the same actions.

#include <array>

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Scene;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

class PauseCanvas;
class StickJoy;
class TouchStick;

namespace Torvend {
class GameCanvas;
class GameOverCanvas;
class GUIController;
}  // namespace Torvend

namespace scenes::content {
struct Sprites;
}

namespace scenes::prefabs {

class TouchButton;

// Where each touch control feeds the action map.
inline constexpr const char* kMoveStickPath = "<Gamepad>/leftStick";
inline constexpr const char* kSteerStickPath = "<Joystick>/stick";
inline constexpr const char* kLookPadPath = "<Mouse>/delta";
inline constexpr const char* kJumpPath = "<Gamepad>/buttonWest";
inline constexpr const char* kRunPath = "<Gamepad>/buttonEast";
inline constexpr const char* kCrouchPath = "<Keyboard>/z";
inline constexpr const char* kHandbrakePath = "<Gamepad>/dpad/up";
inline constexpr const char* kLightsPath = "<Gamepad>/dpad/right";
inline constexpr const char* kCameraPath = "<Gamepad>/dpad/down";

struct CanvasRefs {
  // --- on foot ---
  engine::Canvas* gameCanvas = nullptr;
  engine::CanvasGroup* gameGroup = nullptr;
  engine::CanvasGroup* joystick = nullptr;
  StickJoy* moveStick = nullptr;
  TouchStick* lookPad = nullptr;
  engine::SceneObject* aimObj = nullptr;
  engine::SceneObject* btnJump = nullptr;
  engine::SceneObject* btnRun = nullptr;
  engine::SceneObject* btnCrouch = nullptr;
  engine::Button* btnTake = nullptr;
  engine::Button* btnInteract = nullptr;
  engine::CanvasGroup* takeGroup = nullptr;
  engine::CanvasGroup* interactGroup = nullptr;
  engine::Text* takeTxt = nullptr;
  engine::Text* txtInteract = nullptr;
  engine::SceneObject* btnDrop = nullptr;
  engine::Text* txtDrop = nullptr;
  engine::Button* btnPause = nullptr;
  engine::Image* hpSlider = nullptr;
  engine::Image* foodSlider = nullptr;
  engine::Image* thirstSlider = nullptr;
  engine::Text* txtDay = nullptr;
  engine::CanvasGroup* groupTarget = nullptr;
  engine::Text* txtNameTarget = nullptr;
  // --- in the car ---
  engine::Canvas* carCanvas = nullptr;
  engine::CanvasGroup* carGroup = nullptr;
  engine::CanvasGroup* leftSide = nullptr;
  engine::CanvasGroup* rightSide = nullptr;
  StickJoy* steerStick = nullptr;
  engine::Button* btnExit = nullptr;
  engine::Button* btnRestartCar = nullptr;
  engine::Button* btnCarPause = nullptr;
  engine::Image* lightImg = nullptr;
  engine::Image* brakeImg = nullptr;
  engine::Text* txtSpeed = nullptr;
  engine::Text* txtRPM = nullptr;
  engine::Text* txtGear = nullptr;
  engine::SceneObject* panelDetails = nullptr;
  std::array<engine::SceneObject*, 4> detailsGO{};
  std::array<engine::Text*, 3> txtDetails{};
  // --- overlay screens ---
  engine::CanvasGroup* pauseGroup = nullptr;
  engine::CanvasGroup* deathGroup = nullptr;
  engine::CanvasGroup* rewGroup = nullptr;
  engine::Button* btnSave = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Button* btnQuit = nullptr;
  engine::Slider* sliderSens = nullptr;
  engine::Button* btnRestart = nullptr;
  engine::Button* btnContinue = nullptr;
  engine::Button* btnDeathQuit = nullptr;
  engine::Button* btnReward = nullptr;
  engine::Button* btnCloseRew = nullptr;
  engine::Text* txtDriven = nullptr;
  engine::Text* txtDrivenOver = nullptr;
};

CanvasRefs BuildCanvases(engine::Scene& scene, const content::Sprites& sprites);

// The display and the canvas scripts, added to the canvases' own objects and
// given what they show and hide: the display on the on-foot canvas with the
// on-foot screen's buttons, the death screen's and the pause screen's own.
struct DisplayRig {
  Torvend::GUIController* gui = nullptr;
  Torvend::GameCanvas* onFoot = nullptr;
  Torvend::GameOverCanvas* over = nullptr;
  PauseCanvas* pause = nullptr;
};
DisplayRig AddDisplay(const CanvasRefs& canvases);

}  // namespace scenes::prefabs
