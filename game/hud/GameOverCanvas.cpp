/*
 * Binds the three buttons once at start, passing over an empty reference; Continue alone has a
 * step that can be refused.
 */
#include "game/hud/GameOverCanvas.h"

#include "engine/ui/Graphic.h"  // before Button.h, which needs it whole
#include "engine/ui/Button.h"
#include "game/ads/AdsShow.h"
#include "game/audio/SoundManager.h"
#include "game/front/Loader.h"
#include "game/hooks/ControllerHook.h"

namespace Torvend {

void GameOverCanvas::OnStart() {
  if (engine::Button* b = btnContinue.get()) b->onClick.Add(*this, [this] { Continue(); });
  if (engine::Button* b = btnQuit.get())
    b->onClick.Add(*this, [] { Loader::Instance().LoadScene(Loader::kMenuScene, true); });
  if (engine::Button* b = btnRestart.get())
    b->onClick.Add(*this, [] { Loader::Instance().LoadScene(Loader::kRestartScene, true); });
}

void GameOverCanvas::Continue() {
  if (SoundManager* sounds = SoundManager::Registered()) sounds->PlaySoundUIRandom();
  AdsShow& ads = AdsShow::Instance();
  // A refused request ends here, before ContinueRew can run. Once it is accepted, the
  // advertisement's rewId tells the controller what to give.
  if (!ads.ShowAdReward()) return;
  if (ControllerHook* game = ControllerHook::Instance()) game->ContinueRew(ads.rewId);
}

}  // namespace Torvend
