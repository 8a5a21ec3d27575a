// What the player hears, measured on the loopback device (the real OpenAL
// Soft mixer rendering into memory), with the scene stepped frame by frame
// and the sound rendered alongside: the playlist's long silences between
// tracks, the menu music fading in, and a door playing its own clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/hooks/SoundHook.h"
#include "game/front/MenuManager.h"
#include "game/world/DoorHandle.h"
#include "scenes/Scenes.h"
#include "scenes/content/GameAudio.h"
#include "scenes/content/GameSounds.h"
#include "scenes/menu/MenuScene.h"
#include "tests/audio/AudioTestKit.h"

namespace Torvend {
namespace {

using namespace engine::audiotest;

constexpr int kFramesPerStep = kRate / 60;  // 735 sound frames per game frame
constexpr float kStep = static_cast<float>(kFramesPerStep) / static_cast<float>(kRate);

class LoopbackScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QuietBackends(); }

  LoopbackScene() {
    audio = &rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    engine::Tweens::Get(rt);
  }

  // One game frame, and the sound of it; each listener sees the left channel.
  void Step(const std::function<void(std::span<const float>)>& hear) {
    rt.Frame(kStep);
    std::vector<float> mix(2 * kFramesPerStep);
    audio->Render(mix);
    const Stereo s(mix);
    if (hear) hear(s.left);
    now += kStep;
  }

  engine::Runtime rt;
  engine::AudioSystem* audio = nullptr;
  float now = 0.0f;
};

TEST_F(LoopbackScene, ThePlaylistLeavesItsSilencesBetweenTracks) {
  engine::Scene& scene = rt.NewScene("Game");
  engine::SceneObject& o = scene.CreateObject("SoundManager");
  o.SetActive(false);
  auto& m = o.AddComponent<SoundManager>();
  m.sourceMusic = &o.AddComponent<engine::AudioSource>();
  m.sourceMusic->SetVolume(0.0f);
  m.clipsMusic = {Sine(440.0f, 8.0f), Sine(660.0f, 8.0f)};
  m.volumeMusic = {0.8f, 0.8f};
  o.SetActive(true);
  Step(nullptr);
  m.idTrack = 0;

  // Per game frame: the loudness of each track's tone (a frame holds too few
  // cycles to keep the two tones wholly apart), and of everything.
  struct Moment {
    float t, a440, a660, rms;
  };
  std::vector<Moment> heard;
  while (now < 106.0f)
    Step([&](std::span<const float> s) {
      heard.push_back({now, ToneAmplitude(s, 440.0f), ToneAmplitude(s, 660.0f), Rms(s)});
    });
  auto during = [&](float from, float to, const std::function<bool(const Moment&)>& ok) {
    int bad = 0, all = 0;
    for (const Moment& h : heard)
      if (h.t >= from && h.t < to) {
        ++all;
        bad += ok(h) ? 0 : 1;
      }
    return all > 0 && bad == 0;
  };
  // The first track: its change starts on the second frame, it plays from
  // 2.5 s later, fades out 5 s in (8 s less 3) and is stopped a second after.
  EXPECT_TRUE(during(0.0f, 2.5f, [](const Moment& h) { return h.rms < 1e-4f; }))
      << "the first change fades a silent source";
  EXPECT_TRUE(during(4.0f, 7.4f, [](const Moment& h) { return h.a440 > 0.05f && h.a660 < 0.25f * h.a440; }))
      << "track 0 plays";
  // Then 90 s of nothing at all.
  EXPECT_TRUE(during(8.7f, 99.9f, [](const Moment& h) { return h.rms < 1e-4f; })) << "the silence between tracks";
  // The next track, 2.5 s after the change that ends the silence.
  EXPECT_TRUE(during(101.5f, 105.0f, [](const Moment& h) { return h.a660 > 0.05f && h.a440 < 0.25f * h.a660; }))
      << "track 1 plays after the silence";
}

