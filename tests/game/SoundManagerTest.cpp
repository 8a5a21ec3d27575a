// The sound manager's playlist and one-shots, stepped frame by frame: the
// order of the tracks from a given first one, the timing of a track's phase
// and of the silence after it, and the lists and sources it may lack (an
// empty playlist, too few volumes, no sources, no clicks) playing nothing
// rather than indexing out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/hooks/SoundHook.h"
#include "tests/audio/AudioTestKit.h"

namespace Torvend {
namespace {

using engine::audiotest::Sine;

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<engine::AudioClip> Named(const std::string& name, float seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * 8000.0f), 0.1f);
  return engine::AudioClip::FromSamples(name, s, 1, 8000);
}

class SoundManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::audiotest::QuietBackends(); }

  SoundManagerTest() {
    audio = &rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    engine::Tweens::Get(rt);
  }

  // A manager with its three sources; `setUp` fills the lists before it is
  // created, as a scene does.
  SoundManager& Manager(const std::function<void(SoundManager&)>& setUp) {
    engine::SceneObject& o = scene.CreateObject("SoundManager");
    o.SetActive(false);
    auto& m = o.AddComponent<SoundManager>();
    m.sourceOther = &o.AddComponent<engine::AudioSource>();
    m.sourceUI = &o.AddComponent<engine::AudioSource>();
    m.sourceMusic = &o.AddComponent<engine::AudioSource>();
    setUp(m);
    o.SetActive(true);
    return m;
  }

  // Frames until `seconds` have passed, calling watch after each.
  void Run(float seconds, const std::function<void(float)>& watch = nullptr) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      rt.Frame(kFrame);
      now += kFrame;
      if (watch) watch(now);
    }
  }

  // Frames until `seconds` have passed, each with its share of the mix
  // rendered: the loudest frame's level (RMS of both channels).
  float LoudestOver(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    std::vector<float> mix(2 * static_cast<std::size_t>(engine::audiotest::kRate / 60));
    float loudest = 0.0f;
    for (int i = 0; i < frames; ++i) {
      rt.Frame(kFrame);
      now += kFrame;
      audio->Render(mix);
      loudest = std::max(loudest, engine::audiotest::Rms(mix));
    }
    return loudest;
  }

  engine::Runtime rt;
  engine::AudioSystem* audio = nullptr;
  engine::Scene& scene = rt.NewScene("Game");
  float now = 0.0f;
};

// The playlist's clips by name, in the order the music source began them.
struct Heard {
  std::vector<std::string> tracks;
  bool playing = false;
  void Watch(const engine::AudioSource& music) {
    const bool now = music.IsPlaying();
    if (now && !playing && music.clip()) tracks.push_back(music.clip()->name());
    playing = now;
  }
};

TEST_F(SoundManagerTest, ThePlaylistRunsInOrderFromItsFirstTrackAndStartsAgainAfterTheLast) {
  struct Case {
    int tracks, first;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {3, 2, {"t2", "t0", "t1", "t2", "t0"}},
      {1, 0, {"t0", "t0", "t0"}},
      {2, 1, {"t1", "t0", "t1"}},
  };
  for (const Case& c : cases) {
    SoundManager& m = Manager([&](SoundManager& s) {
      for (int i = 0; i < c.tracks; ++i) {
        s.clipsMusic.push_back(Named("t" + std::to_string(i), 5.0f));
        s.volumeMusic.push_back(0.5f);
      }
    });
    rt.Frame(kFrame);  // start: a random first track
    m.idTrack = c.first;
    Heard heard;
    const engine::AudioSource& music = *m.sourceMusic;
    // Each cycle: 2.5 s of change, 2 s of track, 90 s of silence.
    Run(95.0f * static_cast<float>(c.order.size()) - 10.0f, [&](float) { heard.Watch(music); });
    EXPECT_EQ(heard.tracks, c.order) << c.tracks << " tracks from " << c.first;
    engine::Destroy(m.sceneObject());
    rt.Frame(kFrame);
  }
}

