/*
 * Checks that engine::Random repeats its sequence from a seed or a saved state, keeps its draws
 * within bounds and spreads them evenly. The ends of a float range come up too rarely to wait for,
 * so InverseOdd and ProducingNext work back from a wanted output to a state that yields it next.
 * The spread tests draw from fixed seeds, so their counts repeat from run to run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random a(1234);
  Random b(1234);
  Random c(1235);
  int differ = 0;
  for (int i = 0; i < 200; ++i) {
    float va = a.Range(-10.0f, 10.0f);
    ASSERT_EQ(va, b.Range(-10.0f, 10.0f));
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    ASSERT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
    differ += va != c.Range(-10.0f, 10.0f);
    // c makes the same calls as a and b, so the floats compared come from the same place in each
    // sequence.
    c.Range(0, 1000);
    c.OnUnitSphere();
  }
  EXPECT_GT(differ, 190);

  // Reseeding starts the sequence over.
  Random d(99);
  const std::uint64_t first = d.NextU64();
  d.NextU64();
  d.Seed(99);
  EXPECT_EQ(d.NextU64(), first);
  // Small neighbouring seeds, including 0, still give unrelated streams.
  EXPECT_NE(Random(0).NextU64(), Random(1).NextU64());
}

TEST(RandomTest, GlobalIsOneSeedableInstance) {
  EXPECT_EQ(&Random::Global(), &Random::Global());
  Random::Global().Seed(42);
  const float v = Random::Global().Value();
  Random::Global().Seed(42);
  EXPECT_EQ(Random::Global().Value(), v);
  EXPECT_EQ(Random(42).Value(), v);
}

TEST(RandomTest, StateRoundTripResumesTheSequence) {
  Random r(7);
  r.NextU64();
  const Random::State saved = r.GetState();
  const std::uint64_t next = r.NextU64();
  r.NextU64();
  r.SetState(saved);
  EXPECT_EQ(r.NextU64(), next);
  // An all-zero state would repeat 0 forever; it is refused.
  r.SetState(Random::State{});
  EXPECT_NE(r.NextU64(), r.NextU64());
}

// xoshiro256**'s next output is rotl(s[1] * 5, 7) * 9, a bijection of the
// second state word, so a state can be built to produce any wanted output.
std::uint64_t InverseOdd(std::uint64_t a) {
  std::uint64_t inv = a;
  // Newton's step modulo 2^64, for odd a only. An odd a has a * a = 1 modulo 8, so the start is
  // right in 3 bits and each pass doubles that: 6, 12, 24, 48, then all 64. For a = 5, a * inv
  // goes from 25 = 1 + 24 to -575 = 1 - 24 * 24.
  for (int i = 0; i < 6; ++i) inv *= 2 - a * inv;
  return inv;
}

Random ProducingNext(std::uint64_t output) {
  std::uint64_t x = output * InverseOdd(9);
  // Rotating right by 7 undoes the rotl; the steps are undone last to first, so 9 comes before
  // this and 5 after.
  x = (x >> 7) | (x << 57);
  Random r;
  // The other three words do not affect the next output, but must not all be 0: a wanted output of
  // 0 makes the second word 0, and an all-zero state is refused.
  r.SetState(Random::State{{0x1234, x * InverseOdd(5), 0x5678, 0x9ABC}});
  return r;
}

TEST(RandomTest, FloatRangeReachesBothEnds) {
  ASSERT_EQ(ProducingNext(0xDEADBEEFull).NextU64(), 0xDEADBEEFull);
  const std::uint64_t top = ~0ull;
  EXPECT_EQ(ProducingNext(top).Value(), 1.0f);
  EXPECT_EQ(ProducingNext(0).Value(), 0.0f);
  const std::array<std::array<float, 2>, 5> ranges = {{{0.1f, 0.7f}, {-5.0f, 5.0f}, {1e-3f, 1e7f}, {-3.3f, -1.1f}, {2.0f, 2.0f}}};
  for (const auto& [lo, hi] : ranges) {
    EXPECT_EQ(ProducingNext(0).Range(lo, hi), lo);
    EXPECT_EQ(ProducingNext(top).Range(lo, hi), hi);
  }
}

TEST(RandomTest, FloatRangeNeverLeavesItsBounds) {
  Random r(5);
  // The third range is reversed, and the width of the fourth, 6.8e38, is more than a float can
  // hold.
  const std::array<std::array<float, 2>, 5> ranges = {{{0.1f, 0.7f}, {-5.0f, 5.0f}, {5.0f, 1.0f}, {-3.4e38f, 3.4e38f}, {3.0f, 3.0f}}};
  for (const auto& [a, b] : ranges) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    double sum = 0;
    for (int i = 0; i < 50000; ++i) {
      float v = r.Range(a, b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
    }
    // The mean of 50000 even draws strays by about 0.13% of the width, so 1% leaves ample room;
    // the 1e-9 serves the range of width 0.
    EXPECT_NEAR(sum / 50000, (static_cast<double>(lo) + hi) / 2, (static_cast<double>(hi) - lo) * 0.01 + 1e-9);
  }
  for (int i = 0; i < 50000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, IntRangeIsHalfOpenAndCoversEveryValue) {
  Random r(11);
  struct Case {
    int lo, hi;
  };
  for (const Case& c : {Case{0, 6}, Case{-3, 2}, Case{10, 11}, Case{-7, -4}}) {
    std::array<int, 8> seen{};
    for (int i = 0; i < 4000; ++i) {
      int v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      // The asserts above keep this index within the array, whose 8 slots must cover the widest
      // case, here 6.
      ++seen[static_cast<std::size_t>(v - c.lo)];
    }
    for (int k = 0; k < c.hi - c.lo; ++k) EXPECT_GT(seen[static_cast<std::size_t>(k)], 0) << c.lo + k;
  }
  for (int i = 0; i < 10000; ++i) {
    // The width, 2^32 - 1, does not fit an int.
    int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    v = r.Range(INT_MAX - 1, INT_MAX);
    ASSERT_EQ(v, INT_MAX - 1);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
  Random r(3);
  constexpr int kDraws = 120000;
  std::array<int, 12> counts{};
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 12))];
  for (int c : counts) EXPECT_NEAR(c, kDraws / 12, kDraws / 12 * 0.05);
}

TEST(RandomTest, ChanceMatchesProbability) {
  Random r(8);
  int hits = 0;
  for (int i = 0; i < 100000; ++i) hits += r.Chance(0.25f);
  EXPECT_NEAR(hits, 25000, 750);
  for (int i = 0; i < 1000; ++i) {
    // Value can return exactly 0 and exactly 1, so neither v < p nor v <= p alone would be right
    // at both ends.
    ASSERT_FALSE(r.Chance(0.0f));
    ASSERT_FALSE(r.Chance(-1.0f));
    ASSERT_TRUE(r.Chance(1.0f));
    ASSERT_TRUE(r.Chance(2.0f));
  }
}

TEST(RandomTest, SpherePointsHaveTheRightLengthsAndSpread) {
  Random r(21);
  constexpr int kDraws = 40000;
  int innerBall = 0, upperCap = 0, innerDisc = 0;
  glm::dvec3 ballSum(0), sphereSum(0);
  for (int i = 0; i < kDraws; ++i) {
    glm::vec3 in = r.InsideUnitSphere();
    ASSERT_LE(glm::length(in), 1.0f + 1e-6f);
    innerBall += glm::length(in) < 0.5f;
    ballSum += glm::dvec3(in);

    glm::vec3 on = r.OnUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-6f);
    upperCap += on.z > 0.5f;
    sphereSum += glm::dvec3(on);

    glm::vec2 disc = r.InsideUnitCircle();
    ASSERT_LE(glm::length(disc), 1.0f + 1e-6f);
    innerDisc += glm::length(disc) < 0.5f;
  }
  // Uniform in volume: an eighth of the ball lies within radius 0.5. Uniform
  // on the sphere: the cap above z = 0.5 is a quarter of the area. A quarter
  // of the disc lies within radius 0.5.
  EXPECT_NEAR(innerBall, kDraws / 8, kDraws * 0.01);
  EXPECT_NEAR(upperCap, kDraws / 4, kDraws * 0.01);
  EXPECT_NEAR(innerDisc, kDraws / 4, kDraws * 0.01);
  // Even draws cancel out, so a mean away from the origin shows a lean to one side.
  EXPECT_LT(glm::length(ballSum / double(kDraws)), 0.02);
  EXPECT_LT(glm::length(sphereSum / double(kDraws)), 0.02);
}

}  // namespace
}  // namespace engine
