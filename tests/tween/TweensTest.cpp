// The tween runner stepped by a real runtime with a fixed frame time. Frames
// of 1/8 s keep the arithmetic exact.
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

constexpr float kFrame = 0.125f;

// Gives each test a fresh runtime with its tween runner and scene. Both pointers refer to things
// reached through `rt` and are set in SetUp. Many callbacks capture `this` and write `value`,
// which lets a test see what a tween wrote and when it stopped writing.
class TweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The volume fades need sources; no sound device is wanted for that.
    rt.AddService<AudioSystem>(AudioSettings{.output = AudioOutput::Silent});
    tweens = &Tweens::Get();
    scene = &rt.NewScene();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
  Transform& Object(const char* name = "thing") { return scene->CreateObject(name).transform(); }

  Runtime rt;
  Tweens* tweens = nullptr;
  Scene* scene = nullptr;
  float value = 0.0f;
};

TEST_F(TweensTest, AFloatEasesFromItsStartToExactlyItsEndAndCompletesOnce) {
  struct Case {
    Ease ease;
    float atHalf;  // from 2 to 10
  };
  // The span is 8, so half time gives 2 + 8 * 0.5 = 6 for Linear, 2 + 8 * 0.25 = 4 for InQuad and
  // 2 + 8 * 0.75 = 8 for OutQuad.
  for (Case c : {Case{Ease::Linear, 6.0f}, Case{Ease::InQuad, 4.0f}, Case{Ease::OutQuad, 8.0f}}) {
    value = 2.0f;
    int completions = 0, updates = 0;
    Tween t = tweens->To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f)
                  .SetEase(c.ease)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completions; });
    Frames(4);
    EXPECT_FLOAT_EQ(value, c.atHalf);
    EXPECT_FLOAT_EQ(t.progress(), 0.5f);
    Frames(4);
    // Compared exactly: the last step has to land on the end value itself, not on a sum that comes
    // close. That step also counts as an update, which makes eight.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 8);
    EXPECT_FALSE(t.IsActive());
    value = 3.0f;  // nothing writes any more
    Frames(3);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
  }
}

// The expected value is worked out from kDefaultEase, so this test follows a change of the
// constant. The local height test below has numbers that hold only for an ease at three quarters
// by half time.
TEST_F(TweensTest, TheDefaultEaseIsUsedWhenNoneIsGiven) {
  tweens->Value(0.0f, 1.0f, 1.0f, [this](float v) { value = v; });
  Frames(4);
  EXPECT_FLOAT_EQ(value, EaseValue(kDefaultEase, 0.5f));
}

// Makes one tween from inside the frame's component steps. `made` holds it to one, and the
// callback takes a copy of the pointer, so it does not reach back into the component.
struct MakesATweenEachFrame : Component {
  float* out = nullptr;
  void OnFrame() override {
    if (made) return;
    made = true;
    Tweens::Get().Value(0.0f, 1.0f, 0.5f, [o = out](float v) { *o = v; }).SetEase(Ease::Linear);
  }
  bool made = false;
};

TEST_F(TweensTest, ATweenMadeDuringAFrameTakesItsFirstStepInTheNext) {
  // -1 lies outside the tween's 0..1, so even a first write of 0 in the wrong frame would be
  // noticed.
  value = -1.0f;
  scene->CreateObject("maker").AddComponent<MakesATweenEachFrame>().out = &value;
  Frames(1);
  EXPECT_EQ(value, -1.0f);  // made in this frame's steps: not stepped yet
  Frames(1);
  // One step of 0.125 s out of 0.5 s is a quarter.
  EXPECT_FLOAT_EQ(value, 0.25f);
  Frames(3);
  EXPECT_EQ(value, 1.0f);  // 0.5 s of frames after the one that made it
}

TEST_F(TweensTest, ADelayWaitsAndTheStartValueIsReadWhenItEnds) {
  value = 0.0f;
  bool done = false;
  Tween t = tweens->To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetDelay(0.25f)
                .OnComplete([&] { done = true; });
  Frames(1);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(t.progress(), 0.0f);
  value = 4.0f;  // moved by someone else while the tween waits
  Frames(1);     // the delay is over exactly now
  EXPECT_EQ(value, 4.0f);
  Frames(4);
  // Half way from 4 to 10. Had the start been read when the tween was made, this would be 5.
  EXPECT_FLOAT_EQ(value, 7.0f);
  Frames(4);
  EXPECT_EQ(value, 10.0f);
  EXPECT_TRUE(done);

  // A delay that ends inside a frame uses the rest of that frame.
  tweens->Value(0.0f, 1.0f, 1.0f, [this](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.0625f);
  // Half of the 0.125 s frame goes to the delay, and the other 0.0625 s is the tween's first step
  // out of 1 s.
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.0625f);
}

