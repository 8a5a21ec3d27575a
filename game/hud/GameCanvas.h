#pragma once
// The on-foot screen's own controls: the pause button, the quit button, the
// look-sensitivity slider and the take and open buttons (which the look-at
// interaction shows, hides and scales).
//
// At start the pause button opens the pause screen (with the click), quit
// loads the menu at once, and a change of the slider to v applies the look
// sensitivity v + 0.5, so the slider's 0..1 spans 0.5..1.5; then the slider
// is set from the stored "Sensivity" less 0.5, clamped to 0..1 (the default
// 1 sits at the middle). The handler is bound first, so setting the slider
// applies its value at once. The view stores what it applies clamped to
// 0.2..1.3: the two ranges differ, as the game has always had them, so a
// slider past 0.8 applies more than is stored. Last, the take button is
// shrunk to nothing and hidden and the open button hidden.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace Torvend {

class GameCanvas : public engine::Component {
 public:
  static constexpr const char* kSensitivityKey = "Sensivity";
  static constexpr float kSensitivityDefault = 1.0f;
  // The slider stands at the stored sensitivity less this.
  static constexpr float kSliderOffset = 0.5f;

  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::Button> btnQuit;
  engine::Ref<engine::Slider> sliderSens;
  engine::Ref<engine::Button> btnTake;
  engine::Ref<engine::Button> btnInteract;

 protected:
  void OnStart() override;
};

}  // namespace Torvend
