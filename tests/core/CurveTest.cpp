#include "engine/core/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Sample {
  float t, expected;
};

void ExpectSamples(const Curve& c, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(c.Evaluate(s.t), s.expected, 1e-5f) << "t = " << s.t;
}

TEST(CurveTest, EmptyCurveIsZero) {
  Curve c;
  EXPECT_TRUE(c.Empty());
  ExpectSamples(c, {{-1, 0}, {0, 0}, {3, 0}});
  EXPECT_EQ(c.Length(), 0.0f);
}

TEST(CurveTest, LinearIsAStraightLineClampedAtBothEnds) {
  Curve c = Curve::Linear(0, 0, 2, 10);
  ExpectSamples(c, {{-5, 0}, {0, 0}, {0.5f, 2.5f}, {1, 5}, {1.5f, 7.5f}, {2, 10}, {9, 10}});
  EXPECT_EQ(c.StartTime(), 0.0f);
  EXPECT_EQ(c.EndTime(), 2.0f);
  EXPECT_EQ(c.Length(), 2.0f);
  // Given back to front it is the same line.
  ExpectSamples(Curve::Linear(2, 10, 0, 0), {{0.5f, 2.5f}, {1.5f, 7.5f}});
  // Degenerate: no line, just the value.
  ExpectSamples(Curve::Linear(1, 4, 1, 8), {{0, 4}, {1, 4}, {2, 4}});
}

TEST(CurveTest, EaseInOutFollowsSmoothStep) {
  Curve c = Curve::EaseInOut(1, 10, 3, 20);
  // Zero tangents make the Hermite basis 3s^2 - 2s^3.
  ExpectSamples(c, {{0, 10}, {1, 10}, {1.5f, 11.5625f}, {2, 15}, {2.5f, 18.4375f}, {3, 20}, {4, 20}});
  // Flat at the ends.
  EXPECT_NEAR(c.Evaluate(1.001f), 10.0f, 1e-4f);
  EXPECT_NEAR(c.Evaluate(2.999f), 20.0f, 1e-4f);
}

TEST(CurveTest, ConstantIsTheSameEverywhere) {
  Curve c = Curve::Constant(3.5f);
  ExpectSamples(c, {{-1, 3.5f}, {0, 3.5f}, {0.3f, 3.5f}, {1, 3.5f}, {7, 3.5f}});
  EXPECT_EQ(c.Length(), 1.0f);
  ExpectSamples(Curve::Constant(2, 6, -1), {{0, -1}, {4, -1}, {8, -1}});
}

TEST(CurveTest, HermiteUsesTangentsScaledBySegmentLength) {
  // Slope 1 leaving (0, 0), flat arriving at (2, 1). With s = t / 2:
  // value = 2 * (s^3 - 2s^2 + s) + (3s^2 - 2s^3).
  Curve c{{0, 0, 0, 1}, {2, 1, 0, 0}};
  ExpectSamples(c, {{0, 0}, {0.5f, 0.4375f}, {1, 0.75f}, {1.5f, 0.9375f}, {2, 1}});
  // The slope at the start is the out tangent.
  EXPECT_NEAR((c.Evaluate(1e-3f) - c.Evaluate(0)) / 1e-3f, 1.0f, 1e-2f);
}

TEST(CurveTest, PassesThroughEveryKeyAndUsesTheRightSegment) {
  Curve c{{3, 2, 0, 0}, {0, 0, 0, 0}, {1, 5, 0, 0}};  // out of order on purpose
  ASSERT_EQ(c.Keys().size(), 3u);
  EXPECT_EQ(c.Keys()[0].time, 0.0f);
  EXPECT_EQ(c.Keys()[1].time, 1.0f);
  EXPECT_EQ(c.Keys()[2].time, 3.0f);
  // Midpoints of flat-tangent segments are the average of their ends.
  ExpectSamples(c, {{0, 0}, {0.5f, 2.5f}, {1, 5}, {2, 3.5f}, {3, 2}, {4, 2}});
}

TEST(CurveTest, AddKeyKeepsOrderAndRejectsDuplicatesAndNonFiniteTimes) {
  Curve c;
  EXPECT_EQ(c.AddKey(5, 1), 0);
  EXPECT_EQ(c.AddKey(1, 2), 0);
  EXPECT_EQ(c.AddKey(3, 3), 1);
  EXPECT_EQ(c.AddKey(9, 4), 3);
  EXPECT_EQ(c.AddKey(3, 99), -1);
  EXPECT_EQ(c.AddKey(std::numeric_limits<float>::quiet_NaN(), 0), -1);
  EXPECT_EQ(c.AddKey(std::numeric_limits<float>::infinity(), 0), -1);
  ASSERT_EQ(c.Keys().size(), 4u);
  EXPECT_EQ(c.Evaluate(3), 3.0f);
  EXPECT_EQ(c.StartTime(), 1.0f);
  EXPECT_EQ(c.EndTime(), 9.0f);
}

TEST(CurveTest, InfiniteTangentMakesAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  Curve c{{0, 1, 0, inf}, {1, 4, 0, 0}};
  ExpectSamples(c, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 4}, {2, 4}});
}

TEST(CurveTest, NaNTimeReadsAsBeforeTheStart) {
  Curve c = Curve::Linear(0, 7, 1, 9);
  EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 7.0f);
}

}  // namespace
}  // namespace engine
