// Every answer path of the advertising stand-in, on a real runtime's clock.
#include "engine/ads/AdsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
namespace {

// Drives the advertising service through a real runtime and checks each answer it gives to
// initialising, loading and showing. A test makes a request, steps the clock in fixed frames and
// compares the strings its listener has gathered, so both the content and the frame of an answer
// are tested. Requests build on each other: a placement has to be loaded after initialisation and
// before it is shown, and a completed show uses that load up. Failures are forced through the
// service's own switches, which are read along with its timing and overlay state.
constexpr float kFrame = 0.125f;

// A scene component that listens to everything, as the game's own do.
struct Listener : Component, AdsInitializationListener, AdsLoadListener, AdsShowListener {
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init complete"); }
  void OnInitializationFailed(AdsInitError e, std::string_view) override {
    heard.push_back("init failed " + std::to_string(static_cast<int>(e)));
  }
  void OnAdLoaded(std::string_view p) override { heard.push_back("loaded " + std::string(p)); }
  void OnAdFailedToLoad(std::string_view p, AdsLoadError e, std::string_view) override {
    heard.push_back("load failed " + std::string(p) + " " + std::to_string(static_cast<int>(e)));
  }
  void OnShowFailure(std::string_view p, AdsShowError e, std::string_view) override {
    heard.push_back("show failed " + std::string(p) + " " + std::to_string(static_cast<int>(e)));
  }
  void OnShowStart(std::string_view p) override { heard.push_back("show start " + std::string(p)); }
  void OnShowClick(std::string_view p) override { heard.push_back("click " + std::string(p)); }
  void OnShowComplete(std::string_view p, AdsCompletion c) override {
    heard.push_back("complete " + std::string(p) + (c == AdsCompletion::Completed ? " completed" : " skipped"));
  }
  // What was heard since the last call.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

// Turns an error into the same number text the listener records, so expectations name the
// enumerator and survive a renumbering.
std::string Code(auto e) { return std::to_string(static_cast<int>(e)); }

using Heard = std::vector<std::string>;

class AdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = &rt.NewScene();
    ads = &AdsService::Get();
    // In order: the initialisation delay, the load delay and how long an advertisement stays up.
    // At 0.125 s a frame these are 4, 4 and 24 frames.
    ads->timing = {0.5f, 0.5f, 3.0f};
    l = &scene->CreateObject("Ads").AddComponent<Listener>();
  }
  void Seconds(float s) {
    // A frame of 0.125 s is exact in binary, so the sum does not drift. Seconds(0.5f) runs at t =
    // 0, 0.125, 0.25 and 0.375, which is four frames; the small slack stops a rounded-up argument
    // from adding a fifth.
    for (float t = 0; t < s - 1e-4f; t += kFrame) rt.Frame(kFrame);
  }
  void Initialized() {
    ads->Initialize("1234567", false, l);
    Seconds(0.5f);
    ASSERT_TRUE(ads->IsInitialized());
    // Drops the "init complete" entry, so the test that follows sees only its own answers.
    l->Take();
  }
  void Loaded(const char* placement) {
    ads->Load(placement, l);
    Seconds(0.5f);
    ASSERT_TRUE(ads->IsLoaded(placement));
    l->Take();
  }

  Runtime rt;
  Scene* scene = nullptr;
  AdsService* ads = nullptr;
  Listener* l = nullptr;
};

TEST_F(AdsServiceTest, InitialisationCompletesAfterItsDelayAndNeverInsideTheCall) {
  ads->Initialize("1234567", true, l);
  EXPECT_TRUE(l->heard.empty());
  EXPECT_FALSE(ads->IsInitialized());
  // Three frames, one short of the 0.5 s delay; the single frame further down reaches it exactly.
  Seconds(0.375f);
  EXPECT_FALSE(ads->IsInitialized());
  EXPECT_TRUE(l->heard.empty());
  Seconds(0.125f);
  EXPECT_TRUE(ads->IsInitialized());
  EXPECT_EQ(l->Take(), Heard{"init complete"});
  EXPECT_EQ(ads->gameId(), "1234567");
  EXPECT_TRUE(ads->testMode());

  // Asked again once initialised: the answer comes on the next frame.
  ads->Initialize("1234567", true, l);
  // Even with nothing left to wait for, the answer is held back until a frame runs, so a caller is
  // never re-entered from its own request.
  EXPECT_TRUE(l->heard.empty());
  Seconds(kFrame);
  EXPECT_EQ(l->Take(), Heard{"init complete"});
}

