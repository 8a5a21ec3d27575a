/*
 * Binds the close button once at start; each press looks up the sound manager and the display
 * separately, so the screen still closes when there is no sound manager.
 */
#include "game/hud/PauseCanvas.h"

#include "engine/ui/Graphic.h"  // before Button.h, which needs it whole
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/hud/GUIController.h"

void PauseCanvas::OnStart() {
  if (engine::Button* b = btnClose.get())
    b->onClick.Add(*this, [] {
      if (Torvend::SoundManager* sounds = Torvend::SoundManager::Registered()) sounds->PlaySoundUIRandom();
      if (Torvend::GUIController* gui = Torvend::GUIController::Instance()) gui->HideCanvas(Torvend::CanvasType::Pause);
    });
}
