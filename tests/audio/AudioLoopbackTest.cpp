// What the game's sources sound like, measured on the loopback device: the
// real OpenAL Soft mixer rendering into memory.
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "AudioTestKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"

namespace engine {
namespace {

using namespace audiotest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class AudioLoopback : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QuietBackends(); }

  void SetUp() override { Open(AudioSettings{.output = AudioOutput::Loopback}); }

  void Open(const AudioSettings& settings) {
    audio = &rt.AddService<AudioSystem>(settings);
    ASSERT_EQ(audio->output(), AudioOutput::Loopback);
    ASSERT_EQ(audio->sampleRate(), kRate);
    scene = &rt.NewScene();
  }

  AudioSource& Source(std::shared_ptr<AudioClip> clip, glm::vec3 at = glm::vec3(0.0f), bool in3D = false) {
    SceneObject& o = scene->CreateObject("source");
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(std::move(clip));
    if (in3D) s.SetSpatialBlend(1.0f);
    return s;
  }

  // Steps one frame (the audio system hands over positions as it draws),
  // then mixes `seconds` of sound.
  Stereo Listen(float seconds) {
    rt.Frame(0.02f);
    std::vector<float> mix(2 * static_cast<std::size_t>(seconds * kRate));
    audio->Render(mix);
    return Stereo(mix);
  }

  // Leaves out the start of a mix. A change of gain glides over the first
  // block the mixer renders after it (up to 2048 frames, 46 ms), and a new
  // sound needs a few samples to fill the resampler.
  static constexpr float kGlide = 0.05f;
  static std::span<const float> Settled(const std::vector<float>& s, float from = 0.01f, float to = 1e9f) {
    const auto a = std::min(s.size(), static_cast<std::size_t>(from * kRate));
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    return std::span<const float>(s).subspan(a, b - a);
  }

  // Amplitude on the left of a lone 2D tone of amplitude 0.25: the mixer
  // pans a centred mono sound at less than full level on each side.
  float CentreAmplitude() {
    AudioSource& s = Source(Sine(440.0f, 1.0f));
    s.Play();
    const Stereo out = Listen(0.2f);
    Destroy(s.sceneObject());
    return ToneAmplitude(Settled(out.left, 0.1f, 0.2f), 440.0f);
  }

  Runtime rt;
  AudioSystem* audio = nullptr;
  Scene* scene = nullptr;
};

TEST_F(AudioLoopback, PitchScalesTheFrequency) {
  struct Case {
    float pitch, hz;
  };
  for (Case c : {Case{1.0f, 440.0f}, Case{1.5f, 660.0f}, Case{0.5f, 220.0f}, Case{2.0f, 880.0f}}) {
    AudioSource& s = Source(Sine(440.0f, 1.0f));
    s.SetPitch(c.pitch);
    s.Play();
    const Stereo out = Listen(0.4f);
    EXPECT_NEAR(ZeroCrossingHz(Settled(out.left)), c.hz, c.hz * 0.01f) << "pitch " << c.pitch;
    s.Stop();
  }
}

// A copy's settings exist before its sound on the device does: they must all
// reach the device when the copy meets the audio system.
TEST_F(AudioLoopback, ACopyIsHeardWithTheOriginalsSettingsButNotItsPlayback) {
  const float unit = CentreAmplitude();  // a tone of 0.25 at full volume
  AudioSource& original = Source(Sine(440.0f, 1.0f, 0.5f));
  original.SetPitch(1.5f);
  original.SetVolume(0.5f);
  original.SetLoop(true);
  original.Play();
  AudioSource& copy = *Copy(original.sceneObject()).GetComponent<AudioSource>();
  EXPECT_FALSE(copy.IsPlaying());
  original.Stop();
  copy.Play();
  const Stereo out = Listen(0.4f);
  EXPECT_NEAR(ZeroCrossingHz(Settled(out.left)), 660.0f, 6.6f);
  EXPECT_NEAR(ToneAmplitude(Settled(out.left, 0.1f, 0.2f), 660.0f), unit, 0.03f * unit);
  EXPECT_TRUE(copy.IsPlaying());  // looping: a 1 s clip at pitch 1.5 is past its end
  Listen(0.4f);
  EXPECT_TRUE(copy.IsPlaying());
}

