/*
 * Checks how Euler angles in degrees become rotations and are read back, and how transforms behave
 * in a hierarchy: world and local poses, reparenting, change notices and the kept world rotation.
 * Rotations are mostly compared by where they send a vector, because a quaternion and its negative
 * are the same rotation and the same turn can have several sets of angles. The scene objects
 * belong to a Runtime local to the test, so references to them must not outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Angles on a circle: 359.99 and 0 are neighbours.
float CircleDistance(float a, float b) {
  // The difference is brought below a full turn, then the shorter way round is taken: 359.99 and 0
  // differ by 359.99, which gives 0.01.
  float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

TEST(Euler, AxesFollowTheGameConvention) {
  // +90 about y turns forward toward right; +90 about x tips forward down.
  ExpectNear(QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(QuatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  // +90 about z turns right toward up.
  ExpectNear(QuatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Euler, ZIsAppliedFirstThenXThenY) {
  const glm::vec3 e{30, 40, 50};
  // A quaternion product applies its rightmost factor first, so this reads z, then x, then y. All
  // three angles are nonzero because with a single turn the order would not show.
  const glm::quat expected = QuatFromEuler({0, 40, 0}) * QuatFromEuler({30, 0, 0}) * QuatFromEuler({0, 0, 50});
  const glm::vec3 v{0.3f, -0.2f, 0.9f};
  ExpectNear(QuatFromEuler(e) * v, expected * v);
}

struct EulerCase {
  glm::vec3 in, out;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackIn0To360) {
  const auto& c = GetParam();
  const glm::vec3 back = EulerFromQuat(QuatFromEuler(c.in));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f);
    // The range is half open: a full turn must read as 0, not 360.
    EXPECT_LT(back[i], 360.0f);
    EXPECT_LT(CircleDistance(back[i], c.out[i]), 1e-3f) << "axis " << i << " got " << back[i];
  }
  // Whatever the angles read, they mean the same rotation.
  const glm::vec3 v{0.1f, 0.7f, -0.4f};
  ExpectNear(QuatFromEuler(back) * v, QuatFromEuler(c.in) * v);
}

// The angles out are the angles in, wrapped into one turn: -10 reads 350 and 725 reads 725 - 720 =
// 5. Each x lies within 90 degrees of level once wrapped, since a steeper one can also be written
// with a smaller x and with y and z half a turn on, and would not read back as given.
INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-10, 0, 0}, {350, 0, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                                           EulerCase{{45, 180, 0}, {45, 180, 0}}, EulerCase{{0, 0, -5}, {0, 0, 355}},
                                           EulerCase{{89, 10, 0}, {89, 10, 0}}, EulerCase{{370, 725, 0}, {10, 5, 0}},
                                           // Straight down: y and z fold into y.
                                           EulerCase{{90, 30, 0}, {90, 30, 0}}));

TEST(TransformTest, HierarchyComposesPoseAndKeepsOrReset) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto& parent = s.CreateObject("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = s.CreateObject("c");
  child.transform().SetPosition({0, 0, 1});

  child.transform().SetParent(&parent.transform(), true);  // stays where it is
  ExpectNear(child.transform().position(), {0, 0, 1});
  // The parent's scale is 2, so keeping the world scale at 1 means that the child's local scale
  // has become a half.
  ExpectNear(child.transform().lossyScale(), {1, 1, 1});

  child.transform().SetParent(nullptr);
  child.transform().SetLocalPosition({0, 0, 1});
  child.transform().SetParent(&parent.transform(), false);  // keeps its local pose
  ExpectNear(child.transform().localPosition(), {0, 0, 1});
  ExpectNear(child.transform().position(), {12, 0, 0});  // forward of the parent is +x, scaled by 2
  ExpectNear(child.transform().forward(), {1, 0, 0});

  // A point is scaled, turned and moved: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0,
  // 0). A direction is only turned, and a vector is scaled and turned but not moved. The inverses
  // below undo the same steps.
  ExpectNear(parent.transform().TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.transform().TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(parent.transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(parent.transform().InverseTransformVector({2, 0, 0}), {0, 0, 1});
}

TEST(TransformTest, ReparentingIntoItsOwnChildIsRefused) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto& a = s.CreateObject("a");
  auto& b = s.CreateObject("b", &a.transform());
  // b is already below a, so accepting this would close a ring of parents with no root. The
  // refusal must leave both links as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(TransformTest, LookAtTranslateRotateAroundAndFind) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  o.transform().LookAt({5, 0, 0});
  ExpectNear(o.transform().forward(), {1, 0, 0});
  ExpectNear(o.transform().up(), {0, 1, 0});
  o.transform().Translate({0, 0, 2});  // along its own forward
  ExpectNear(o.transform().position(), {2, 0, 0});
  // A quarter turn about y that takes forward to right takes right to backward, so (2, 0, 0) lands
  // on (0, 0, -2).
  o.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(o.transform().position(), {0, 0, -2});
  o.transform().LookAt(o.transform().position());  // no direction: unchanged, no NaN
  EXPECT_FALSE(std::isnan(o.transform().forward().x));

  auto& body = s.CreateObject("Body", &o.transform());
  auto& door = s.CreateObject("Door", &body.transform());
  EXPECT_EQ(o.transform().Find("Body/Door"), &door.transform());
  EXPECT_EQ(o.transform().Find("Body/Nope"), nullptr);
  // The search begins at the object itself, so Door's own Transform is found before Body's.
  EXPECT_EQ(door.GetComponentInParent<Transform>(), &door.transform());
}

TEST(TransformTest, VersionChangesWhenAnAncestorMoves) {
  Runtime rt;
  Scene& s = rt.NewScene();
  auto& a = s.CreateObject("a");
  auto& b = s.CreateObject("b", &a.transform());
  // A copy taken before the move. The local pose of b stays the same, so the change has to come
  // from its parent.
  const auto v = b.transform().version();
  a.transform().SetPosition({1, 0, 0});
  EXPECT_NE(b.transform().version(), v);
  ExpectNear(b.transform().position(), {1, 0, 0});
}

// Three objects, each the child of the one before.
struct Chain {
  // The members are initialised in this order and each uses the ones before it. The tests also
  // unpack them by position, so a new or moved member changes those bindings too.
  Runtime rt;
  Scene& s = rt.NewScene();
  SceneObject& a = s.CreateObject("a");
  SceneObject& b = s.CreateObject("b", &a.transform());
  SceneObject& c = s.CreateObject("c", &b.transform());
};

// A service learns what moved from its list: once per watch however often it
// moved, again once taken off, for a move above and for a new layer, and no
// more once the watch is gone.
TEST(TransformTest, AWatchIsListedOnceForEachMoveAboveOrNewLayerUntilTakenOff) {
  Chain chain;
  auto& [rt, s, a, b, c] = chain;
  std::vector<Transform::Watch*> moved;
  moved.reserve(2);
  Transform::Watch wb, wc;
  for (auto [w, o] : {std::pair{&wb, &b}, std::pair{&wc, &c}}) {
    w->moved = &moved;
    o->transform().AddWatch(*w);
  }
  auto take = [&] {
    // The flag marks a watch as already on the list. It has to be cleared as the list is emptied,
    // or the watch would not be listed for the next move.
    for (Transform::Watch* w : moved) w->listed = false;
    std::vector<Transform::Watch*> taken = moved;
    moved.clear();
    return taken;
  };
  using List = std::vector<Transform::Watch*>;
  a.transform().SetPosition({1, 0, 0});
  a.transform().Rotate({0, 10, 0});
  EXPECT_EQ(take(), (List{&wb, &wc})) << "the root moved twice";
  c.transform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(take(), (List{&wc})) << "the grandchild alone";
  b.SetLayer(4);
  b.SetLayer(4);
  EXPECT_EQ(take(), (List{&wb})) << "a new layer, not its children's";
  EXPECT_TRUE(take().empty());
  b.transform().RemoveWatch(wb);
  a.transform().SetPosition({2, 0, 0});
  EXPECT_EQ(take(), (List{&wc})) << "the removed watch hears nothing";
  // The watches are locals declared after chain and so are destroyed before it; both are taken off
  // while they still exist.
  c.transform().RemoveWatch(wc);
}

// The world rotation is kept between reads: each way of turning something
// above must still reach a grandchild read before and after.
TEST(TransformTest, AKeptWorldRotationFollowsEveryTurnAbove) {
  Chain chain;
  auto& [rt, s, a, b, c] = chain;
  auto& other = s.CreateObject("other");
  other.transform().SetLocalEulerAngles({0, 0, 90});
  c.transform().SetLocalEulerAngles({0, 30, 0});
  const glm::vec3 v{0.2f, 0.5f, 1.0f};
  // Each check also reads the world rotation, which leaves a kept value behind for the next turn
  // to put out of date.
  auto expect = [&](const glm::quat& want, const char* what) {
    SCOPED_TRACE(what);
    ExpectNear(c.transform().rotation() * v, want * v);
    ExpectNear(c.transform().forward(), want * glm::vec3(0, 0, 1));
  };
  expect(QuatFromEuler({0, 30, 0}), "at first");
  // Turns about the same axis add up: 90 from the root and 30 from c give 120. The parent's -90
  // below brings that back to 30.
  a.transform().SetRotation(QuatFromEuler({0, 90, 0}));
  expect(QuatFromEuler({0, 120, 0}), "the root turned");
  b.transform().SetLocalEulerAngles({0, -90, 0});
  expect(QuatFromEuler({0, 30, 0}), "the parent turned back");
  // With false, b keeps its local rotation, so the world rotation of c is the product of other's,
  // b's and its own.
  b.transform().SetParent(&other.transform(), false);
  expect(other.transform().rotation() * b.transform().localRotation() * QuatFromEuler({0, 30, 0}), "a new parent");
  c.transform().SetParent(nullptr);
  // The same product as before: letting go of the parent keeps the world rotation. With no parent,
  // local and world must then agree.
  expect(other.transform().rotation() * b.transform().localRotation() * QuatFromEuler({0, 30, 0}), "set free");
  ExpectNear(c.transform().localRotation() * v, c.transform().rotation() * v);
}

}  // namespace

namespace {

TEST(TransformTest, TurningEveryFrameStaysUnitAndABadRotationIsNoRotation) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  auto& o = s.CreateObject("o");
  // Each turn multiplies in a little rounding error, which over 100000 turns could stretch or
  // shrink the quaternion. The squared length is checked, and for a unit quaternion it is 1.
  for (int i = 0; i < 100000; ++i) o.transform().Rotate({0.37f, 1.3f, 0.11f});
  const glm::quat q = o.transform().localRotation();
  EXPECT_NEAR(glm::dot(q, q), 1.0f, 1e-5f);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  o.transform().SetLocalRotation(glm::quat(nan, 0, 0, 0));
  EXPECT_FALSE(std::isnan(o.transform().forward().x));
  // A quaternion of length 0 stands for no rotation and cannot be scaled to unit length. The
  // object has no parent, so forward must come back as plain +z.
  o.transform().SetRotation(glm::quat(0, 0, 0, 0));
  ExpectNear(o.transform().forward(), {0, 0, 1});
}

}  // namespace
