/*
 * Checks the engine's maths helpers against hand-worked results, going from scalar wrapping,
 * blending and noise to vectors and then quaternions. Many scalar tests loop over a table of Case3
 * rows and compare one function's result with the expected column, while the vector and quaternion
 * tests lean on ExpectVecNear and AboutY. No test keeps state for another, so their order doesn't
 * matter. Some helpers also act as measuring tools: Repeat judges the DeltaAngle sweep, and the
 * quaternion Angle judges interpolation and RotateTowards, so breaking either one can fail tests
 * named after other functions.
 */
#include "engine/core/Maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// One table row: up to three arguments and the wanted result. Rows for two-argument functions put
// 0 in c, which their loops never read.
struct Case3 {
  float a, b, c, expected;
};

// Negative input wraps upwards rather than mirroring: -5.5 with length 2 gains three lengths and
// gives 0.5. Exact multiples, negative ones included, give 0.
TEST(MathsTest, RepeatWrapsIntoRangeIncludingNegatives) {
  const Case3 cases[] = {
      {370.0f, 360.0f, 0, 10.0f}, {-10.0f, 360.0f, 0, 350.0f}, {-360.0f, 360.0f, 0, 0.0f},
      {720.0f, 360.0f, 0, 0.0f},  {-0.5f, 1.0f, 0, 0.5f},      {5.5f, 2.0f, 0, 1.5f},
      {-5.5f, 2.0f, 0, 0.5f},     {0.0f, 3.0f, 0, 0.0f},
  };
  for (const Case3& c : cases) {
    EXPECT_NEAR(Repeat(c.a, c.b), c.expected, 1e-4f) << "Repeat(" << c.a << ", " << c.b << ")";
  }
}

TEST(MathsTest, RepeatStaysHalfOpenNextToMultiples) {
  // Just under a multiple of the length is where naive wrapping returns -tiny
  // or exactly length.
  const float ts[] = {-1e-10f, -1e-6f, std::nextafter(360.0f, 0.0f), std::nextafter(720.0f, 0.0f),
                      std::nextafter(-360.0f, 0.0f), -std::nextafter(720.0f, 1000.0f), 1e9f, -1e9f};
  for (float t : ts) {
    float r = Repeat(t, 360.0f);
    EXPECT_GE(r, 0.0f) << t;
    // The strict bound matters because -1e-10f + 360 rounds to exactly 360 in float, so adding the
    // length to a negative remainder isn't enough.
    EXPECT_LT(r, 360.0f) << t;
  }
  // A zero length must give 0, where a plain fmod would give NaN.
  EXPECT_EQ(Repeat(5.0f, 0.0f), 0.0f);
}

// The value follows a triangle wave with a period of twice the length. With length 2, 3 is one
// past the peak and folds back to 1, and -2.5 lands on 1.5.
TEST(MathsTest, PingPongBouncesBetweenZeroAndLength) {
  const Case3 cases[] = {{0, 2, 0, 0}, {1, 2, 0, 1}, {2, 2, 0, 2},  {3, 2, 0, 1},
                         {4, 2, 0, 0}, {5, 2, 0, 1}, {-1, 2, 0, 1}, {-2.5f, 2, 0, 1.5f}};
  for (const Case3& c : cases) EXPECT_NEAR(PingPong(c.a, c.b), c.expected, 1e-5f) << c.a;
}

// The result is target minus current, reduced by whole turns: 0 to 190 becomes -170, and -1080 to
// 1081 is 2161, which leaves 1. An exact half turn from 0 to 180 is expected as +180.
TEST(MathsTest, DeltaAngleTakesTheShortWayRound) {
  const Case3 cases[] = {
      {0, 90, 0, 90},      {90, 0, 0, -90},   {350, 10, 0, 20},   {10, 350, 0, -20},
      {0, 180, 0, 180},    {-170, 170, 0, -20}, {720, 10, 0, 10}, {0, 190, 0, -170},
      {-1080, 1081, 0, 1}, {45, 45, 0, 0},
  };
  for (const Case3& c : cases) {
    EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, 1e-4f) << "DeltaAngle(" << c.a << ", " << c.b << ")";
  }
}

