// The scene's sound helpers: the 2D source, made sources and volume fades.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/surfaces/AudioUtils.h"
#include "player/surfaces/SoundPlayer.h"
#include "tests/player/WalkingPlayer.h"

namespace Staltor {
namespace {

// Drives the sound helpers by hand against a runtime whose audio goes to a loopback output. Each
// test builds its own UtilsScene, whose constructor registers the audio system and then puts one
// AudioUtils in a new scene. Sources come from the static factory, and fades advance only through
// the frames that a test runs.
struct UtilsScene {
  engine::Runtime rt;
  AudioUtils* utils = nullptr;
  UtilsScene() {
    rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    utils = &rt.NewScene().CreateObject("Audio").AddComponent<AudioUtils>();
  }
};

TEST(AudioUtils, Plays2DOnlyWithASourceAndMakesSourcesAsAsked) {
  UtilsScene s;
  // No frame has run yet, so adding the component must itself have set the instance.
  ASSERT_EQ(AudioUtils::Instance(), s.utils);
  SoundPlayer player(SoundPlayer::ClipList{testing::Beep("ui")});
  player.Play2D();  // no 2D source yet: nothing, and no failure
  engine::SceneObject& parent = s.rt.activeScene().CreateObject("parent");
  engine::AudioSource* made =
      AudioUtils::CreateAudioSource("Voice", &parent.transform(), glm::vec3(0, 1, 0), true, 0.4f, 3.0f);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Voice");
  EXPECT_EQ(made->transform().parent(), &parent.transform());
  EXPECT_EQ(made->transform().localPosition(), glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(made->volume(), 0.4f);
  EXPECT_FALSE(made->is3D());
  EXPECT_FLOAT_EQ(made->minDistance(), 3.0f);
  EXPECT_TRUE(AudioUtils::CreateAudioSource("Far", nullptr, glm::vec3(0.0f))->is3D());
  s.utils->Set2DAudioSource(made);
  // The count of 1 below also shows that the earlier call without a source was not kept for later.
  player.Play2D(ItemSelection::Method::Sequence, 1.0f);
  EXPECT_EQ(made->oneShotsPlaying(), 1);
}

TEST(AudioUtils, AFadeMovesTheVolumeStopsAtZeroAndANewFadeReplacesIt) {
  UtilsScene s;
  engine::AudioSource* src = AudioUtils::CreateAudioSource("Music", nullptr, glm::vec3(0.0f), true, 1.0f);
  src->SetClip(testing::Beep("loop"));
  src->SetLoop(true);
  src->Play();
  s.utils->LerpVolumeOverTime(src, 0.0f, 1.0f);  // 1 per second
  EXPECT_TRUE(s.utils->IsFading(src));
  for (int i = 0; i < 10; ++i) s.rt.Frame(0.02f);
  // Ten frames of 0.02 s at 1 per second take off 0.2; the tolerance allows one frame more or
  // less.
  EXPECT_NEAR(src->volume(), 1.0f - 0.2f, 0.021f);
  s.utils->LerpVolumeOverTime(src, 0.5f, 10.0f);  // replaces the first fade
  // 10 per second is 0.2 a frame, so the way from about 0.8 to 0.5 takes two frames.
  for (int i = 0; i < 5; ++i) s.rt.Frame(0.02f);
  EXPECT_NEAR(src->volume(), 0.5f, 0.011f);
  EXPECT_FALSE(s.utils->IsFading(src));
  EXPECT_TRUE(src->IsPlaying());
  // This asks for 2 a frame with only 0.5 left, so the fade has to hold at 0 instead of passing
  // it.
  s.utils->LerpVolumeOverTime(src, 0.0f, 100.0f);
  for (int i = 0; i < 3; ++i) s.rt.Frame(0.02f);
  EXPECT_EQ(src->volume(), 0.0f);
  EXPECT_FALSE(src->IsPlaying());  // faded to exactly 0: stopped
}

}  // namespace
}  // namespace Staltor
