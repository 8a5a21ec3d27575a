#include "game/front/Loader.h"

#include "engine/core/Clock.h"
#include "engine/core/Instance.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Torvend {

using Slot = engine::InstanceSlot<Loader>;

Loader& Loader::Instance() { return Slot::GetOrCreate("Loader"); }

Loader* Loader::Registered() { return Slot::Get(); }

void Loader::OnCreate() {
  if (Slot::RegisterOrDestroySelf(*this)) engine::KeepAcrossLoads(sceneObject());
}

void Loader::LoadScene(std::string_view nameScene, bool isInsantly) {
  if (isLoading) return;
  if (isInsantly) {
    engine::CurrentRuntime().LoadScene(nameScene);
    return;
  }
  // Set here rather than in the routine's first step, so that a second
  // request in the same frame is dropped too.
  isLoading = true;
  StartRoutine(LoadingScene(std::string(nameScene)));
}

engine::Routine Loader::LoadingScene(std::string nameScene) {
  isLoading = true;
  if (engine::Time::timeScale() < 1.0f) engine::Time::SetTimeScale(1.0f);
  if (engine::CanvasGroup* group = fade.get()) {
    if (engine::Canvas* c = canvas.get()) c->SetEnabled(true);
    engine::Tweens::Get().Alpha(*group, 1.0f, kFadeInSeconds);
    if (engine::Image* bar = fillLoad.get()) bar->SetFillAmount(0.0f);
  }
  co_await engine::Seconds(kBeforeLoadSeconds);

  load_ = engine::CurrentRuntime().LoadSceneInBackground(nameScene);
  frameBudget_ = kFrameBudget;
  // The bar follows the load for at most the budget; the screen stays until
  // the load is done, so the player never sees the old scene sitting idle
  // while the new one is still being built.
  while (!load_->isDone) {
    if (frameBudget_ > 0) {
      if (engine::Image* bar = fillLoad.get()) bar->SetFillAmount(load_->progress);
      --frameBudget_;
    }
    co_await engine::NextFrame{};
  }
  if (frameBudget_ > 0)
    if (engine::Image* bar = fillLoad.get()) bar->SetFillAmount(load_->progress);

  if (engine::CanvasGroup* group = fade.get()) engine::Tweens::Get().Alpha(*group, 0.0f, kFadeOutSeconds);
  co_await engine::Seconds(kAfterLoadSeconds);
  if (engine::Canvas* c = canvas.get()) c->SetEnabled(false);
  load_.reset();
  isLoading = false;
}

}  // namespace Torvend