TEST_F(SoundManagerTest, ATrackFadesOutThreeSecondsBeforeItsEndAndTheSilenceLastsNinetySeconds) {
  SoundManager& m = Manager([](SoundManager& s) {
    s.clipsMusic = {Named("first", 60.0f), Named("second", 60.0f)};
    s.volumeMusic = {0.8f, 0.6f};
  });
  rt.Frame(kFrame);
  m.idTrack = 0;
  const engine::AudioSource& music = *m.sourceMusic;
  // When each thing first happened, seconds after the first frame.
  float changeBegins = -1, firstStarts = -1, fadeOutBegins = -1, stopped = -1, secondChange = -1, secondStarts = -1;
  float lastVolume = music.volume();
  Run(160.0f, [&](float t) {
    if (changeBegins < 0 && m.isChange) changeBegins = t;
    if (firstStarts < 0 && music.IsPlaying() && music.clip()->name() == "first") firstStarts = t;
    if (firstStarts > 0 && fadeOutBegins < 0 && music.volume() < lastVolume - 1e-4f) fadeOutBegins = t;
    if (fadeOutBegins > 0 && stopped < 0 && !music.IsPlaying()) stopped = t;
    if (stopped > 0 && secondChange < 0 && m.isChange) secondChange = t;
    if (secondStarts < 0 && music.IsPlaying() && music.clip()->name() == "second") secondStarts = t;
    lastVolume = music.volume();
  });
  // On the second frame (one after the first) the first change starts; the
  // track 2.5 s later.
  EXPECT_NEAR(changeBegins, kFrame, 1e-4f);
  EXPECT_NEAR(firstStarts - changeBegins, 2.5f, 3.0f * kFrame);
  EXPECT_NEAR(music.volume(), 0.6f, 1e-3f) << "each track fades in to its own volume";
  // A 60 s track starts to fade at 57 s and is stopped at 58 s.
  EXPECT_NEAR(fadeOutBegins - firstStarts, 57.0f, 3.0f * kFrame);
  EXPECT_NEAR(stopped - firstStarts, 58.0f, 3.0f * kFrame);
  // The next change 90 s after the fade-out began, its track 2.5 s later.
  EXPECT_NEAR(secondChange - fadeOutBegins, 90.0f, 3.0f * kFrame);
  EXPECT_NEAR(secondStarts - secondChange, 2.5f, 3.0f * kFrame);
}

TEST_F(SoundManagerTest, MissingListsAndSourcesPlayNothingAndIndexNothingOutOfRange) {
  struct Case {
    const char* what;
    std::function<void(SoundManager&)> setUp;
    std::vector<std::string> heard;  // tracks over two cycles
  };
  const Case cases[] = {
      {"an empty playlist", [](SoundManager& s) { s.volumeMusic = {0.5f}; }, {}},
      {"fewer volumes than tracks: the track without one is silent",
       [](SoundManager& s) {
         s.clipsMusic = {Named("t0", 5.0f), Named("t1", 5.0f)};
         s.volumeMusic = {0.5f};
       },
       {"t0", "t0"}},
      {"no volumes at all", [](SoundManager& s) { s.clipsMusic = {Named("t0", 5.0f)}; }, {}},
      {"a track with no clip",
       [](SoundManager& s) {
         s.clipsMusic = {nullptr, Named("t1", 5.0f)};
         s.volumeMusic = {0.5f, 0.5f};
       },
       {"t1", "t1"}},
  };
  for (const Case& c : cases) {
    SoundManager& m = Manager(c.setUp);
    rt.Frame(kFrame);
    m.idTrack = 0;
    Heard heard;
    Run(4.0f * 95.0f, [&](float) { heard.Watch(*m.sourceMusic); });
    // Within four cycles each playable track plays every other turn.
    std::vector<std::string> firstTwo(heard.tracks.begin(),
                                      heard.tracks.begin() + std::min<std::size_t>(2, heard.tracks.size()));
    EXPECT_EQ(firstTwo, c.heard) << c.what;
    engine::Destroy(m.sceneObject());
    rt.Frame(kFrame);
  }
}

