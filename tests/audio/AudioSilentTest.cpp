// No sound device: the game runs on in silence and every call still works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"

namespace engine {
namespace {

using namespace audiotest;

// The sink that SetUp installs captures the fixture, and TearDown takes it out again before the
// log and the runtime are destroyed.
class AudioSilent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QuietBackends(); }

  void SetUp() override {
    // Installed before the service is added, so that a message logged while the device fails to
    // open is caught as well.
    SetLogSink([this](LogLevel level, std::string_view text) { log.push_back({level, std::string(text)}); });
    // A device name that no backend has: the real "no device opens" path.
    audio = &rt.AddService<AudioSystem>(AudioSettings{.output = AudioOutput::Device, .deviceName = "no such device"});
    scene = &rt.NewScene();
  }
  void TearDown() override { SetLogSink({}); }

  void Run(float seconds) {
    // Steps whole frames of 0.02 s. The small slack keeps a float sum that lands just under the
    // goal from adding another frame: Run(1.0f) is 50 frames.
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) rt.Frame(0.02f);
  }

  AudioSource& Source(std::shared_ptr<AudioClip> clip) {
    auto& s = scene->CreateObject("source").AddComponent<AudioSource>();
    s.SetClip(std::move(clip));
    return s;
  }

  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> log;
  Runtime rt;
  AudioSystem* audio = nullptr;
  Scene* scene = nullptr;
};

TEST_F(AudioSilent, SaysSoOnceAndNothingElseComplains) {
  EXPECT_TRUE(audio->silent());
  AudioSource& s = Source(Sine(440.0f, 0.3f));
  scene->CreateObject("camera").AddComponent<AudioListener>();
  s.SetSpatialBlend(1.0f);
  s.SetVolume(0.5f);
  s.SetPitch(1.2f);
  s.SetLoop(false);
  s.Play();
  s.PlayOneShot(Sine(660.0f, 0.1f));
  audio->PlayAtPoint(Sine(660.0f, 0.1f), {1, 2, 3});
  Run(1.0f);
  // Counted over the service's start and every call above, so one extra message from any of them
  // fails the test.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, LogLevel::Info);
  EXPECT_NE(log[0].text.find("silent"), std::string::npos);
}

TEST_F(AudioSilent, ASourcePlaysForItsClipsLengthOverPitch) {
  struct Case {
    float pitch;
    float endsAfter;
  };
  for (Case c : {Case{1.0f, 0.5f}, Case{2.0f, 0.25f}, Case{0.5f, 1.0f}}) {
    AudioSource& s = Source(Sine(440.0f, 0.5f));
    s.SetPitch(c.pitch);
    s.Play();
    Run(c.endsAfter - 0.06f);
    EXPECT_TRUE(s.IsPlaying()) << "pitch " << c.pitch;
    // The margin covers rounding up to whole frames. At pitch 2 the wait is 0.19 s, which takes
    // ten frames or 0.20 s, so the clip stands near 0.40 where 0.38 is expected.
    EXPECT_NEAR(s.time(), (c.endsAfter - 0.06f) * c.pitch, 0.03f);
    Run(0.1f);
    EXPECT_FALSE(s.IsPlaying()) << "pitch " << c.pitch;
    EXPECT_EQ(s.time(), 0.0f);
  }
}

TEST_F(AudioSilent, ACopyPlaysWithTheOriginalsPitchButNotItsPlayback) {
  AudioSource& original = Source(Sine(440.0f, 0.5f));
  original.SetPitch(2.0f);
  original.Play();
  AudioSource& copy = *Copy(original.sceneObject()).GetComponent<AudioSource>();
  EXPECT_FALSE(copy.IsPlaying());
  // The copy was given no clip here, so it plays the one carried over from the original. At pitch
  // 2 it reaches 0.4 after 0.2 s and passes the clip's 0.5 s within the next 0.1 s.
  copy.Play();
  Run(0.2f);
  EXPECT_TRUE(copy.IsPlaying());
  EXPECT_NEAR(copy.time(), 0.4f, 0.03f);
  Run(0.1f);
  EXPECT_FALSE(copy.IsPlaying());
}

TEST_F(AudioSilent, LoopingPauseAndOneShotsKeepTheirMeaning) {
  AudioSource& s = Source(Sine(440.0f, 0.2f));
  s.SetLoop(true);
  s.Play();
  Run(1.0f);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_LT(s.time(), 0.2f);

  s.Pause();
  const float held = s.time();
  Run(0.5f);
  EXPECT_TRUE(s.IsPaused());
  EXPECT_EQ(s.time(), held);
  s.UnPause();
  EXPECT_TRUE(s.IsPlaying());

  // One-shots are counted apart from the looping clip: after 0.2 s the 0.1 s one is over, after
  // 0.4 s the 0.3 s one too.
  s.PlayOneShot(Sine(660.0f, 0.1f));
  s.PlayOneShot(Sine(660.0f, 0.3f));
  EXPECT_EQ(s.oneShotsPlaying(), 2);
  Run(0.2f);
  EXPECT_EQ(s.oneShotsPlaying(), 1);
  Run(0.2f);
  EXPECT_EQ(s.oneShotsPlaying(), 0);
}

TEST_F(AudioSilent, SoundRunsInRealTimeWhateverTheTimeScale) {
  AudioSource& s = Source(Sine(440.0f, 0.5f));
  s.Play();
  Time::SetTimeScale(0.0f);
  Run(0.6f);
  EXPECT_FALSE(s.IsPlaying());
  // The scale is set by a static call and not on rt, so the test puts it back itself.
  Time::SetTimeScale(1.0f);
}

TEST_F(AudioSilent, RenderGivesSilence) {
  // Filled with ones, so a Render that left the buffer untouched would fail.
  std::vector<float> mix(256, 1.0f);
  audio->Render(mix);
  for (float v : mix) ASSERT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace engine
