// Animator parameters with their procedural poses, and keyed clips on a
// transform's local pose, stepped by a real runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Core.h"

namespace engine {
namespace {

// An eighth of a second is exact in binary floating point, so summed frame times carry no rounding
// and eight frames are exactly one second.
constexpr float kFrame = 0.125f;

// Each test gets its own runtime, and with it an empty scene. `scene` only points at what NewScene
// returned and must not be used before SetUp has run.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { scene = &rt.NewScene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
  // Measures the single turn that leads from one rotation to the other. Comparing Euler triples
  // would not do, since different triples can name the same rotation.
  static float DegreesApart(const glm::quat& q, const glm::vec3& euler) {
    return glm::degrees(glm::angle(q * glm::inverse(QuatFromEuler(euler))));
  }
  Runtime rt;
  Scene* scene = nullptr;
};

TEST_F(AnimationTest, BooleanParametersAreSetAndReadBack) {
  auto& hands = scene->CreateObject("hands").AddComponent<Animator>();
  // A name that was never set also reads false, so only HasParameter tells it from one set to
  // false, as "Hands" is below.
  EXPECT_FALSE(hands.HasParameter("Run"));
  EXPECT_FALSE(hands.GetBool("Run"));
  hands.SetBool("Run", true);
  hands.SetBool("Hands", false);
  EXPECT_TRUE(hands.HasParameter("Run"));
  EXPECT_TRUE(hands.GetBool("Run"));
  EXPECT_TRUE(hands.HasParameter("Hands"));
  EXPECT_FALSE(hands.GetBool("Hands"));
  hands.SetBool("Run", false);
  EXPECT_FALSE(hands.GetBool("Run"));
  EXPECT_FALSE(hands.GetBool("run"));  // names are exact
}

TEST_F(AnimationTest, ABoundPoseBlendsWithItsParameterAndThenLeavesTheTransformAlone) {
  SceneObject& view = scene->CreateObject("view");
  Transform& arms = scene->CreateObject("arms", &view.transform()).transform();
  auto& hands = view.AddComponent<Animator>();
  const AnimPose rest{{0, 0, 0}, {0, 0, 0}};
  const AnimPose running{{0, -0.2f, 0.1f}, {20, 0, 0}};
  // The last argument is the time of a full blend: 0.5 s is four frames, so the weight moves by a
  // quarter a frame.
  hands.BindPose("Run", arms, rest, running, 0.5f);

  hands.SetBool("Run", true);
  Frames(2);  // half way in time, and half way in pose (eased at both ends)
  EXPECT_FLOAT_EQ(hands.PoseWeight("Run"), 0.5f);
  EXPECT_NEAR(arms.localPosition().y, -0.1f, 1e-6f);
  EXPECT_LT(DegreesApart(arms.localRotation(), {10, 0, 0}), 0.01f);
  Frames(1);
  // With the weight at 0.75 a straight blend would stand at -0.15. Being lower than that shows the
  // easing at work.
  EXPECT_LT(arms.localPosition().y, -0.1f - 0.05f);  // past the middle, but not yet there
  EXPECT_GT(arms.localPosition().y, -0.2f);
  Frames(1);
  EXPECT_FLOAT_EQ(arms.localPosition().y, -0.2f);
  EXPECT_LT(DegreesApart(arms.localRotation(), running.localEuler), 0.01f);

  // Settled: the binding no longer writes.
  arms.SetLocalPosition({1, 2, 3});
  // Had the settled binding kept writing, these frames would have pulled the arms back to y =
  // -0.2.
  Frames(3);
  EXPECT_EQ(arms.localPosition(), glm::vec3(1, 2, 3));

  hands.SetBool("Run", false);
  // The change of value wakes the binding again. It blends between its two stored poses, so the
  // arms end exactly on rest and nothing of (1, 2, 3) is left.
  Frames(4);
  EXPECT_EQ(hands.PoseWeight("Run"), 0.0f);
  EXPECT_EQ(arms.localPosition(), rest.localPosition);
}

TEST_F(AnimationTest, BindingTakesThePoseOfThePresentValueAtOnce) {
  SceneObject& o = scene->CreateObject("hands");
  auto& a = o.AddComponent<Animator>();
  a.SetBool("Hands", true);
  // No frame runs between this and the checks: the bind itself has to write the pose at full
  // weight, because "Hands" was already true.
  a.BindPose("Hands", o.transform(), AnimPose{}, AnimPose{{0, 0.3f, 0}, {0, 0, 0}});
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0.3f);
  EXPECT_EQ(a.PoseWeight("Hands"), 1.0f);
}

// Builds a clip that rises to `height` while it tilts to -90 degrees. Both curves run from time 0
// to `seconds`, and that last key time is what the player reports as the clip's length.
PoseClip Lift(const char* name, float seconds, float height) {
  PoseClip c;
  c.name = name;
  c.tracks.push_back({"", PoseChannel::PositionY, Curve::Linear(0, 0, seconds, height)});
  c.tracks.push_back({"", PoseChannel::EulerX, Curve::Linear(0, 0, seconds, -90)});
  return c;
}