TEST(MathsTest, DeltaAngleIsWithinHalfATurnAndLandsOnTarget) {
  for (float a = -725.0f; a <= 725.0f; a += 37.3f) {
    for (float b = -725.0f; b <= 725.0f; b += 41.9f) {
      float d = DeltaAngle(a, b);
      ASSERT_GE(d, -180.0f);
      ASSERT_LE(d, 180.0f);
      // Shifting by 180 before the wrap and back afterwards centres the range on zero. Without it,
      // an error of -0.0001 would wrap to nearly 360 and fail.
      float miss = Repeat(a + d - b + 180.0f, 360.0f) - 180.0f;
      ASSERT_NEAR(miss, 0.0f, 1e-3f) << a << " " << b;
    }
  }
}

// The result starts from the first angle and isn't wrapped: halfway from 350 to 10 is 360, not 0,
// and halfway from 0 to 270 is -45. The blend factor is clamped, so 2 stops at the target.
TEST(MathsTest, LerpAngleGoesTheShorterWay) {
  const Case3 cases[] = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},  {0, 270, 0.5f, -45},
      {0, 90, 2.0f, 90},    {0, 90, -1.0f, 0},   {170, -170, 0.25f, 175},
  };
  for (const Case3& c : cases) EXPECT_NEAR(LerpAngle(c.a, c.b, c.c), c.expected, 1e-4f) << c.a << "->" << c.b;
}

TEST(MathsTest, LerpClampsAndLerpUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(Lerp(0, 10, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(Lerp(0, 10, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 1.5f), 15.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, -1.0f), -10.0f);
}

// A reversed range still works: 2.5 between 10 and 0 is -7.5 / -10 = 0.75. When both ends are
// equal the division would be by zero, so every such row expects 0.
TEST(MathsTest, InverseLerpClampsAndNeverReturnsNaN) {
  const Case3 cases[] = {
      {0, 10, 5, 0.5f}, {10, 0, 2.5f, 0.75f}, {0, 10, 20, 1}, {0, 10, -5, 0},
      {3, 3, 3, 0},     {3, 3, 100, 0},       {3, 3, -100, 0},
  };
  for (const Case3& c : cases) {
    float r = InverseLerp(c.a, c.b, c.c);
    EXPECT_FALSE(std::isnan(r));
    EXPECT_FLOAT_EQ(r, c.expected) << "InverseLerp(" << c.a << ", " << c.b << ", " << c.c << ")";
  }
}

TEST(MathsTest, ClampHandlesBothEnds) {
  EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Clamp(2.0f, 0.0f, 3.0f), 2.0f);
  EXPECT_EQ(Clamp(7, 0, 3), 3);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);
}

TEST(MathsTest, MoveTowardsNeverOvershoots) {
  const Case3 cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-2, -8, 4, -6}};
  for (const Case3& c : cases) EXPECT_FLOAT_EQ(MoveTowards(c.a, c.b, c.c), c.expected);
}

// On arrival the target itself comes back: 350 towards 10 with a step of 30 gives 10, not 370.
TEST(MathsTest, MoveTowardsAngleGoesTheShortWay) {
  const Case3 cases[] = {{350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 180, 90, 90}};
  for (const Case3& c : cases) EXPECT_NEAR(MoveTowardsAngle(c.a, c.b, c.c), c.expected, 1e-4f) << c.a << "->" << c.b;
}

// The expected numbers follow t * t * (3 - 2t): t = 0.25 gives 0.15625, hence 1.5625 going from 0
// to 10 and 8.4375 going from 10 to 0.
TEST(MathsTest, SmoothStepEasesBetweenEnds) {
  EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(SmoothStep(2, 4, 0.0f), 2.0f);
  EXPECT_FLOAT_EQ(SmoothStep(2, 4, 3.0f), 4.0f);
  EXPECT_FLOAT_EQ(SmoothStep(10, 0, 0.25f), 8.4375f);
}

TEST(MathsTest, SignOfZeroIsOne) {
  EXPECT_EQ(Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so the answer has to come from a comparison and not from
  // the sign bit.
  EXPECT_EQ(Sign(-0.0f), 1.0f);
  EXPECT_EQ(Sign(3.0f), 1.0f);
  EXPECT_EQ(Sign(-0.001f), -1.0f);
}

// The tolerance grows with the operands: a gap of 0.5 passes at a million, while 0.00001 fails at
// one. Against zero, even 1e-10 counts as different.
TEST(MathsTest, ApproximatelyIsRelative) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Approximately(1.0f, 1.00001f));
  EXPECT_FALSE(Approximately(1e-10f, 0.0f));
  EXPECT_FALSE(Approximately(-1.0f, 1.0f));
}