TEST_F(AudioLoopback, VolumeScalesTheAmplitudeAndBadValuesNeverReachTheDevice) {
  AudioSource& s = Source(Sine(440.0f, 1.0f, 0.5f));
  s.Play();
  const float full = Rms(Settled(Listen(0.2f).left));
  ASSERT_GT(full, 0.1f);

  struct Case {
    float asked, kept;
  };
  // NaN and negatives go to 0: with NaN passed on the device would refuse it
  // and keep playing at the old, full volume.
  for (Case c : {Case{0.5f, 0.5f}, Case{0.25f, 0.25f}, Case{kNaN, 0.0f}, Case{-1.0f, 0.0f}, Case{7.0f, 1.0f}}) {
    s.SetVolume(1.0f);
    s.SetVolume(c.asked);
    EXPECT_EQ(s.volume(), c.kept) << "asked " << c.asked;
    EXPECT_NEAR(Rms(Settled(Listen(0.15f).left, kGlide)), full * c.kept, 0.02f * full) << "asked " << c.asked;
    s.SetTime(0.0f);
  }
}

TEST_F(AudioLoopback, PitchIsClampedTo0To3) {
  AudioSource& s = Source(Sine(440.0f, 1.0f));
  struct Case {
    float asked, kept;
  };
  for (Case c : {Case{1.25f, 1.25f}, Case{kNaN, 0.0f}, Case{-2.0f, 0.0f}, Case{10.0f, 3.0f}}) {
    s.SetPitch(c.asked);
    EXPECT_EQ(s.pitch(), c.kept) << "asked " << c.asked;
  }
  // At pitch 0 the clip stands still instead of playing backwards or failing.
  s.SetPitch(-1.0f);
  s.Play();
  Listen(0.1f);
  EXPECT_LT(s.time(), 1e-3f);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioLoopback, ALoopingClipPlaysOnPastItsEndAndAPlainOneStops) {
  for (bool loop : {true, false}) {
    AudioSource& s = Source(Sine(440.0f, 0.1f));
    s.SetLoop(loop);
    s.Play();
    const Stereo out = Listen(0.35f);
    const float tail = Rms(Settled(out.left, 0.2f, 0.35f));
    if (loop) {
      EXPECT_GT(tail, 0.1f);
      EXPECT_TRUE(s.IsPlaying());
    } else {
      EXPECT_LT(tail, 1e-4f);
      EXPECT_FALSE(s.IsPlaying());
    }
    s.Stop();
  }
}

TEST_F(AudioLoopback, PauseHoldsThePlaybackPositionAndUnPauseGoesOn) {
  AudioSource& s = Source(Sine(440.0f, 1.0f));
  s.Play();
  Listen(0.25f);
  EXPECT_NEAR(s.time(), 0.25f, 0.02f);
  s.Pause();
  EXPECT_TRUE(s.IsPaused());
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_LT(Rms(Listen(0.2f).left), 1e-4f);
  EXPECT_NEAR(s.time(), 0.25f, 0.02f);
  s.UnPause();
  Listen(0.25f);
  EXPECT_NEAR(s.time(), 0.5f, 0.02f);
  // Play restarts; a time set while stopped is where the next Play begins.
  s.Stop();
  s.SetTime(0.75f);
  EXPECT_EQ(s.time(), 0.75f);
  s.Play();
  Listen(0.1f);
  EXPECT_NEAR(s.time(), 0.85f, 0.02f);
}

