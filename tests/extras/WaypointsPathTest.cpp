// The route: places by distance, straight and smooth, wrapping, and a route
// of coincident nodes; the tracker point to point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "tests/extras/AiCarScene.h"

namespace aicar {
namespace {

// A 10 m square, anticlockwise seen from above: 40 m round.
const std::vector<glm::vec3> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

struct RouteScene {
  engine::Runtime rt;
  WaypointsPath* route = nullptr;
  explicit RouteScene(const std::vector<glm::vec3>& nodes, bool smooth) {
    LoadScene(rt, [&](engine::Scene& s) {
      route = &AddRoute(s, nodes);
      route->smoothRoute = smooth;
    });
  }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what, float d) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what << " at " << d;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what << " at " << d;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what << " at " << d;
}

TEST(WaypointsPath, TakesItsNodesAndTheRunningDistanceWhenMade) {
  RouteScene r(kSquare, false);
  EXPECT_EQ(r.route->numPoints, 4);
  ASSERT_EQ(r.route->points.size(), 5u);
  EXPECT_EQ(r.route->points[4], kSquare[0]);
  EXPECT_EQ(r.route->distances, (std::vector<float>{0, 10, 20, 30, 40}));
  EXPECT_FLOAT_EQ(r.route->Length(), 40.0f);
  // Moving a node afterwards changes nothing.
  r.route->nodes[1]->SetPosition(glm::vec3(50, 0, 0));
  EXPECT_FLOAT_EQ(r.route->Length(), 40.0f);
}

TEST(WaypointsPath, PlacesOnTheStraightLegsWrappingAtTheLength) {
  RouteScene r(kSquare, false);
  struct Case {
    float dist;
    glm::vec3 position;
    glm::vec3 direction;
  } cases[] = {
      {0, {0, 0, 0}, {1, 0, 0}},     {5, {5, 0, 0}, {1, 0, 0}},    {15, {10, 0, 5}, {0, 0, 1}},
      {25, {5, 0, 10}, {-1, 0, 0}},  {40, {0, 0, 0}, {1, 0, 0}},   {45, {5, 0, 0}, {1, 0, 0}},
      {-5, {0, 0, 5}, {0, 0, -1}},   {400.5f, {0.5f, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const WaypointsPath::RoutePoint p = r.route->GetRoutePoint(c.dist);
    ExpectNear(p.position, c.position, "position", c.dist);
    ExpectNear(p.direction, c.direction, "direction", c.dist);
    ExpectNear(r.route->GetRoutePosition(c.dist), c.position, "GetRoutePosition", c.dist);
  }
}

TEST(WaypointsPath, ASmoothRouteRunsThroughItsNodesOnACurve) {
  RouteScene r(kSquare, true);
  for (int n = 0; n < 4; ++n)
    ExpectNear(r.route->GetRoutePosition(10.0f * static_cast<float>(n)), kSquare[static_cast<std::size_t>(n)], "node",
               10.0f * static_cast<float>(n));
  // Halfway along the first leg the Catmull-Rom curve through the corners
  // on either side bows 1.25 m outward.
  ExpectNear(r.route->GetRoutePosition(5.0f), glm::vec3(5.0f, 0.0f, -1.25f), "mid-leg", 5.0f);
  ExpectNear(r.route->GetRoutePosition(45.0f), glm::vec3(5.0f, 0.0f, -1.25f), "mid-leg, next lap", 45.0f);
}

TEST(WaypointsPath, CoincidentNodesMakeARouteWithNoLengthThatGoesNowhere) {
  RouteScene r({{2, 0, 3}, {2, 0, 3}, {2, 0, 3}}, true);
  EXPECT_FLOAT_EQ(r.route->Length(), 0.0f);
  for (float d : {0.0f, 7.0f, -3.0f, 1e6f}) {
    const WaypointsPath::RoutePoint p = r.route->GetRoutePoint(d);
    ExpectNear(p.position, glm::vec3(2, 0, 3), "position", d);
    EXPECT_EQ(p.direction, glm::vec3(0.0f)) << d;
  }
}

TEST(WaypointsPath, ARouteOfOneNodeIsNotMade) {
  RouteScene r({{4, 0, 4}}, true);
  EXPECT_EQ(r.route->numPoints, 0);
  EXPECT_FLOAT_EQ(r.route->Length(), 0.0f);
  EXPECT_EQ(r.route->GetRoutePosition(3.0f), glm::vec3(0.0f));
}

TEST(WaypointTracker, PointToPointTheTargetJumpsToTheNextNodeOnArrival) {
  engine::Random::Global().Seed(1);
  engine::Runtime rt;
  AiCarRig car;
  const std::vector<glm::vec3> nodes = {{0, 0, 30}, {30, 0, 30}, {30, 0, 0}};
  LoadScene(rt, [&](engine::Scene& s) {
    AddGround(s);
    WaypointsPath& route = AddRoute(s, nodes);
    car = AddAiCar(s, {.driving = false, .route = &route, .tune = [](AnyCarAI& a) {
                         a.progressStyle = ProgressStyle::PointToPoint;
                       }});
  });
  rt.Frame(0.02f);
  CarAIWaipointTracker& tracker = *car.tracker();
  EXPECT_EQ(tracker.progressNum, 0);
  // The target is made under the car and rides with it between jumps, so
  // the settling car carries it a few centimetres.
  EXPECT_LT(glm::distance(car.ai->carAItarget->position(), nodes[0]), 0.2f);
  // Within 4 m of the car: on to the next node, and round to the first.
  for (int n = 1; n <= 3; ++n) {
    car.ai->carAItarget->SetPosition(car.car->transform().position() + glm::vec3(0.0f, 0.0f, 3.0f));
    rt.Frame(0.02f);
    EXPECT_EQ(tracker.progressNum, n % 3) << n;
    EXPECT_LT(glm::distance(car.ai->carAItarget->position(), nodes[static_cast<std::size_t>(n % 3)]), 0.2f) << n;
    rt.Frame(0.02f);  // 30 m off: it stays
    EXPECT_EQ(tracker.progressNum, n % 3) << n;
  }
}

TEST(WaypointTracker, StopsDrivingAtItsTargetOnlyWhenAskedTo) {
  for (bool stop : {true, false}) {
    engine::Random::Global().Seed(1);
    engine::Runtime rt;
    AiCarRig car;
    engine::SceneObject* goal = nullptr;
    LoadScene(rt, [&](engine::Scene& s) {
      AddGround(s);
      goal = &s.CreateObject("Goal");
      goal->transform().SetPosition(glm::vec3(0.0f, kAnchorHeight, 25.0f));
      car = AddAiCar(s, {.driving = false, .tune = [stop](AnyCarAI& a) {
                           a.stopWhenTargetReached = stop;
                           a.lateralWander = 0.0f;
                         }});
    });
    rt.Frame(0.02f);
    // No route: the target stays where it is given.
    car.driver()->SetTarget(&goal->transform());
    EXPECT_TRUE(car.ai->isDriving);
    bool reached = false;
    for (int frame = 0; frame < 1000 && !reached; ++frame) {
      rt.Frame(0.02f);
      reached = glm::distance(car.car->transform().position(), goal->transform().position()) < 2.0f;
    }
    ASSERT_TRUE(reached) << stop;
    Step(rt, 2);
    EXPECT_EQ(car.ai->isDriving, !stop) << stop;
  }
}

}  // namespace
}  // namespace aicar