TEST_F(AdsServiceTest, InitialisationFailsWithoutAnIdentifierOrWhenMadeToAndCanBeRetried) {
  ads->Initialize("", false, l);
  Seconds(0.5f);
  EXPECT_EQ(l->Take(), Heard{"init failed " + Code(AdsInitError::InvalidArgument)});
  EXPECT_FALSE(ads->IsInitialized());

  ads->fail.initialize = true;
  for (int attempt = 0; attempt < 3; ++attempt) {
    ads->Initialize("1234567", false, l);
    Seconds(0.5f);
  }
  // The parentheses matter: they build three equal entries, one for each attempt, where the braces
  // used elsewhere list the entries themselves.
  EXPECT_EQ(l->Take(), Heard(3, "init failed " + Code(AdsInitError::InternalError)));
  EXPECT_FALSE(ads->IsInitialized());

  ads->fail.initialize = false;
  ads->Initialize("1234567", false, l);
  Seconds(0.5f);
  EXPECT_EQ(l->Take(), Heard{"init complete"});
  EXPECT_TRUE(ads->IsInitialized());
}

TEST_F(AdsServiceTest, LoadingAnswersEachWay) {
  ads->Load("Rewarded_Android", l);  // too early
  EXPECT_TRUE(l->heard.empty());
  // A refused load answers on the next frame and does not wait out the load delay.
  Seconds(kFrame);
  EXPECT_EQ(l->Take(), Heard{"load failed Rewarded_Android " + Code(AdsLoadError::NotInitialized)});

  Initialized();
  ads->Load("Rewarded_Android", l);
  ads->Load("", l);
  Seconds(kFrame);
  // The empty placement was asked for second but is answered first, since it is refused at once
  // while the valid load still has 0.375 s to go. The two spaces in the text surround the empty
  // placement name.
  EXPECT_EQ(l->Take(), Heard{"load failed  " + Code(AdsLoadError::InvalidArgument)});
  Seconds(0.375f);
  EXPECT_EQ(l->Take(), Heard{"loaded Rewarded_Android"});
  EXPECT_TRUE(ads->IsLoaded("Rewarded_Android"));
  EXPECT_FALSE(ads->IsLoaded("Interstitial_Android"));

  ads->fail.load = true;
  ads->Load("Interstitial_Android", l);
  Seconds(0.5f);
  EXPECT_EQ(l->Take(), Heard{"load failed Interstitial_Android " + Code(AdsLoadError::NoFill)});
  EXPECT_FALSE(ads->IsLoaded("Interstitial_Android"));
}

TEST_F(AdsServiceTest, ShowingPutsTheOverlayUpReportsStartClickAndCompletionAndUsesTheLoadUp) {
  Initialized();
  Loaded("Interstitial_Android");
  int drawn = 0;
  // The hook is set before the show so that the count includes the first frame. It holds a
  // reference to the local counter.
  ads->SetDrawHook([&](const AdsOverlay& o) {
    ++drawn;
    EXPECT_EQ(o.placement, "Interstitial_Android");
  });

  ads->Show("Interstitial_Android", l);
  EXPECT_TRUE(ads->IsShowing());  // up at once
  EXPECT_TRUE(l->heard.empty());
  Seconds(kFrame);
  EXPECT_EQ(l->Take(), Heard{"show start Interstitial_Android"});
  EXPECT_EQ(ads->overlay().totalSeconds, 3.0f);
  // A click is reported inside the call itself, unlike the other answers, which is why no frame is
  // stepped before the check below.
  ads->Click();
  EXPECT_EQ(l->Take(), Heard{"click Interstitial_Android"});

  // Another show while one is up fails.
  Loaded("Rewarded_Android");
  // Loading is allowed while another advertisement is up, so this show is refused for the overlay
  // alone and not for a missing load.
  ads->Show("Rewarded_Android", l);
  Seconds(kFrame);
  EXPECT_EQ(l->Take(), Heard{"show failed Rewarded_Android " + Code(AdsShowError::AlreadyShowing)});

  // The frames so far are 1 for the start, 4 inside Loaded and 1 for the refused show, 0.75 s
  // together; 2.125 s more makes 2.875 s. Adding or removing a step above shifts this sum and the
  // draw count below.
  Seconds(2.125f);  // 2.875 s since it went up
  EXPECT_TRUE(ads->IsShowing());
  EXPECT_NEAR(ads->overlay().shownSeconds, 2.875f, 1e-4f);
  EXPECT_TRUE(l->heard.empty());
  Seconds(kFrame);
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_EQ(l->Take(), Heard{"complete Interstitial_Android completed"});
  // 2.875 s is 23 frames. The 24th brings the time to 3 s and takes the overlay down without
  // drawing it.
  EXPECT_EQ(drawn, 23);  // every frame it was up, the first included
  Seconds(0.5f);
  EXPECT_EQ(drawn, 23);

  // The same placement again without a new load: not ready.
  ads->Show("Interstitial_Android", l);
  EXPECT_FALSE(ads->IsShowing());
  Seconds(kFrame);
  EXPECT_EQ(l->Take(), Heard{"show failed Interstitial_Android " + Code(AdsShowError::NotReady)});
}