TEST_F(AudioLoopback, OneShotsOverlapOnOneSourceWithItsOwnClip) {
  const float unit = CentreAmplitude();
  AudioSource& s = Source(Sine(880.0f, 1.0f));
  s.Play();
  s.PlayOneShot(Sine(440.0f, 1.0f));
  s.PlayOneShot(Sine(660.0f, 1.0f), 0.5f);
  EXPECT_EQ(s.oneShotsPlaying(), 2);
  // Windows of whole cycles of every tone keep the measurement clean.
  Stereo out = Listen(0.2f);
  auto window = Settled(out.left, 0.1f, 0.2f);
  EXPECT_NEAR(ToneAmplitude(window, 880.0f), unit, 0.03f * unit);
  EXPECT_NEAR(ToneAmplitude(window, 440.0f), unit, 0.03f * unit);
  EXPECT_NEAR(ToneAmplitude(window, 660.0f), 0.5f * unit, 0.03f * unit);

  // The source's volume scales its one-shots as they play.
  s.SetVolume(0.5f);
  out = Listen(0.15f);
  window = Settled(out.left, kGlide, 0.15f);
  EXPECT_NEAR(ToneAmplitude(window, 440.0f), 0.5f * unit, 0.03f * unit);
  EXPECT_NEAR(ToneAmplitude(window, 660.0f), 0.25f * unit, 0.03f * unit);

  // Stop ends them all.
  s.Stop();
  EXPECT_EQ(s.oneShotsPlaying(), 0);
  EXPECT_LT(Rms(Listen(0.1f).left), 1e-4f);
}

TEST_F(AudioLoopback, TwoOneShotsOfOneClipInOneFrameAddUp) {
  auto clip = Sine(440.0f, 0.5f, 0.2f);
  AudioSource& s = Source(clip);
  s.PlayOneShot(clip);
  const float one = Rms(Settled(Listen(0.2f).left));
  s.Stop();
  s.PlayOneShot(clip);
  s.PlayOneShot(clip);
  const float two = Rms(Settled(Listen(0.2f).left));
  EXPECT_NEAR(two, 2.0f * one, 0.05f * one);
  // Finished one-shots give their voices back.
  Listen(0.5f);
  rt.Frame(0.02f);
  EXPECT_EQ(audio->voicesPlaying(), 0);
}

class AudioTwoVoices : public AudioLoopback {
 protected:
  void SetUp() override { Open(AudioSettings{.output = AudioOutput::Loopback, .voices = 2}); }
};

TEST_F(AudioTwoVoices, WhenEveryVoiceIsBusyTheOldestIsTakenOver) {
  const float unit = CentreAmplitude();
  AudioSource& s = Source(nullptr);
  s.PlayOneShot(Sine(440.0f, 1.0f));
  s.PlayOneShot(Sine(660.0f, 1.0f));
  s.PlayOneShot(Sine(880.0f, 1.0f));
  EXPECT_EQ(s.oneShotsPlaying(), 2);
  const Stereo out = Listen(0.2f);
  const auto window = Settled(out.left, 0.1f, 0.2f);
  EXPECT_LT(ToneAmplitude(window, 440.0f), 0.02f * unit);
  EXPECT_NEAR(ToneAmplitude(window, 660.0f), unit, 0.03f * unit);
  EXPECT_NEAR(ToneAmplitude(window, 880.0f), unit, 0.03f * unit);
}

TEST_F(AudioLoopback, A3DSourceIsHeardFromWhereItIsAsTheListenerFacesIt) {
  SceneObject& ears = scene->CreateObject("camera");
  auto& listener = ears.AddComponent<AudioListener>();
  EXPECT_TRUE(listener.IsCurrent());

  struct Case {
    const char* what;
    glm::vec3 source;
    float listenerYaw;  // degrees about y
    bool louderRight;
  };
  // Facing +x (yaw 90) the listener's right is world -z: a source behind the
  // start position is then on the right. Both cases fail if z is not flipped
  // on the way into OpenAL.
  for (Case c : {Case{"right", {5, 0, 0}, 0, true}, Case{"left", {-5, 0, 0}, 0, false},
                 Case{"right, turned round", {5, 0, 0}, 180, false}, Case{"behind, facing +x", {0, 0, -5}, 90, true},
                 Case{"ahead, facing +x", {0, 0, 5}, 90, false}}) {
    ears.transform().SetEulerAngles({0, c.listenerYaw, 0});
    AudioSource& s = Source(Sine(440.0f, 1.0f), c.source, true);
    s.Play();
    const Stereo out = Listen(0.2f);
    const float l = Rms(Settled(out.left)), r = Rms(Settled(out.right));
    if (c.louderRight)
      EXPECT_GT(r, 1.5f * l) << c.what;
    else
      EXPECT_GT(l, 1.5f * r) << c.what;
    Destroy(s.sceneObject());
  }

  // The same, played at a point without a source of its own.
  ears.transform().SetEulerAngles({0, 0, 0});
  audio->PlayAtPoint(Sine(440.0f, 1.0f), {5, 0, 0});
  const Stereo out = Listen(0.2f);
  EXPECT_GT(Rms(Settled(out.right)), 1.5f * Rms(Settled(out.left)));
}