TEST(MathsTest, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
  // The extremes start swapped so that the first sample replaces both or narrows them correctly.
  float lo = 1.0f;
  float hi = 0.0f;
  for (float x = -40.0f; x < 40.0f; x += 0.37f) {
    for (float y = -40.0f; y < 40.0f; y += 0.41f) {
      float n = PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      lo = std::min(lo, n);
      hi = std::max(hi, n);
      // Continuous: a tiny step moves the value only a little.
      ASSERT_NEAR(PerlinNoise(x + 0.001f, y), n, 0.01f);
    }
  }
  // It actually varies rather than sitting at 0.5.
  EXPECT_LT(lo, 0.25f);
  EXPECT_GT(hi, 0.75f);
  EXPECT_EQ(PerlinNoise(3.3f, -7.1f), PerlinNoise(3.3f, -7.1f));
  // Gradient noise vanishes at whole-number coordinates, which is the middle of the 0 to 1 range.
  for (int i = -5; i <= 5; ++i) EXPECT_NEAR(PerlinNoise(static_cast<float>(i), 2.0f * i), 0.5f, 1e-5f);
}

void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathsTest, VectorMoveTowardsStepsAndArrivesExactly) {
  ExpectVecNear(MoveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 3.0f), glm::vec3(3, 0, 0));
  // The offset (0, 3, 4) has length 5, so a step of 2.5 covers half of it.
  ExpectVecNear(MoveTowards(glm::vec3(1, 1, 1), glm::vec3(1, 4, 5), 2.5f), glm::vec3(1, 2.5f, 3));
  // Exact equality requires the target itself on arrival, not a sum that may round. Here the
  // distance is exactly the step, 3.
  EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(1, 2, 2), 3.0f), glm::vec3(1, 2, 2));
  EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(1, 2, 2), 100.0f), glm::vec3(1, 2, 2));
  EXPECT_EQ(MoveTowards(glm::vec3(4), glm::vec3(4), 0.0f), glm::vec3(4));
}

TEST(MathsTest, ClampMagnitudeShortensOnlyLongVectors) {
  glm::vec2 c2 = ClampMagnitude(glm::vec2(3, 4), 2.0f);
  EXPECT_NEAR(glm::length(c2), 2.0f, 1e-6f);
  EXPECT_NEAR(c2.x / c2.y, 0.75f, 1e-6f);
  EXPECT_EQ(ClampMagnitude(glm::vec2(0.3f, 0.4f), 2.0f), glm::vec2(0.3f, 0.4f));
  EXPECT_EQ(ClampMagnitude(glm::vec2(0), 1.0f), glm::vec2(0));
  ExpectVecNear(ClampMagnitude(glm::vec3(0, 10, 0), 5.0f), glm::vec3(0, 5, 0));
  EXPECT_EQ(ClampMagnitude(glm::vec3(1, 2, 2), 3.0f), glm::vec3(1, 2, 2));
  // A negative limit gives the zero vector rather than one pointing backwards.
  EXPECT_EQ(ClampMagnitude(glm::vec3(1, 2, 2), -1.0f), glm::vec3(0));
}

TEST(MathsTest, AngleBetweenVectors) {
  const glm::vec3 x(1, 0, 0), y(0, 1, 0);
  struct Case {
    glm::vec3 a, b;
    float degrees;
  };
  const Case cases[] = {
      {x, y, 90}, {x, -x, 180}, {x, x * 7.0f, 0}, {x, x + y, 45}, {glm::vec3(0), y, 0}, {x, glm::vec3(0), 0},
      {x * 1e-20f, y * 1e-20f, 0},  // too short to have a direction
      {x * 1e15f, (x + y) * 1e15f, 45},
  };
  // A vector without a usable direction yields 0 degrees. In the 1e15 row the squared lengths are
  // about 1e30 each, so multiplying them together in float would overflow.
  for (const Case& c : cases) EXPECT_NEAR(Angle(c.a, c.b), c.degrees, 1e-4f);
  // Nearly parallel: acos of a rounded dot would say 0 here.
  EXPECT_NEAR(Angle(x, glm::vec3(1, 1e-4f, 0)), 1e-4f * kRad2Deg, 1e-7f);
  EXPECT_FALSE(std::isnan(Angle(glm::vec3(0), glm::vec3(0))));
}

