/*
 * Passes load and show requests for one placement to the advertising service, with this object as
 * the listener. The placement is picked at creation, which must come first because both requests
 * read it.
 */
#include "game/ads/AdsInterstitial.h"

#include "engine/ads/AdsService.h"
#include "engine/core/App.h"

void AdsInterstitial::OnCreate() {
  const std::string platform = engine::App::PlatformName();
  _adUnitId = platform == "iPhone" || platform == "iOS" ? _iOSAdUnitId : _androidAdUnitId;
}

void AdsInterstitial::LoadAd() { engine::AdsService::Get().Load(_adUnitId, this); }

void AdsInterstitial::ShowAd() { engine::AdsService::Get().Show(_adUnitId, this); }

void AdsInterstitial::OnShowFailure(std::string_view, engine::AdsShowError, std::string_view) { LoadAd(); }

void AdsInterstitial::OnShowComplete(std::string_view, engine::AdsCompletion) { LoadAd(); }