TEST_F(AudioLoopback, ThreeDVolumeFallsWithDistanceBetweenMinimumAndMaximum) {
  scene->CreateObject("camera").AddComponent<AudioListener>();
  auto loudness = [&](float distance, float minD, float maxD) {
    AudioSource& s = Source(Sine(440.0f, 1.0f), {0, 0, distance}, true);
    s.SetMinDistance(minD);
    s.SetMaxDistance(maxD);
    s.Play();
    const Stereo out = Listen(0.15f);
    Destroy(s.sceneObject());
    return Rms(Settled(out.left)) + Rms(Settled(out.right));
  };
  const float reference = loudness(1.0f, 1.0f, 500.0f);
  struct Case {
    float distance, minD, maxD, gain;
  };
  for (Case c : {Case{0.5f, 1, 500, 1.0f}, Case{2, 1, 500, 0.5f}, Case{4, 1, 500, 0.25f}, Case{4, 2, 500, 0.5f},
                 Case{8, 1, 2, 0.5f}}) {
    EXPECT_NEAR(loudness(c.distance, c.minD, c.maxD) / reference, c.gain, 0.03f)
        << "at " << c.distance << " m, min " << c.minD << ", max " << c.maxD;
  }
}

TEST_F(AudioLoopback, TheListenerFollowsItsObjectAndA2DSourceIgnoresBoth) {
  SceneObject& ears = scene->CreateObject("camera");
  ears.AddComponent<AudioListener>();
  AudioSource& music = Source(Sine(440.0f, 1.0f), {50, 0, 0}, false);
  AudioSource& engine = Source(Sine(660.0f, 1.0f), {0, 0, 0}, true);
  music.Play();
  engine.Play();
  ears.transform().SetPosition({-5, 0, 0});  // the engine is now 5 m to the right
  Stereo out = Listen(0.2f);
  auto l = Settled(out.left, 0.1f, 0.2f), r = Settled(out.right, 0.1f, 0.2f);
  EXPECT_GT(ToneAmplitude(r, 660.0f), 1.5f * ToneAmplitude(l, 660.0f));
  // 2D: same on both sides and not attenuated by its 50 m.
  EXPECT_NEAR(ToneAmplitude(l, 440.0f), ToneAmplitude(r, 440.0f), 0.01f);
  EXPECT_GT(ToneAmplitude(l, 440.0f) + ToneAmplitude(r, 440.0f), 0.2f);

  ears.transform().SetPosition({5, 0, 0});  // now on the left
  out = Listen(0.2f);
  l = Settled(out.left, 0.1f, 0.2f);
  r = Settled(out.right, 0.1f, 0.2f);
  EXPECT_GT(ToneAmplitude(l, 660.0f), 1.5f * ToneAmplitude(r, 660.0f));
}