TEST_F(AnimationTest, AClipPlaysItsKeyedCurvesAndEndsOnItsLastKeys) {
  SceneObject& garage = scene->CreateObject("garage");
  garage.transform().SetLocalPosition({4, 0, 7});
  auto& player = garage.AddComponent<ClipPlayer>();
  player.AddClip(Lift("OpenAnim", 2.0f, 2.5f));
  EXPECT_EQ(player.ClipLength("OpenAnim"), 2.0f);
  EXPECT_EQ(player.ClipLength("Nothing"), 0.0f);
  // An unknown name is refused and leaves the player idle, and its length above reads as 0 instead
  // of failing.
  EXPECT_FALSE(player.Play("Nothing"));
  EXPECT_FALSE(player.IsPlaying());

  ASSERT_TRUE(player.Play("OpenAnim"));
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_TRUE(player.IsPlaying("OpenAnim"));
  EXPECT_EQ(player.currentClip(), "OpenAnim");
  // One second of two: half of 2.5 is 1.25, and half of -90 degrees is -45.
  Frames(8);
  EXPECT_FLOAT_EQ(player.time(), 1.0f);
  EXPECT_FLOAT_EQ(garage.transform().localPosition().y, 1.25f);
  EXPECT_EQ(garage.transform().localPosition().x, 4.0f);  // not keyed: left alone
  EXPECT_LT(DegreesApart(garage.transform().localRotation(), {-45, 0, 0}), 0.01f);
  // Fifteen frames make 1.875 s, still short of the end. The sixteenth reaches 2.0 s, where the
  // clip stops, its name is cleared and the last keys stay on the transform.
  Frames(7);
  EXPECT_TRUE(player.IsPlaying());
  Frames(1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.currentClip(), "");
  EXPECT_EQ(garage.transform().localPosition().y, 2.5f);
  EXPECT_LT(DegreesApart(garage.transform().localRotation(), {-90, 0, 0}), 0.01f);
}

TEST_F(AnimationTest, PlayingAgainRestartsAndAnotherClipTakesOver) {
  SceneObject& garage = scene->CreateObject("garage");
  auto& player = garage.AddComponent<ClipPlayer>();
  player.AddClip(Lift("OpenAnim", 1.0f, 2.0f));
  PoseClip close;
  close.name = "CloseAnim";
  close.tracks.push_back({"", PoseChannel::PositionY, Curve::Linear(0, 2, 1, 0)});
  player.AddClip(close);

  player.Play("OpenAnim");
  Frames(4);
  EXPECT_FLOAT_EQ(garage.transform().localPosition().y, 1.0f);
  player.Play("OpenAnim");  // from the start, at once
  // Checked without a frame in between, so Play itself must write the pose of time 0 over the 1.0
  // reached before.
  EXPECT_EQ(garage.transform().localPosition().y, 0.0f);
  Frames(2);
  // The gate stands at 0.5 here. The new clip does not blend from there but jumps to its own first
  // key, 2.
  player.Play("CloseAnim");
  EXPECT_EQ(garage.transform().localPosition().y, 2.0f);
  EXPECT_FALSE(player.IsPlaying("OpenAnim"));
  Frames(8);
  EXPECT_EQ(garage.transform().localPosition().y, 0.0f);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationTest, TracksReachChildrenByPathAndAMissingChildIsSkipped) {
  SceneObject& gate = scene->CreateObject("gate");
  SceneObject& arm = scene->CreateObject("Arm", &gate.transform());
  scene->CreateObject("Tip", &arm.transform());
  auto& player = gate.AddComponent<ClipPlayer>();
  PoseClip c;
  c.name = "Raise";
  c.tracks.push_back({"Arm", PoseChannel::EulerZ, Curve::Linear(0, 0, 1, 80)});
  c.tracks.push_back({"Arm/Tip", PoseChannel::ScaleX, Curve::Linear(0, 1, 1, 3)});
  // There is no "Light" under "Arm". This track is dropped with a warning, while the other two
  // must still play.
  c.tracks.push_back({"Arm/Light", PoseChannel::PositionY, Curve::Linear(0, 0, 1, 1)});
  player.AddClip(c);
  std::vector<std::string> warnings;
  // The sink is in place only round Play, so the one warning counted is known to come from there
  // and not from a later frame.
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  ASSERT_TRUE(player.Play("Raise"));
  // The sink writes to the local `warnings` by reference, so it must be gone before that vector
  // is.
  SetLogSink({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Arm/Light"), std::string::npos);
  Frames(8);
  EXPECT_LT(DegreesApart(arm.transform().localRotation(), {0, 0, 80}), 0.01f);
  EXPECT_EQ(gate.transform().Find("Arm/Tip")->localScale(), glm::vec3(3, 1, 1));
}

TEST_F(AnimationTest, ALoopingClipWrapsAndKeepsPlaying) {
  SceneObject& sign = scene->CreateObject("sign");
  auto& player = sign.AddComponent<ClipPlayer>();
  PoseClip bob;
  bob.name = "Bob";
  bob.loop = true;
  bob.tracks.push_back({"", PoseChannel::PositionY, Curve::Linear(0, 0, 0.5f, 1)});
  player.AddClip(bob);
  player.Play("Bob");
  // Time wraps by the clip's length: 0.625 - 0.5 leaves 0.125 s, a quarter of the round, hence the
  // height of 0.25.
  Frames(5);  // 0.625 s: 0.125 s into the second round
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FLOAT_EQ(player.time(), 0.125f);
  EXPECT_FLOAT_EQ(sign.transform().localPosition().y, 0.25f);
}

}  // namespace
}  // namespace engine
