#pragma once
// The interstitial advertisement unit: loads and shows one placement,
// chosen by platform when the component is created ("Interstitial_iOS" on
// an iPhone, "Interstitial_Android" everywhere else).
//
// A shown advertisement is used up, so the next one is loaded as soon as a
// show completes or fails; without that every later show would find nothing
// loaded. Every other answer of the service is ignored.
//
// No namespace of the game's own, as the scenes name it.

#include <string>
#include <string_view>

#include "engine/ads/AdsListeners.h"
#include "engine/core/Component.h"

class AdsInterstitial : public engine::Component, public engine::AdsLoadListener, public engine::AdsShowListener {
 public:
  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOSAdUnitId = "Interstitial_iOS";
  std::string _adUnitId;  // the placement in use

  // Asks the service to load the placement.
  void LoadAd();
  // Asks the service to show it.
  void ShowAd();

  void OnShowFailure(std::string_view placement, engine::AdsShowError error, std::string_view message) override;
  void OnShowComplete(std::string_view placement, engine::AdsCompletion state) override;

 protected:
  void OnCreate() override;
};