// A 440 Hz tone 20 m ahead of the listener, the two moving along the line
// between them; the speeds come from how far each moves in a frame.
TEST_F(AudioLoopback, DopplerShiftFollowsEachSourcesLevel) {
  SceneObject& ears = scene->CreateObject("camera");
  ears.AddComponent<AudioListener>();
  constexpr float kSpeedOfSound = 343.3f;  // OpenAL's, in metres per second
  struct Case {
    const char* what;
    float level;
    bool in3D;
    float sourceSpeed, listenerSpeed;  // m/s along +z, the source ahead at +z
    float hz;
    bool oneShot = false;  // the tone played once over the source, as a crash is
  };
  const float closing = 440.0f * kSpeedOfSound / (kSpeedOfSound - 20.0f);
  const Case cases[] = {
      {"level 0, the source closing in", 0.0f, true, -20.0f, 0.0f, 440.0f},
      {"level 1, the source closing in", 1.0f, true, -20.0f, 0.0f, closing},
      {"level 1, the source going away", 1.0f, true, 20.0f, 0.0f, 440.0f * kSpeedOfSound / (kSpeedOfSound + 20.0f)},
      {"level 2, the source closing in", 2.0f, true, -20.0f, 0.0f, 440.0f * kSpeedOfSound / (kSpeedOfSound - 40.0f)},
      {"level 1, the listener closing in", 1.0f, true, 0.0f, 20.0f, closing},
      {"level 1, both going the same way", 1.0f, true, 20.0f, 20.0f, 440.0f},
      {"level 1 on a 2D source", 1.0f, false, -20.0f, 0.0f, 440.0f},
      {"level 2, a one-shot of the source closing in", 2.0f, true, -20.0f, 0.0f,
       440.0f * kSpeedOfSound / (kSpeedOfSound - 40.0f), true},
  };
  for (const Case& c : cases) {
    ears.transform().SetPosition({0, 0, 0});
    AudioSource& s = Source(c.oneShot ? nullptr : Sine(440.0f, 1.0f), {0, 0, 20}, c.in3D);
    s.SetDopplerLevel(c.level);
    if (c.oneShot)
      s.PlayOneShot(Sine(440.0f, 1.0f));
    else
      s.Play();
    rt.Frame(0.02f);
    s.transform().SetPosition({0, 0, 20 + c.sourceSpeed * 0.02f});
    ears.transform().SetPosition({0, 0, c.listenerSpeed * 0.02f});
    const Stereo out = Listen(0.3f);
    EXPECT_NEAR(ZeroCrossingHz(Settled(out.left)), c.hz, 1.5f) << c.what;
    Destroy(s.sceneObject());
  }
}

TEST_F(AudioLoopback, DopplerLevelIsNoneOnANewSourceAndHeldTo0To5) {
  AudioSource& s = Source(Sine(440.0f, 1.0f), {0, 0, 5}, true);
  EXPECT_EQ(s.dopplerLevel(), 0.0f);
  for (auto [asked, kept] : {std::pair{2.0f, 2.0f}, {-1.0f, 0.0f}, {9.0f, 5.0f}, {kNaN, 0.0f}}) {
    s.SetDopplerLevel(asked);
    EXPECT_EQ(s.dopplerLevel(), kept) << asked;
  }
}

TEST_F(AudioLoopback, MasterVolumeScalesEverything) {
  AudioSource& s = Source(Sine(440.0f, 1.0f));
  s.Play();
  const float full = Rms(Settled(Listen(0.1f).left));
  audio->SetMasterVolume(0.5f);
  EXPECT_NEAR(Rms(Settled(Listen(0.15f).left, kGlide)), 0.5f * full, 0.02f * full);
  audio->SetMasterVolume(kNaN);
  EXPECT_EQ(audio->masterVolume(), 0.0f);
  EXPECT_LT(Rms(Settled(Listen(0.15f).left, kGlide)), 1e-4f);
}

TEST_F(AudioLoopback, DisablingOrDestroyingASourceSilencesItAndItsOneShots) {
  AudioSource& a = Source(Sine(440.0f, 1.0f));
  a.Play();
  a.PlayOneShot(Sine(660.0f, 1.0f));
  a.SetEnabled(false);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_EQ(a.oneShotsPlaying(), 0);
  EXPECT_LT(Rms(Listen(0.1f).left), 1e-4f);

  AudioSource& b = Source(Sine(440.0f, 1.0f));
  b.Play();
  b.PlayOneShot(Sine(660.0f, 1.0f));
  Destroy(b.sceneObject());
  rt.Frame(0.02f);
  EXPECT_EQ(audio->voicesPlaying(), 0);
  EXPECT_LT(Rms(Listen(0.1f).left), 1e-4f);
}

}  // namespace
}  // namespace engine
