/*
 * Sets up the on-foot screen once at start; after that the work happens in the handlers bound
 * here. The pause and slider handlers look up the sound manager, display and controller anew at
 * each event, and skip a step whose object is absent.
 */
#include "game/hud/GameCanvas.h"

#include "engine/core/Maths.h"
#include "engine/store/SavedState.h"
#include "engine/ui/Graphic.h"  // before Button.h, which needs it whole
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/hooks/ControllerHook.h"
#include "game/front/Loader.h"
#include "game/hud/GUIController.h"

namespace Torvend {

void GameCanvas::OnStart() {
  if (engine::Button* b = btnPause.get())
    b->onClick.Add(*this, [] {
      if (SoundManager* sounds = SoundManager::Registered()) sounds->PlaySoundUIRandom();
      if (GUIController* gui = GUIController::Instance()) gui->ShowCanvas(CanvasType::Pause);
    });
  if (engine::Button* b = btnQuit.get())
    b->onClick.Add(*this, [] { Loader::Instance().LoadScene(Loader::kMenuScene, true); });
  if (engine::Slider* s = sliderSens.get()) {
    s->onValueChanged.Add(*this, [](float v) {
      if (ControllerHook* game = ControllerHook::Instance()) game->SetSensivity(v);
    });
    const float stored = engine::SavedState::Get().GetFloat(kSensitivityKey, kSensitivityDefault);
    // A stored 1.2 puts the slider at 0.7; a stored 0.2 gives -0.3, which the clamp raises to 0.
    s->SetValue(engine::Clamp01(stored - kSliderOffset));
  }
  if (engine::Button* b = btnTake.get()) {
    // A pop starts from the scale the button already has, so it is put at zero as well as switched
    // off.
    if (auto* rect = b->GetComponent<engine::RectTransform>()) rect->SetScale(glm::vec2(0.0f));
    b->sceneObject().SetActive(false);
  }
  if (engine::Button* b = btnInteract.get()) b->sceneObject().SetActive(false);
}

}  // namespace Torvend
