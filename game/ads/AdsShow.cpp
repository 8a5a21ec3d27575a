/*
 * Drives the advertisements from one scene component: a routine at start initialises the service
 * and requests both units, and the frame step shows the interstitial when its timer is due.
 * Interstitial calls go through the AdsInterstitial unit and do nothing without one; rewarded
 * calls go straight to the service with this object as listener.
 */
#include "game/ads/AdsShow.h"

#include "engine/ads/AdsService.h"
#include "engine/core/Clock.h"
#include "engine/core/Instance.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsInterstitial.h"
#include "game/hooks/ControllerHook.h"

namespace Torvend {

using Slot = engine::InstanceSlot<AdsShow>;

AdsShow& AdsShow::Instance() { return Slot::GetOrCreate("Ads"); }

AdsShow* AdsShow::Registered() { return Slot::Get(); }

AdsShow& AdsShow::AddTo(engine::Scene& scene) {
  engine::SceneObject& o = scene.CreateObject("Ads");
  auto& unit = o.AddComponent<AdsInterstitial>();
  auto& ads = o.AddComponent<AdsShow>();
  ads.adsInterstitial = &unit;
  return ads;
}

void AdsShow::OnCreate() { Slot::RegisterOrDestroySelf(*this); }

void AdsShow::OnStart() { StartRoutine(SetUp()); }

engine::Routine AdsShow::SetUp() {
  engine::AdsService& ads = engine::AdsService::Get();
  ads.Initialize(gameId, false, this);
  co_await engine::NextFrame{};
  adsToStart = 0.0f;
  // Waits about 3 s at most (6 x 0.5 s), and not at all when the service is ready by the first
  // check.
  for (int tries = 0; !ads.IsInitialized() && tries < kInitRetries; ++tries) {
    co_await engine::Seconds(kRetrySeconds);
    ads.Initialize(gameId, false, this);
  }
  co_await engine::NextFrame{};
  LoadInterstitial();
  LoadRewardedAd();
}

void AdsShow::OnFrame() {
  adsToStart += engine::Time::delta();
  if (adsToStart <= timerAds) return;
  const ControllerHook* game = ControllerHook::Instance();
  // Leaves without touching the timer, so an interstitial that is due stays due and the state is
  // asked again next frame.
  if (!game || game->GameState() != GameState::GAME) return;
  // Restarts whatever comes of the show: one that fails is not tried again until another timerAds
  // has passed.
  adsToStart = 0.0f;
  ShowAd();
}

bool AdsShow::ShowAdReward() {
  engine::AdsService& ads = engine::AdsService::Get();
  if (ads.IsInitialized()) {
    ads.Show(rewId, this);
    return true;
  }
  // No show follows this load by itself; the caller has to ask again.
  LoadRewardedAd();
  return false;
}

void AdsShow::LoadRewardedAd() { engine::AdsService::Get().Load(rewId, this); }

void AdsShow::ShowAd() {
  if (AdsInterstitial* unit = adsInterstitial.get()) unit->ShowAd();
}

void AdsShow::InitializeRewardedAds() { LoadRewardedAd(); }

void AdsShow::InitializeInterstitialAds() { LoadInterstitial(); }

void AdsShow::LoadInterstitial() {
  if (AdsInterstitial* unit = adsInterstitial.get()) unit->LoadAd();
}

}  // namespace Torvend
