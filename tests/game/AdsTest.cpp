// The advertisements against the engine's local stand-in, with its failure
// hooks: the set-up's retries, the interstitial on its timer only while a
// game is in progress and loaded again after every show (shown or failed),
// the rewarded request before and after initialisation, and the guards of a
// component made by the accessor.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ads/AdsService.h"
#include "engine/core/Core.h"
#include "game/ads/AdsInterstitial.h"
#include "game/ads/AdsShow.h"
#include "game/flow/GameController.h"

namespace Torvend {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kInterstitial = "Interstitial_Android";
constexpr const char* kRewarded = "Rewarded_Android";

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    ads = &engine::AdsService::Get(rt);
    // A game controller whose state the tests set; it has none of the game
    // scene's references and says so once.
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    game = &scene.CreateObject("GameController").AddComponent<GameController>();
  }
  ~AdsTest() override { engine::SetLogSink(nullptr); }

  // The scene's advertisements, with a timer set before they start.
  AdsShow& Ads(float timerAds) {
    AdsShow& a = AdsShow::AddTo(scene);
    a.timerAds = timerAds;
    return a;
  }

  void Run(float seconds, const std::function<void()>& each = nullptr) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      rt.Frame(kFrame);
      if (each) each();
    }
  }
  // Frames until the condition holds; how long it took (or -1).
  float Until(float limit, const std::function<bool()>& ok) {
    for (float t = 0.0f; t < limit; t += kFrame) {
      if (ok()) return t;
      rt.Frame(kFrame);
    }
    return ok() ? limit : -1.0f;
  }

  engine::Runtime rt;
  engine::Scene& scene = rt.NewScene("Game");
  engine::AdsService* ads = nullptr;
  GameController* game = nullptr;
};

TEST_F(AdsTest, SetUpInitialisesThenLoadsBothUnits) {
  AdsShow& a = Ads(100.0f);
  EXPECT_EQ(a.sceneObject().name(), "Ads");
  EXPECT_EQ(a.adsInterstitial->_adUnitId, kInterstitial);
  Run(1.6f);
  EXPECT_TRUE(ads->IsInitialized());
  EXPECT_EQ(ads->gameId(), a.gameId);
  EXPECT_FALSE(ads->testMode());
  EXPECT_TRUE(ads->IsLoaded(kInterstitial));
  EXPECT_TRUE(ads->IsLoaded(kRewarded));
}

TEST_F(AdsTest, AServiceSlowToInitialiseIsAskedAgainEveryHalfSecond) {
  // It fails for the first 1.2 s: the retry at 1.5 s gets through and its
  // answer comes 0.5 s later; both units load one frame after that.
  ads->fail.initialize = true;
  Ads(100.0f);
  Run(1.2f);
  EXPECT_FALSE(ads->IsInitialized());
  ads->fail.initialize = false;
  const float initialised = Until(3.0f, [&] { return ads->IsInitialized(); });
  ASSERT_GE(initialised, 0.0f) << "a retry got through";
  EXPECT_NEAR(1.2f + initialised, 2.0f, 0.1f);
  Run(0.6f);
  EXPECT_TRUE(ads->IsLoaded(kInterstitial));
  EXPECT_TRUE(ads->IsLoaded(kRewarded));
}

TEST_F(AdsTest, AServiceThatNeverInitialisesStillGetsBothLoadsAfterTheRetries) {
  ads->fail.initialize = true;
  AdsShow& a = Ads(100.0f);
  Run(4.0f);
  // The loads were asked for and refused; so was every retry. Once the
  // service comes back the next rewarded request loads again.
  EXPECT_FALSE(ads->IsLoaded(kInterstitial));
  EXPECT_FALSE(a.ShowAdReward());
  ads->fail.initialize = false;
  ads->Initialize(a.gameId, false);
  Run(0.6f);
  EXPECT_TRUE(a.ShowAdReward());
}

