/*
 * Checks EaseValue, which turns a share of time into a share of the way, from four sides: known
 * values, end points with clamping, symmetry, and range with direction. The last two are driven by
 * the table of families, whose flags say what each row's curves must do. A new family is covered
 * there only once it has a row. The tests share nothing but that constant table, so their order
 * does not matter.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// One row of the table. The range and direction flags speak for all three curves of the row, so a
// single curve that differs would need a row of its own.
struct Family {
  const char* name;
  Ease in, out, inOut;
  bool staysInRange;  // never leaves 0..1 on the way
  bool monotone;
  // Back and Elastic shape their in-out halves with their own constants.
  bool inOutIsHalves;
};

// Bounce shows why range and direction are separate flags: it stays within 0..1 and yet turns back
// on the way.
constexpr Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true, true, true},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true, true, true},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true, true, true},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true, true, true},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true, true, true},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true, true, true},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true, true, true},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false, false, false},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false, false, false},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true, false, true},
};

TEST(EaseTest, KnownValuesOfTheUsualCurves) {
  struct Case {
    Ease ease;
    float t, value;
  };
  // The values follow from the formulas. InOutQuart at 0.25 is half of 0.5 to the fourth, 0.0625 /
  // 2 = 0.03125, and OutQuad at 0.5 is 1 - 0.25 = 0.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},     {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},        {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.1339746f},      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 2e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Walks the enum by number, so it relies on the eases being numbered without gaps and on
  // InOutBounce being the last. An ease added after it would not be met here.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f) << e;
    // NaN fails every ordered comparison, so a plain clamp could let it through. It has to read as
    // the start.
    EXPECT_EQ(EaseValue(ease, nan), 0.0f) << e;
  }
}

TEST(EaseTest, OutIsInMirroredAndInOutIsHalfOfEach) {
  for (const Family& f : kFamilies) {
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      // For Quad at t = 0.25: out gives 0.4375, and 1 - 0.75 * 0.75 is the same.
      EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 2e-3f) << f.name << " at " << t;
      EXPECT_NEAR(EaseValue(f.inOut, 1.0f - t), 1.0f - EaseValue(f.inOut, t), 2e-3f) << f.name << " at " << t;
      // Only the first half is compared with the in-ease, at double speed and half height. The
      // symmetry checked just above carries the result over to the second half.
      if (f.inOutIsHalves && t < 0.5f) {
        EXPECT_NEAR(EaseValue(f.inOut, t), 0.5f * EaseValue(f.in, 2.0f * t), 2e-3f) << f.name << " at " << t;
      }
    }
  }
}

TEST(EaseTest, OnlyBackAndElasticOvershootAndTheSmoothOnesNeverTurnBack) {
  for (const Family& f : kFamilies) {
    for (Ease e : {f.in, f.out, f.inOut}) {
      float lo = 0, hi = 0, prev = 0;
      bool monotone = true;
      for (int i = 0; i <= 1000; ++i) {
        const float v = EaseValue(e, static_cast<float>(i) / 1000.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // The small slack keeps rounding on flat stretches from counting as a turn back.
        if (v < prev - 1e-6f) monotone = false;
        prev = v;
      }
      // An equality, so it works both ways: curves flagged false must really leave 0..1. The
      // direction check below is one-sided and asks nothing of rows not flagged monotone.
      EXPECT_EQ(lo >= 0.0f && hi <= 1.0f, f.staysInRange) << f.name << " " << static_cast<int>(e);
      if (f.monotone) {
        EXPECT_TRUE(monotone) << f.name << " " << static_cast<int>(e);
      }
    }
  }
  // The out-ease of Back overshoots the end, its in-ease dips below the start.
  float maxOut = 0, minIn = 0;
  // The sample at 0.5 is enough to pass both limits: InBack is about -0.088 there, and OutBack,
  // its mirror, about 1.088.
  for (int i = 0; i <= 100; ++i) {
    maxOut = std::max(maxOut, EaseValue(Ease::OutBack, i / 100.0f));
    minIn = std::min(minIn, EaseValue(Ease::InBack, i / 100.0f));
  }
  EXPECT_GT(maxOut, 1.05f);
  EXPECT_LT(minIn, -0.05f);
}

}  // namespace
}  // namespace engine