TEST_F(LoopbackScene, TheMenuMusicFadesIn) {
  scenes::RegisterScenes(rt);
  ASSERT_NE(rt.LoadSceneNow(scenes::menu::kSceneName), nullptr);
  auto* menu = rt.activeScene().FindObjectOfType<MenuManager>();
  ASSERT_NE(menu, nullptr);
  // What the mixer gives out, against what the clip holds at the same
  // moment: the ratio is the source's volume (times the centre pan), however
  // loud the music itself is just then.
  const engine::AudioClip& clip = *menu->musicMenu;
  const auto pcm = clip.pcm();
  struct Window {
    float from, to;
    double out = 0, in = 0;
  };
  std::vector<Window> windows = {{0.05f, 0.3f}, {0.6f, 0.85f}, {1.2f, 1.45f},
                                 {1.8f, 2.05f}, {2.8f, 3.3f},  {3.6f, 4.1f}};
  while (now < 4.2f)
    Step([&](std::span<const float> s) {
      for (Window& w : windows) {
        if (now < w.from || now >= w.to) continue;
        for (float v : s) w.out += static_cast<double>(v) * v;
        // The clip's samples over the same stretch of time (the step just mixed).
        const int a = static_cast<int>((now - kStep) * static_cast<float>(clip.frequency()));
        const int b = static_cast<int>(now * static_cast<float>(clip.frequency()));
        for (int i = std::max(a, 0); i < b && i < static_cast<int>(pcm.size()); ++i) {
          const double v = pcm[static_cast<std::size_t>(i)] / 32768.0;
          w.in += v * v * static_cast<double>(kRate) / clip.frequency();
        }
      }
    });
  std::vector<double> gain;
  for (const Window& w : windows) gain.push_back(w.in > 0 ? std::sqrt(w.out / w.in) : 0.0);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_GT(gain[i], gain[i - 1]) << "louder from window " << i - 1 << " to " << i;
  EXPECT_GT(gain[4], 3.0 * gain[0]) << "from near silence to the music's own level";
  EXPECT_NEAR(gain[5], gain[4], 0.1 * gain[4]) << "steady once the 2.5 s fade is over";
  EXPECT_NEAR(menu->musicSource->volume(), MenuManager::kMusicVolume, 1e-3f);
  EXPECT_TRUE(menu->musicSource->loop());
  EXPECT_TRUE(menu->musicSource->IsPlaying());
}

// Loudness in 10 ms windows.
std::vector<float> Envelope(std::span<const float> s, int rate) {
  const std::size_t n = static_cast<std::size_t>(rate / 100);
  std::vector<float> e;
  for (std::size_t i = 0; i + n <= s.size(); i += n) e.push_back(Rms(s.subspan(i, n)));
  return e;
}

float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += static_cast<double>(a[i]) * b[i];
    aa += static_cast<double>(a[i]) * a[i];
    bb += static_cast<double>(b[i]) * b[i];
  }
  return aa > 0 && bb > 0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0.0f;
}

std::vector<float> Samples(const engine::AudioClip& clip) {
  std::vector<float> s;
  for (std::int16_t v : clip.pcm()) s.push_back(static_cast<float>(v) / 32768.0f);
  return s;
}

TEST_F(LoopbackScene, ADoorPlaysItsClip) {
  engine::Scene& scene = rt.NewScene("Game");
  scenes::content::BuildSoundManager(scene);
  engine::SceneObject& house = scene.CreateObject("House");
  engine::SceneObject& pivot = scene.CreateObject("DoorPivot", &house.transform());
  auto& door = house.AddComponent<DoorHandle>();
  door.doorParent = &pivot.transform();
  Step(nullptr);
  Step(nullptr);  // the music's first change begins; its source is still silent

  door.HandleDoor();
  std::vector<float> heard;
  while (heard.size() < static_cast<std::size_t>(1.5f * kRate))
    Step([&](std::span<const float> s) { heard.insert(heard.end(), s.begin(), s.end()); });
  EXPECT_TRUE(door.isOpen);
  const std::vector<float> got = Envelope(heard, kRate);
  // Sound at once (a creak or a swing starts softly), and none left once
  // the clip is over.
  EXPECT_GT(*std::max_element(got.begin(), got.begin() + 10), 1e-3f);
  EXPECT_LT(*std::max_element(got.begin() + 130, got.end()), 1e-3f);
  // It is one of the two door clips: their loudness over time matches.
  const auto& other = scenes::content::GameSounds::Shared().other;
  float best = 0.0f;
  for (int i : {SoundHook::kHouseDoor, SoundHook::kHouseDoor + 1}) {
    const engine::AudioClip& clip = *other[static_cast<std::size_t>(i)];
    best = std::max(best, Correlation(got, Envelope(Samples(clip), clip.frequency())));
  }
  EXPECT_GT(best, 0.9f) << "the door's sound follows a door clip";
}

}  // namespace
}  // namespace Torvend
