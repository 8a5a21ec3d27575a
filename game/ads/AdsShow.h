#pragma once
// Starts the advertising service, keeps one interstitial and one rewarded
// advertisement loaded, shows the interstitial on its timer while a game is
// in progress and the rewarded one on request.
//
// Set-up (a routine at start): the service is asked to initialise with the
// game's identifier (test mode off), then, every 0.5 s until it reports
// itself initialised or six retries have been made, asked again; one frame
// later both units are loaded, initialised or not.
//
// The interstitial timer grows every frame in every state. Once it passes
// timerAds it waits for the game state GAME (no game controller in the
// scene counts as not GAME): then it restarts from 0 and the interstitial
// shows. Pausing past the timer thus brings the advertisement on the first
// frame after the game resumes.
//
// ShowAdReward: when the service is initialised, asks it to show the
// rewarded placement and says true at once (the game unlocks the second car
// on that, without waiting for the end of the advertisement); otherwise asks
// it to load the placement and says false.
//
// Every answer of the service to this component is ignored. One per scene:
// the first created registers, a later one destroys its own object; not kept
// across loads. Instance() makes one on an object "Ads", without an
// interstitial unit (its timer then shows nothing), when none is registered.

#include <string>

#include "engine/ads/AdsListeners.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/front/BuildSettings.h"

class AdsInterstitial;

namespace engine {
class Scene;
}

namespace Torvend {

class AdsShow : public engine::Component,
                public engine::AdsInitializationListener,
                public engine::AdsLoadListener,
                public engine::AdsShowListener {
 public:
  // Asking the service again, s, and how many times at most.
  static constexpr float kRetrySeconds = 0.5f;
  static constexpr int kInitRetries = 6;

  std::string rewId = "Rewarded_Android";
  engine::Ref<AdsInterstitial> adsInterstitial;
  // Both from the build's settings (game/front/BuildSettings.h).
  float timerAds = settings::TimerAds();                   // seconds between interstitials
  std::string gameId = std::string(settings::AdsGameId());  // the game's identifier with the service
  float adsToStart = 0.0f;  // seconds since the last interstitial (or set-up)

  static AdsShow& Instance();
  static AdsShow* Registered();
  // A scene's advertisements: an object "Ads" with the interstitial unit and
  // this component wired to it, with the build's settings.
  static AdsShow& AddTo(engine::Scene& scene);

  bool ShowAdReward();
  void LoadRewardedAd();
  void ShowAd();
  void InitializeRewardedAds();
  void InitializeInterstitialAds();
  void LoadInterstitial();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine SetUp();
};

}  // namespace Torvend