TEST_F(AdsServiceTest, ShowingFailsBeforeInitialisationAndWhenMadeTo) {
  ads->Show("Rewarded_Android", l);
  Seconds(kFrame);
  EXPECT_EQ(l->Take(), Heard{"show failed Rewarded_Android " + Code(AdsShowError::NotInitialized)});

  Initialized();
  Loaded("Rewarded_Android");
  // Set only after a successful load, so the failure cannot be mistaken for NotReady.
  ads->fail.show = true;
  ads->Show("Rewarded_Android", l);
  EXPECT_FALSE(ads->IsShowing());
  Seconds(kFrame);
  EXPECT_EQ(l->Take(), Heard{"show failed Rewarded_Android " + Code(AdsShowError::VideoPlayerError)});
  // A failed show leaves the load for a later try.
  ads->fail.show = false;
  ads->Show("Rewarded_Android", l);
  EXPECT_TRUE(ads->IsShowing());
}

TEST_F(AdsServiceTest, ADestroyedListenerIsNotCalledAndTheServiceGoesOn) {
  Initialized();
  ads->Load("Rewarded_Android", l);
  // The object lives until the end of the next frame, before the load is due at 0.5 s. From then
  // on l dangles and must not be used in this test.
  Destroy(l->sceneObject());
  Seconds(0.5f);  // the scene object went at the end of the first frame
  EXPECT_TRUE(ads->IsLoaded("Rewarded_Android"));

  auto& other = scene->CreateObject("Ads 2").AddComponent<Listener>();
  ads->Show("Rewarded_Android", &other);
  Seconds(kFrame);
  Destroy(other.sceneObject());
  Seconds(kFrame);
  ads->Click();  // nobody to tell
  // The advertisement has been up for 0.25 s, so this carries it past its 3 s with no listener
  // left to hear the completion.
  Seconds(3.0f);
  EXPECT_FALSE(ads->IsShowing());
}

TEST_F(AdsServiceTest, AListenerMayAskAgainFromInsideItsCallback) {
  struct Retrier : Component, AdsInitializationListener {
    int failures = 0, completions = 0;
    void OnInitializationFailed(AdsInitError, std::string_view) override {
      // The switch is cleared before asking again, so the third request is the first that can
      // succeed.
      if (++failures == 2) AdsService::Get().fail.initialize = false;
      AdsService::Get().Initialize("1234567", false, this);
    }
    void OnInitializationComplete() override { ++completions; }
  };
  auto& r = scene->CreateObject("retrier").AddComponent<Retrier>();
  ads->fail.initialize = true;
  ads->Initialize("1234567", false, &r);
  // Failures at about 0.5 s and 1 s and the completion at about 1.5 s fit into this span, with
  // time left over to expose a surplus callback.
  Seconds(2.0f);
  EXPECT_EQ(r.failures, 2);
  EXPECT_EQ(r.completions, 1);
  EXPECT_TRUE(ads->IsInitialized());
}

}  // namespace
}  // namespace engine