TEST(MathsTest, SignedAngleFollowsAxis) {
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  EXPECT_NEAR(SignedAngle(x, y, z), 90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(y, x, z), -90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(x, y, -z), -90.0f, 1e-4f);
  // Only the axis direction counts, so a short axis leaves the angle at 45.
  EXPECT_NEAR(SignedAngle(x, x + y, z * 0.01f), 45.0f, 1e-4f);
}

TEST(MathsTest, ProjectOnPlaneRemovesNormalComponent) {
  // The normal needn't be unit length: dot 4 over squared length 4 removes (0, 2, 0). Skipping
  // that division would give y = -6.
  ExpectVecNear(ProjectOnPlane(glm::vec3(1, 2, 3), glm::vec3(0, 2, 0)), glm::vec3(1, 0, 3));
  glm::vec3 n = glm::normalize(glm::vec3(1, 1, 0));
  glm::vec3 p = ProjectOnPlane(glm::vec3(2, 0, 5), n);
  EXPECT_NEAR(glm::dot(p, n), 0.0f, 1e-6f);
  ExpectVecNear(p, glm::vec3(1, -1, 5));
  // A zero normal defines no plane, so the vector comes back unchanged.
  EXPECT_EQ(ProjectOnPlane(glm::vec3(1, 2, 3), glm::vec3(0)), glm::vec3(1, 2, 3));
}

glm::quat AboutY(float degrees) { return glm::angleAxis(degrees * kDeg2Rad, glm::vec3(0, 1, 0)); }

TEST(MathsTest, QuaternionAngleIgnoresSignOfQuaternion) {
  EXPECT_NEAR(Angle(glm::quat(1, 0, 0, 0), AboutY(90)), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(AboutY(30), AboutY(-60)), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(AboutY(90), -AboutY(90)), 0.0f, 1e-3f);
  // The raw dot product is negative here, cos 170 degrees, because the half angles are 5 and 175.
  // Ignoring its sign gives 20 instead of 340.
  EXPECT_NEAR(Angle(AboutY(10), AboutY(350)), 20.0f, 1e-3f);
}

TEST(MathsTest, QuaternionInterpolationTakesShortPathAndStaysUnit) {
  const glm::quat id(1, 0, 0, 0);
  // -AboutY(90) is the same rotation stored the "long way"; both must still
  // pass through 45 degrees.
  for (const glm::quat& target : {AboutY(90), -AboutY(90)}) {
    // Lerp is overloaded, so the cast selects the quaternion version and gives both list entries
    // the same pointer type.
    for (auto interp : {&Slerp, static_cast<glm::quat (*)(const glm::quat&, const glm::quat&, float)>(&Lerp)}) {
      glm::quat half = interp(id, target, 0.5f);
      // A plain component blend halfway to 90 degrees would have length of about 0.924, so Lerp
      // has to normalise.
      EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
      EXPECT_NEAR(Angle(id, half), 45.0f, 1e-3f);
      // The previous check measures only the size of the turn; this one rules out 45 degrees the
      // wrong way.
      EXPECT_NEAR(Angle(half, AboutY(45)), 0.0f, 1e-3f);
      EXPECT_NEAR(Angle(interp(id, target, 2.0f), AboutY(90)), 0.0f, 1e-3f);
      EXPECT_NEAR(Angle(interp(id, target, -1.0f), id), 0.0f, 1e-3f);
    }
  }
  // Slerp keeps constant speed: a quarter of the way is a quarter of the angle.
  EXPECT_NEAR(Angle(id, Slerp(id, AboutY(160), 0.25f)), 40.0f, 1e-3f);
}

TEST(MathsTest, RotateTowardsStepsAtMostTheGivenAngle) {
  const glm::quat id(1, 0, 0, 0);
  glm::quat step = RotateTowards(id, AboutY(90), 30.0f);
  EXPECT_NEAR(Angle(id, step), 30.0f, 1e-3f);
  EXPECT_NEAR(Angle(step, AboutY(90)), 60.0f, 1e-3f);
  // Rotating a vector confirms the direction of the step as well as its size.
  ExpectVecNear(step * glm::vec3(1, 0, 0), AboutY(30) * glm::vec3(1, 0, 0));
  EXPECT_NEAR(Angle(RotateTowards(id, AboutY(90), 200.0f), AboutY(90)), 0.0f, 1e-3f);
  // Equal rotations are zero degrees apart, so the step can't depend on dividing by that angle.
  EXPECT_NEAR(Angle(RotateTowards(AboutY(5), AboutY(5), 1.0f), AboutY(5)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