TEST_F(SoundManagerTest, EffectsAndClicksPlayOnceEachAndMissingOnesPlayNothing) {
  SoundManager& m = Manager([](SoundManager& s) {
    for (int i = 0; i < 10; ++i) s.clipsOther.push_back(Sine(300.0f + 50.0f * static_cast<float>(i), 0.5f));
    s.clipsOther[4] = nullptr;
    s.clipsUI = {Sine(1200.0f, 0.1f), Sine(1500.0f, 0.1f)};
  });
  rt.Frame(kFrame);
  const engine::AudioSource& other = *m.sourceOther;
  const engine::AudioSource& ui = *m.sourceUI;

  // Two effects asked for in one frame both play, over each other.
  m.PlaySoundOther(5);
  m.PlaySoundOther(5, 0.5f);
  EXPECT_EQ(other.oneShotsPlaying(), 2);
  for (int none : {-1, 4, 10, 99}) m.PlaySoundOther(none);
  EXPECT_EQ(other.oneShotsPlaying(), 2) << "indices without a clip play nothing";
  // The sound hook reaches the registered manager.
  ASSERT_EQ(SoundHook::Instance(), &m);
  SoundHook::PlayOther(SoundHook::kLightsOn);
  SoundHook::PlayOtherPair(SoundHook::kCarDoor);
  EXPECT_EQ(other.oneShotsPlaying(), 4);

  m.PlaySoundUIRandom();
  m.PlaySoundUI(1);
  m.PlaySoundUI(2);
  EXPECT_EQ(ui.oneShotsPlaying(), 2);
  m.clipsUI.clear();
  m.PlaySoundUIRandom();
  m.PlaySoundUI();
  EXPECT_EQ(ui.oneShotsPlaying(), 2) << "no clicks: nothing more plays";
}

// The manager the accessor makes on first use has no sources and no clips:
// whatever it is asked to play, the mix stays silent.
TEST_F(SoundManagerTest, TheAccessorsManagerIsSilentThroughout) {
  // The mix carries sound in this runtime: a tone is heard, then ends.
  engine::SceneObject& tone = scene.CreateObject("Tone");
  auto& source = tone.AddComponent<engine::AudioSource>();
  source.SetClip(Sine(440.0f, 0.2f));
  source.Play();
  EXPECT_GT(LoudestOver(0.5f), 0.05f) << "a tone through the same mix";
  EXPECT_LT(LoudestOver(0.2f), 1e-4f) << "the tone is over";

  SoundManager& m = SoundManager::Instance();
  EXPECT_EQ(m.sceneObject().name(), "SoundManager");
  EXPECT_EQ(&SoundManager::Instance(), &m);
  EXPECT_LT(LoudestOver(5.0f), 1e-4f) << "its playlist's first changes";
  m.PlaySoundOther(0);
  m.PlaySoundUIRandom();
  m.PlaySoundUI(0);
  m.ChangeMusic(0, 0.1f);
  m.PlayMusic(3);
  m.StopMusic(0.1f);
  EXPECT_LT(LoudestOver(5.0f), 1e-4f) << "the effects, clicks and music asked for";
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItselfAndADestroyedOneReadsAsNone) {
  SoundManager& first = Manager([](SoundManager&) {});
  engine::Ref<SoundManager> kept(first);
  engine::SceneObject& o = scene.CreateObject("Another");
  o.AddComponent<SoundManager>();
  engine::Ref<engine::SceneObject> second(o);
  rt.Frame(kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::Registered(), kept.get());
  engine::Destroy(first.sceneObject());
  rt.Frame(kFrame);
  EXPECT_EQ(SoundManager::Registered(), nullptr);
  EXPECT_EQ(SoundHook::Instance(), nullptr);
}

}  // namespace
}  // namespace Torvend