TEST_F(AdsTest, TheInterstitialShowsOnItsTimerOnlyInAGameAndIsLoadedAgainAfterEachShow) {
  ads->timing.showSeconds = 1.0f;
  game->SetGameState(GameState::GAME);
  AdsShow& a = Ads(5.0f);
  int shows = 0;
  bool wasShowing = false;
  auto count = [&] {
    if (ads->IsShowing() && !wasShowing) ++shows;
    wasShowing = ads->IsShowing();
  };
  Run(5.0f - 2.0f * kFrame, count);
  EXPECT_EQ(shows, 0) << "not before the timer";
  Run(0.1f, count);
  EXPECT_EQ(shows, 1);
  EXPECT_LT(a.adsToStart, 0.2f) << "the timer restarts";
  // After the show completes the next one is loaded, and the next timer shows it.
  Run(1.8f, count);
  EXPECT_TRUE(ads->IsLoaded(kInterstitial)) << "loaded again once the show completed";
  Run(3.5f, count);
  EXPECT_EQ(shows, 2);

  // Held past the timer: nothing, and the timer runs on; the first frame
  // back in the game shows it.
  Run(1.5f, count);
  game->SetGameState(GameState::HOLD);
  Run(6.0f, count);
  EXPECT_EQ(shows, 2);
  EXPECT_GT(a.adsToStart, 5.0f);
  game->SetGameState(GameState::GAME);
  Run(kFrame, count);
  EXPECT_EQ(shows, 3);
  EXPECT_LT(a.adsToStart, 0.1f);

  // A show that fails is followed by a load as well: asked again while this
  // one is still up (its load used), it fails, and the unit loads at once
  // rather than when the running show completes.
  EXPECT_FALSE(ads->IsLoaded(kInterstitial));
  a.ShowAd();
  Run(0.7f);
  EXPECT_TRUE(ads->IsShowing());
  EXPECT_TRUE(ads->IsLoaded(kInterstitial)) << "loaded again after the failed show";
}

TEST_F(AdsTest, AnInterstitialThatFailedToLoadIsLoadedAgainWhenItsShowFails) {
  // The first load finds nothing to fill it; the first show then fails for
  // want of a load, which brings the next load, and the next timer shows.
  ads->fail.load = true;
  ads->timing.showSeconds = 1.0f;
  game->SetGameState(GameState::GAME);
  Ads(3.0f);
  Run(1.5f);
  EXPECT_FALSE(ads->IsLoaded(kInterstitial));
  ads->fail.load = false;
  Run(2.0f);
  EXPECT_FALSE(ads->IsShowing()) << "nothing loaded to show";
  Run(0.6f);
  EXPECT_TRUE(ads->IsLoaded(kInterstitial)) << "loaded again after the failed show";
  bool shown = false;
  Run(3.0f, [&] { shown = shown || ads->IsShowing(); });
  EXPECT_TRUE(shown);
}

TEST_F(AdsTest, WithoutAGameInProgressTheTimerNeverShows) {
  struct Case {
    const char* what;
    std::function<void()> state;
  };
  const Case cases[] = {
      {"state NONE", [&] { game->SetGameState(GameState::NONE); }},
      {"state HOLD", [&] { game->SetGameState(GameState::HOLD); }},
      {"no game controller", [&] { engine::Destroy(game->sceneObject()); }},
  };
  for (const Case& c : cases) {
    AdsShow& a = Ads(2.0f);
    c.state();
    Run(5.0f);
    EXPECT_FALSE(ads->IsShowing()) << c.what;
    EXPECT_GT(a.adsToStart, 4.5f) << c.what;
    engine::Destroy(a.sceneObject());
    rt.Frame(kFrame);
  }
}

TEST_F(AdsTest, TheRewardedRequestAsksForALoadUntilTheServiceIsReady) {
  AdsShow& a = Ads(100.0f);
  EXPECT_FALSE(a.ShowAdReward()) << "the service is not initialised yet";
  Run(1.6f);
  ASSERT_TRUE(ads->IsLoaded(kRewarded));
  EXPECT_TRUE(a.ShowAdReward());
  Run(kFrame);
  EXPECT_TRUE(ads->IsShowing());
  EXPECT_EQ(ads->overlay().placement, kRewarded);
  // The show used the load up; a later request still says true (the game
  // unlocks on the request), though the service has nothing to show.
  Run(3.5f);
  EXPECT_FALSE(ads->IsLoaded(kRewarded));
  EXPECT_TRUE(a.ShowAdReward());
}

TEST_F(AdsTest, TheAccessorsComponentHasNoInterstitialAndShowsNothing) {
  game->SetGameState(GameState::GAME);
  AdsShow& a = AdsShow::Instance();
  EXPECT_EQ(a.sceneObject().name(), "Ads");
  EXPECT_FALSE(a.adsInterstitial);
  a.timerAds = 1.0f;
  Run(3.0f);
  EXPECT_FALSE(ads->IsShowing());
  a.ShowAd();
  a.LoadInterstitial();
  a.InitializeInterstitialAds();
  EXPECT_TRUE(ads->IsLoaded(kRewarded)) << "the rewarded unit needs no interstitial";
  // A second component destroys its own object.
  engine::Ref<engine::SceneObject> second(scene.CreateObject("Ads2"));
  second->AddComponent<AdsShow>();
  rt.Frame(kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(AdsShow::Registered(), &a);
}

}  // namespace
}  // namespace Torvend
