// The damped spring: its per-step trace, force distribution and what its
// frame step writes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/springs/Spring.h"

namespace Staltor {
namespace {

// Drives the spring by hand and checks its numbers against values worked out beforehand. AddForce
// moves the raw position at once and may leave further shares in a queue; FixedUpdate then takes
// one physics step, and Update eases the output towards the raw position and writes it to the
// transform. The two clocks are separate, so a test that calls just one of them sees that half
// alone. Vectors are compared component by component within a tolerance, which callers widen where
// rounding adds up.
void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tol = 1e-6f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(Spring, FixedNumberTrace) {
  // Stiffness 0.1 and damping 0.25 on x; a kick of 1 moves it at once, then
  // each step: v += (0 - p) * 0.1, v *= 0.75, p += v.
  Spring s(Spring::Type::DontUpdate, nullptr);
  // A newly made spring has no stiffness or damping, so without these settings the kick would
  // carry it on at a constant velocity. First step: v = (1 - 1 * 0.1) * 0.75 = 0.675, p = 1 +
  // 0.675 = 1.675.
  s.Adjust(Spring::Data::Default());
  s.AddForce(glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(s.RawPosition().x, 1.0f);
  const float trace[][2] = {
      {0.675f, 1.675f}, {0.380625f, 2.055625f}, {0.131296875f, 2.186921875f}, {-0.065546484375f, 2.121375390625f}};
  for (const auto& step : trace) {
    s.FixedUpdate();
    EXPECT_NEAR(s.Velocity().x, step[0], 1e-6f);
    EXPECT_NEAR(s.RawPosition().x, step[1], 1e-6f);
  }
  EXPECT_EQ(s.RawPosition().y, 0.0f);
}

TEST(Spring, ScaleShrinksEveryAdvance) {
  Spring s(Spring::Type::DontUpdate, nullptr);
  // Scale multiplies the whole new position, not just the velocity added to it, so the earlier
  // position shrinks again at each advance while the velocity stays 2.
  s.Scale = 0.5f;
  s.AddForce(glm::vec3(0, 2, 0));  // (0 + 2) * 0.5
  EXPECT_FLOAT_EQ(s.RawPosition().y, 1.0f);
  s.FixedUpdate();  // no stiffness: (1 + 2) * 0.5
  EXPECT_FLOAT_EQ(s.RawPosition().y, 1.5f);
}

struct DistributionCase {
  const char* name;
  // The value as passed to AddForce, which may lie outside the range that can be spread.
  int distribution;
  int shares;  // how many equal parts act, one per step
};

class SpringDistribution : public ::testing::TestWithParam<DistributionCase> {};

TEST_P(SpringDistribution, SpreadsInEqualShares) {
  const DistributionCase& c = GetParam();
  // No stiffness, no damping: the velocity is the sum of shares so far.
  Spring s(Spring::Type::DontUpdate, nullptr);
  const glm::vec3 force(10.0f, -4.0f, 2.0f);
  s.AddForce(force, c.distribution);
  // Counts below 1 act as one share and 250 acts as 100, so the divisor is the capped count: 250
  // gives shares of (0.1, -0.04, 0.02) and the full force still arrives.
  const glm::vec3 share = force / static_cast<float>(c.shares);
  ExpectVec(s.Velocity(), share);
  // One share acts inside AddForce itself, so a force in 7 parts fills places 0 to 5 and leaves
  // place 6 empty.
  for (int i = 0; i < Spring::kQueueLength; ++i) {
    if (i < c.shares - 1)
      ExpectVec(s.QueuedForce(i), share);
    else
      ExpectVec(s.QueuedForce(i), glm::vec3(0.0f));
  }
  // With 7 shares the sum is complete at step 6. The loop runs three steps beyond that, to show
  // that a spent share does not act again. The tolerance is wider here because up to 100 additions
  // each round.
  for (int step = 1; step < c.shares + 3; ++step) {
    s.FixedUpdate();
    const int acted = std::min(step + 1, c.shares);
    ExpectVec(s.Velocity(), share * static_cast<float>(acted), 1e-4f);
  }
  for (int i = 0; i < Spring::kQueueLength; ++i) ExpectVec(s.QueuedForce(i), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Spring, SpringDistribution,
                         ::testing::Values(DistributionCase{"Zero", 0, 1}, DistributionCase{"One", 1, 1},
                                           DistributionCase{"Negative", -3, 1}, DistributionCase{"Two", 2, 2},
                                           DistributionCase{"Seven", 7, 7}, DistributionCase{"Hundred", 100, 100},
                                           DistributionCase{"CappedAtHundred", 250, 100}),
                         [](const ::testing::TestParamInfo<DistributionCase>& i) { return std::string(i.param.name); });

TEST(Spring, DistributedForcesAddUpPlaceByPlace) {
  Spring s(Spring::Type::DontUpdate, nullptr);
  s.AddDistributedForce(glm::vec3(4, 0, 0), 4);  // 1 now, 1 in places 0..2
  s.AddDistributedForce(glm::vec3(0, 2, 0), 2);  // 1 now, 1 in place 0
  ExpectVec(s.QueuedForce(0), glm::vec3(1, 1, 0));
  ExpectVec(s.QueuedForce(1), glm::vec3(1, 0, 0));
  ExpectVec(s.QueuedForce(2), glm::vec3(1, 0, 0));
  ExpectVec(s.QueuedForce(3), glm::vec3(0, 0, 0));
  // The largest spread has 99 shares left to queue after the first has acted, which fills places 0
  // to 98.
  s.AddDistributedForce(glm::vec3(0, 0, 100), 100);
  ExpectVec(s.QueuedForce(98), glm::vec3(0, 0, 1));
  ExpectVec(s.QueuedForce(99), glm::vec3(0.0f));  // never filled by a distributed force
}

TEST(Spring, ResetEmptiesTheQueueButTheOutputEasesBack) {
  engine::Runtime rt;
  engine::SceneObject& o = rt.NewScene().CreateObject("o");
  // The last argument is the easing speed per second: an Update covers dt * speed of the way to
  // the raw position. A fifth of the force acts at once, hence 0.2. No FixedUpdate runs in this
  // test, so the remaining shares stay queued until Reset has to clear them.
  Spring s(Spring::Type::OverrideLocalPosition, &o.transform(), glm::vec3(0.0f), 10.0f);
  s.AddForce(glm::vec3(1, 0, 0), 5);
  s.Update(1.0f);  // dt * speed >= 1: the output is the position
  EXPECT_FLOAT_EQ(s.Position().x, 0.2f);
  s.Reset();
  EXPECT_EQ(s.RawPosition(), glm::vec3(0.0f));
  EXPECT_EQ(s.Velocity(), glm::vec3(0.0f));
  for (int i = 0; i < Spring::kQueueLength; ++i) EXPECT_EQ(s.QueuedForce(i), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(s.Position().x, 0.2f);  // the output stays until the next frames
  s.Update(0.05f);                        // halfway at 10 per second
  EXPECT_FLOAT_EQ(s.Position().x, 0.1f);
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.1f);
}

TEST(Spring, LerpSpeedZeroJumpsToThePosition) {
  // An easing speed of 0 means no easing. Taken as a plain rate it would give 0.001 * 0 = 0 and
  // the output would never move.
  Spring s(Spring::Type::DontUpdate, nullptr, glm::vec3(0.0f), 0.0f);
  s.AddForce(glm::vec3(0, 3, 0));
  s.Update(0.001f);
  EXPECT_EQ(s.Position(), glm::vec3(0, 3, 0));
}

TEST(Spring, NotANumberBecomesZeroAtTheNextAdvanceButInfinityStays) {
  Spring s(Spring::Type::DontUpdate, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // An undistributed force advances the position within this call, so the cleaning shows without a
  // FixedUpdate. It works per component: x is reset while y and z keep their values.
  s.AddForce(glm::vec3(nan, inf, 1));
  EXPECT_EQ(s.RawPosition().x, 0.0f);
  EXPECT_EQ(s.RawPosition().y, inf);
  EXPECT_EQ(s.RawPosition().z, 1.0f);
}

struct TypeCase {
  const char* name;
  Spring::Type type;
  glm::vec3 expectPosition, expectEuler, expectScale;
};

class SpringTypes : public ::testing::TestWithParam<TypeCase> {};

// One spring offset, (5, 0, 1), is applied under each type to the same starting transform.
// Override types replace their property, even with the 0 in y; Add types sum with what was there,
// as in position (1, 2, 3) + (5, 0, 1) = (6, 2, 4). The properties a type does not name must stay
// as they were.
TEST_P(SpringTypes, FrameStepWritesWhatTheTypeSays) {
  const TypeCase& c = GetParam();
  engine::Runtime rt;
  engine::Transform& t = rt.NewScene().CreateObject("o").transform();
  t.SetLocalPosition(glm::vec3(1, 2, 3));
  t.SetLocalEulerAngles(glm::vec3(10, 20, 0));
  t.SetLocalScale(glm::vec3(2.0f));
  // Easing speed 0 brings the whole offset into the output in a single Update.
  Spring s(c.type, &t, glm::vec3(0.0f), 0.0f);
  s.AddForce(glm::vec3(5, 0, 1));
  s.Update(0.02f);
  ExpectVec(t.localPosition(), c.expectPosition, 1e-4f);
  ExpectVec(t.localEulerAngles(), c.expectEuler, 1e-3f);
  ExpectVec(t.localScale(), c.expectScale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Spring, SpringTypes,
    ::testing::Values(
        TypeCase{"DontUpdate", Spring::Type::DontUpdate, {1, 2, 3}, {10, 20, 0}, {2, 2, 2}},
        TypeCase{"OverridePosition", Spring::Type::OverrideLocalPosition, {5, 0, 1}, {10, 20, 0}, {2, 2, 2}},
        TypeCase{"AddPosition", Spring::Type::AddToLocalPosition, {6, 2, 4}, {10, 20, 0}, {2, 2, 2}},
        TypeCase{"OverrideRotation", Spring::Type::OverrideLocalRotation, {1, 2, 3}, {5, 0, 1}, {2, 2, 2}},
        TypeCase{"AddRotation", Spring::Type::AddToLocalRotation, {1, 2, 3}, {15, 20, 1}, {2, 2, 2}},
        TypeCase{"OverrideScale", Spring::Type::OverrideLocalScale, {1, 2, 3}, {10, 20, 0}, {5, 0, 1}},
        TypeCase{"AddScale", Spring::Type::AddToLocalScale, {1, 2, 3}, {10, 20, 0}, {7, 2, 3}}),
    [](const ::testing::TestParamInfo<TypeCase>& i) { return std::string(i.param.name); });

TEST(Spring, DefaultSettingsText) {
  EXPECT_EQ(Spring::Data::Default().ToString(), "Stiffness: (0.10, 0.10, 0.10) | Damping: (0.25, 0.25, 0.25)");
  // The constructor raises a distribution below 1 to 1, so the stored value is already usable as a
  // divisor.
  SpringForce f(glm::vec3(1.0f), -5);
  EXPECT_EQ(f.Distribution, 1);
  // Scaling a force changes its strength and leaves the number of steps it is spread over alone.
  SpringForce g = f * 3.0f;
  EXPECT_EQ(g.Force, glm::vec3(3.0f));
  EXPECT_EQ(g.Distribution, 1);
}

}  // namespace
}  // namespace Staltor