TEST_F(TweensTest, KillingStopsTheTweenWithOrWithoutItsEnd) {
  for (bool complete : {false, true}) {
    value = 0.0f;
    int completions = 0;
    Tween t = tweens->Value(0.0f, 8.0f, 1.0f, [this](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completions; });
    Frames(2);
    ASSERT_FLOAT_EQ(value, 2.0f);
    // Works at once, without a frame: with `complete` the end value is written and OnComplete
    // runs, without it the value stays at 2 and the callback is dropped.
    t.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, complete ? 8.0f : 2.0f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    // Long enough to carry a tween that was still alive past its end, so a late write or
    // completion would show.
    Frames(10);
    EXPECT_EQ(value, complete ? 8.0f : 2.0f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    t.Kill(true);  // killing twice changes nothing
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
}

TEST_F(TweensTest, ATweenMayKillItselfFromItsOwnCallback) {
  int updates = 0, completions = 0;
  // Declared before the tween is made so that the callback can hold it by reference. The handle is
  // filled in by the time the callback first runs, since no step happens before Frames.
  Tween t;
  t = tweens->Value(0.0f, 1.0f, 1.0f, [this](float v) { value = v; })
          .OnUpdate([&] {
            if (++updates == 2) t.Kill();
          })
          .OnComplete([&] { ++completions; });
  Frames(8);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, UnscaledTweensRunWhileTheGameClockStands) {
  float scaled = 0.0f, unscaled = 0.0f;
  tweens->Value(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
  tweens->Value(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUnscaledTime();
  Time::SetTimeScale(0.0f);
  // Half a second by the unscaled clock, the whole length of both tweens, while the scaled clock
  // gives the other one nothing.
  Frames(4);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  Time::SetTimeScale(2.0f);
  Frames(2);  // 0.25 s of frames at twice the speed
  EXPECT_EQ(scaled, 1.0f);
  // The scale is set through a static call rather than on this test's objects, so it is put back
  // before leaving.
  Time::SetTimeScale(1.0f);
}

TEST_F(TweensTest, ALocalHeightTweenMovesOnlyYUnderTheParent) {
  Transform& parent = Object("body");
  // The raised parent sets local and world height apart: a tween that wrote the world height would
  // put the view at 0.8 instead of 10.8.
  parent.SetPosition({0, 10, 0});
  Transform& view = scene->CreateObject("view", &parent).transform();
  view.SetLocalPosition({0.3f, 1.6f, -0.2f});
  bool done = false;
  tweens->LocalMoveY(view, 0.8f, 0.5f).OnComplete([&] { done = true; });
  // Two frames of four: 1.6 - 0.8 * 0.75 = 1.0.
  Frames(2);
  // The default ease is three quarters of the way at half time.
  EXPECT_FLOAT_EQ(view.localPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(view.localPosition().x, 0.3f);
  EXPECT_FLOAT_EQ(view.localPosition().z, -0.2f);
  Frames(2);
  EXPECT_EQ(view.localPosition().y, 0.8f);
  EXPECT_FLOAT_EQ(view.position().y, 10.8f);
  EXPECT_TRUE(done);
}

TEST_F(TweensTest, RotationsGoTheShorterWayOrByTheAnglesGiven) {
  struct Case {
    const char* what;
    glm::vec3 start, to;
    RotateMode mode;
    glm::vec3 atHalf;
  };
  // Compared as rotations: 135 degrees about x reads back as (45, 180, 180).
  auto degreesApart = [](const glm::quat& a, const glm::vec3& euler) {
    return glm::degrees(glm::angle(a * glm::inverse(QuatFromEuler(euler))));
  };
  // Both modes meet the same pair of angles in the "covers down" rows. From -90 to 0 the shorter
  // way passes -45, which is 315, while the angles themselves pass 135, so only the half-way point
  // tells the modes apart.
  const Case cases[] = {
      {"covers up", {0, 0, 0}, {-90, 0, 0}, RotateMode::Shortest, {315, 0, 0}},
      {"covers down, short", {-90, 0, 0}, {0, 0, 0}, RotateMode::Shortest, {315, 0, 0}},
      // Read back as 270, the numbers run 270 -> 0: through 135.
      {"covers down, by the angles", {-90, 0, 0}, {0, 0, 0}, RotateMode::ByAngles, {135, 0, 0}},
      {"door swing", {0, 30, 0}, {0, 120, 0}, RotateMode::Shortest, {0, 75, 0}},
      {"a full turn", {0, 0, 0}, {0, 360, 0}, RotateMode::ByAngles, {0, 180, 0}},
  };
  // A new object for each case, so no rotation or running tween is left over from the one before.
  for (const Case& c : cases) {
    Transform& t = Object(c.what);
    t.SetLocalEulerAngles(c.start);
    tweens->LocalRotate(t, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_LT(degreesApart(t.localRotation(), c.atHalf), 0.05f) << c.what;
    Frames(4);
    EXPECT_LT(degreesApart(t.localRotation(), c.to), 0.05f) << c.what;
  }
  // The shorter way to a full turn is no turn at all.
  Transform& still = Object("still");
  tweens->LocalRotate(still, {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_LT(degreesApart(still.localRotation(), {0, 0, 0}), 0.05f);
}

TEST_F(TweensTest, AVolumeFadeAndItsCompletionStopTheSource) {
  auto& music = scene->CreateObject("music").AddComponent<AudioSource>();
  // Four seconds of sound for a fade of one second: if the source is silent at the end, the
  // completion stopped it and not the end of the clip.
  music.SetClip(AudioClip::FromSamples("hum", std::vector<float>(44100 * 4, 0.1f), 1, 44100));
  music.Play();
  tweens->Volume(music, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { music.Stop(); });
  Frames(4);
  EXPECT_FLOAT_EQ(music.volume(), 0.5f);
  EXPECT_TRUE(music.IsPlaying());
  Frames(4);
  EXPECT_EQ(music.volume(), 0.0f);
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(TweensTest, ACanvasGroupFadesItsAlpha) {
  auto& fade = scene->CreateObject("loading screen").AddComponent<CanvasGroup>();
  fade.SetAlpha(0.0f);
  tweens->Alpha(fade, 1.0f, 0.5f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_FLOAT_EQ(fade.alpha(), 0.5f);
  Frames(2);
  EXPECT_EQ(fade.alpha(), 1.0f);
}

// Covers three ways to lose a target: its object destroyed, only its component destroyed, and an
// owner handed to a plain float tween. In each the tween must end without running its completion.
TEST_F(TweensTest, ATweenDiesQuietlyWithItsTarget) {
  Transform& door = Object("door");
  auto& music = scene->CreateObject("music").AddComponent<AudioSource>();
  SceneObject& group = scene->CreateObject("hud");
  auto& fade = group.AddComponent<CanvasGroup>();
  int completions = 0, writes = 0;
  auto count = [&] { ++completions; };
  Tween a = tweens->LocalMoveY(door, 3.0f, 1.0f).OnComplete(count);
  Tween b = tweens->Volume(music, 0.0f, 1.0f).OnComplete(count);
  Tween c = tweens->Alpha(fade, 0.0f, 1.0f).OnComplete(count);
  // A float tween owned by a component: it must not write once that is gone.
  Tween d = tweens->Value(0.0f, 1.0f, 1.0f, [&](float) { ++writes; }, &fade).OnComplete(count);
  Frames(2);
  EXPECT_EQ(tweens->activeCount(), 4);
  const int writesBefore = writes;

  Destroy(door.sceneObject());
  Destroy(music);  // the component alone
  Destroy(group);
  Frames(1);  // destruction happens at the end of this frame
  // Thirteen frames in all, well past the 1 s length, so a tween that had outlived its target
  // would have completed by now.
  Frames(10);
  for (const Tween& t : {a, b, c, d}) EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(writes, writesBefore + 1);  // the step of the frame that destroyed them
  EXPECT_EQ(tweens->activeCount(), 0);
}

TEST_F(TweensTest, SeveralTweensOnOneTargetRunSideBySideUntilOneIsKilled) {
  Transform& hood = Object("hood");
  Tween lift = tweens->LocalMoveY(hood, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween turn = tweens->LocalRotate(hood, {-60, 0, 0}, 1.0f).SetEase(Ease::Linear);
  EXPECT_TRUE(tweens->IsTweening(hood));
  Frames(4);
  EXPECT_FLOAT_EQ(hood.localPosition().y, 0.5f);
  // -30 degrees reads back as 330, and the full -60 below as 300.
  EXPECT_NEAR(hood.localEulerAngles().x, 330.0f, 0.05f);
  // Ends the height tween alone: y stays at 0.5 while the turn goes on to its end.
  lift.Kill();
  EXPECT_TRUE(turn.IsActive());
  Frames(4);
  EXPECT_FLOAT_EQ(hood.localPosition().y, 0.5f);
  EXPECT_NEAR(hood.localEulerAngles().x, 300.0f, 0.05f);

  // Killing by target takes all of that target's tweens, and only those.
  Transform& other = Object("other");
  tweens->LocalMoveY(hood, 2.0f, 1.0f);
  tweens->LocalRotate(hood, {0, 0, 0}, 1.0f);
  Tween keep = tweens->LocalMoveY(other, 2.0f, 1.0f);
  // Returns how many it ended. The two are those just made, as `lift` was killed and `turn` has
  // finished. Completing them puts y at 2 without a frame.
  EXPECT_EQ(tweens->Kill(hood, true), 2);
  EXPECT_EQ(hood.localPosition().y, 2.0f);
  EXPECT_FALSE(tweens->IsTweening(hood));
  EXPECT_TRUE(keep.IsActive());
}

TEST_F(TweensTest, CallbacksMayMakeAndKillTweensWhileTheRunnerSteps) {
  // A fade out whose completion starts a fade in, as a change of music does.
  float volume = 1.0f;
  Tween in;
  tweens->Value(1.0f, 0.0f, 0.5f, [&](float v) { volume = v; }).SetEase(Ease::Linear).OnComplete([&] {
    in = tweens->Value(0.0f, 0.6f, 0.5f, [&](float v) { volume = v; }).SetEase(Ease::Linear);
  });
  // The fade out ends in the fourth frame and its completion makes the fade in. That one does not
  // step until the next frame, so the volume still reads 0 here.
  Frames(4);
  EXPECT_EQ(volume, 0.0f);
  ASSERT_TRUE(in.IsActive());
  // Half of the second fade: 0.6 * 0.5 = 0.3.
  Frames(2);
  EXPECT_FLOAT_EQ(volume, 0.3f);

  // Many tweens made from inside a running callback, and one killed there.
  std::vector<Tween> made;
  int stepped = 0;
  Tween victim = tweens->Value(0.0f, 1.0f, 1.0f, [](float) {});
  tweens->Value(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
    // The callback runs on each step of its tween, so the filled list keeps it to one batch.
    if (!made.empty()) return;
    victim.Kill();
    // So many at once put the runner's storage to the test: if it moves as it grows, the step now
    // running must not hold on to its old place.
    for (int i = 0; i < 600; ++i) made.push_back(tweens->Value(0.0f, 1.0f, 0.25f, [&](float) { ++stepped; }));
  });
  Frames(1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(stepped, 0);
  // 0.25 s is two frames, so 600 tweens take two steps each, 1200 in all, and are then finished.
  Frames(2);
  EXPECT_EQ(stepped, 1200);
  for (const Tween& t : made) EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, AnOldHandleNeverReachesATweenThatReusesItsPlace) {
  Tween old = tweens->Value(0.0f, 1.0f, 0.125f, [](float) {});
  // The tween lasts just one frame, so its place is free for `fresh` to take.
  Frames(1);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = tweens->Value(0.0f, 1.0f, 1.0f, [this](float v) { value = v; });
  old.Kill();
  // If the stale handle did reach `fresh`, the 5 s delay would keep `value` at 0 through the eight
  // frames below.
  old.SetEase(Ease::InBounce).SetDelay(5.0f);
  EXPECT_TRUE(fresh.IsActive());
  Frames(8);
  EXPECT_EQ(value, 1.0f);
}

// Not a fixture test, because the runtime has to go while the handle still lives. The tween has
// run 0.1 s of 10 s, so it can only be inactive through the loss of its runner.
TEST(TweensLifetime, AHandleOutlivingItsRuntimeReadsAsInactive) {
  Tween kept;
  {
    Runtime rt;
    rt.NewScene();
    kept = Tweens::Get().Value(0.0f, 1.0f, 10.0f, [](float) {});
    rt.Frame(0.1f);
    EXPECT_TRUE(kept.IsActive());
  }
  EXPECT_FALSE(kept.IsActive());
  // Even a completing kill must do nothing now, as the runner it would go through no longer
  // exists. A dead handle reports its progress as 1.
  kept.Kill(true);
  EXPECT_EQ(kept.progress(), 1.0f);
}

}  // namespace
}  // namespace engine
