#pragma once
// What the game controller, the driving-input reader, the look-at
// interaction, the car lights and the vitals ask of the head-up display:
// showing and hiding the overlay screens, the day, the handbrake icon, the
// car canvas, the missing-parts panel, the drop button, the name of the
// looked-at thing, the interact button's caption, the light icon and the
// health and food bars.
//
// The display implements this and registers itself; while none is
// registered every call is skipped, so the game runs without a display (a
// test scene, or a scene still being built).

#include <array>
#include <string>
#include <string_view>

#include "game/hooks/GameTypes.h"

namespace Torvend {

class DisplayHook {
 public:
  DisplayHook() = default;
  DisplayHook(const DisplayHook&) = delete;
  DisplayHook& operator=(const DisplayHook&) = delete;
  // A display that goes away unregisters itself.
  virtual ~DisplayHook();

  // An overlay screen opens or closes; the display holds or resumes the game
  // through the controller's SetPause(screen, ...).
  virtual void ShowCanvas(CanvasType type) = 0;
  virtual void HideCanvas(CanvasType type) = 0;
  // The day shown.
  virtual void SetDay(int day) = 0;
  virtual void SetBrakeUI(bool isOn) = 0;
  // The car canvas (on getting in) and back to the on-foot controls.
  virtual void ShowCarCanvas() = 0;
  virtual void HideCarCanvas() = 0;
  // The missing-parts panel: count names, in the first count entries.
  virtual void DetailsActive(int count, const std::array<std::string, 3>& names) = 0;
  virtual void DetailsDeactive() = 0;
  // Closes the offer screen (with its click).
  virtual void CloseRew() = 0;
  // The drop button of the on-foot screen.
  virtual void SetDropButton(bool shown) = 0;
  // The name of the looked-at thing fades in with name (shown) or out (the
  // label empties at once).
  virtual void ShowTarget(bool isShow, std::string_view name) = 0;
  // The name changes without touching the fade (level texts that follow
  // each refuel step).
  virtual void UpdTextTarget(std::string_view name) = 0;
  // The interact button's caption: the translation of key ("Open", "Get in").
  virtual void UpdTextInteractBtn(std::string_view key) = 0;
  // The light icon lit (with the lights-on sound) or white.
  virtual void SetLightUI(bool isActive) = 0;
  // The health and food bars, each filled to its share 0..1.
  virtual void SetFillHp(float hp) = 0;
  virtual void SetFillFood(float food) = 0;

  static DisplayHook* Instance() { return s_Instance; }
  // Registers display (none: unregisters).
  static void SetInstance(DisplayHook* display) { s_Instance = display; }

 private:
  static inline DisplayHook* s_Instance = nullptr;
};

}  // namespace Torvend
