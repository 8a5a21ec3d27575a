// The computer-driven car on the real Game scene: it drives its route along
// the start tile's road from the first frame, keeps to its lane and to its
// pace, steers round a box put in its way, and goes off with the start tile
// once the road generator lays the second tile.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "extras/ai/AnyCarAI.h"
#include "extras/ai/CarAIInputs.h"
#include "extras/ai/CarAIWaipointTracker.h"
#include "scenes/content/WorldModels.h"
#include "scenes/prefabs/AiCarPrefab.h"
#include "tests/scenario/Play.h"

namespace {

using namespace play;
using scenes::prefabs::kAiCarTuning;

constexpr float kRoadHalfWidth = scenes::content::kRoadHalfWidth;

// Counts the contacts its object begins.
class Touches : public engine::Component {
 public:
  int count = 0;
  void OnContactEnter(const engine::Contact&) override { ++count; }
};

struct AiCarView {
  engine::SceneObject* object = nullptr;
  AnyCarAI* ai = nullptr;
  explicit AiCarView(const gametest::GameScene& g)
      : object(&g.Object("AiCar")), ai(object->GetComponent<AnyCarAI>()) {}
  glm::vec3 Position() const { return object->transform().position(); }
};

TEST(AiCarScenario, DrivesItsRouteDownTheStartTilesRoadForAMinute) {
  gametest::GameScene g;
  g.Frame();
  AiCarView car(g);
  ASSERT_NE(car.ai, nullptr);
  ASSERT_TRUE(car.object->activeInHierarchy());
  const glm::vec3 start = car.Position();
  float worstOffLane = 0.0f;
  float slowest = 1e9f;
  for (int second = 1; second <= 60; ++second) {
    g.Run(1.0f);
    const glm::vec3 p = car.Position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << second;
    // On the road, in its lane (3 m to the -z side of the centre line).
    EXPECT_LT(std::abs(p.z), kRoadHalfWidth) << "off the road at " << second << " s";
    worstOffLane = std::max(worstOffLane, std::abs(p.z + kAiCarTuning.laneOffset));
    EXPECT_GT(car.object->transform().up().y, 0.95f) << second;
    if (second >= 3) slowest = std::min(slowest, car.ai->currentSpeed);
  }
  EXPECT_LT(worstOffLane, 1.0f);
  // Never stopping, at about the cautious 20 km/h.
  EXPECT_GT(slowest, 12.0f);
  EXPECT_LT(car.ai->currentSpeed, 30.0f);
  const float driven = start.x - car.Position().x;
  EXPECT_GT(driven, 250.0f);
  EXPECT_GT(car.ai->carAIWaypointTracker->progressDistance, 250.0f);
}

TEST(AiCarScenario, SteersRoundABoxInItsLaneWithoutTouchingIt) {
  // A crate 1.5 m across, 60 m ahead: in the middle of its lane, and half a
  // metre to either side of it.
  for (float across : {0.0f, -0.5f, 0.5f}) {
    SCOPED_TRACE("crate " + std::to_string(across) + " m off the lane's middle");
    gametest::GameScene g;
    g.Frame();
    AiCarView car(g);
    const glm::vec3 start = car.Position();
    const glm::vec3 at{start.x - 60.0f, scenes::content::kTileY + scenes::content::kRoadLift + 0.75f,
                       -kAiCarTuning.laneOffset + across};
    engine::SceneObject& crate = g.scene().CreateObject("Crate");
    crate.transform().SetPosition(at);
    crate.AddComponent<engine::BoxCollider>(glm::vec3(1.5f));
    Touches& touches = crate.AddComponent<Touches>();
    bool swerved = false;
    float widest = 0.0f;
    for (int frame = 0; frame < 60 * 40 && car.Position().x > at.x - 15.0f; ++frame) {
      g.Frame();
      swerved = swerved || car.ai->carAIInputs->avoidingObstacle;
      widest = std::max(widest, std::abs(car.Position().z));
    }
    EXPECT_LT(car.Position().x, at.x - 15.0f) << "it got past the crate";
    EXPECT_TRUE(swerved);
    EXPECT_EQ(touches.count, 0);
    // Round it on the road and its shoulder, and back into its lane at its
    // pace.
    EXPECT_LT(widest, kRoadHalfWidth + scenes::content::kShoulderWidth);
    g.Run(10.0f);
    EXPECT_LT(std::abs(car.Position().z + kAiCarTuning.laneOffset), 1.0f);
    EXPECT_GT(car.ai->currentSpeed, 12.0f);
  }
}

TEST(AiCarScenario, GoesOffWithTheStartTileWhenTheSecondTileIsLaid) {
  gametest::GameScene g;
  g.Frame();
  AiCarView car(g);
  Torvend::WorldGenerator& road = Road();
  ASSERT_EQ(road.countTer, 2);  // the first tile was laid at start
  g.Run(5.0f);
  ASSERT_TRUE(car.object->activeInHierarchy());
  // What the trigger does when the player's car reaches it.
  road.SetNextTerrain();
  g.Run(0.05f);
  EXPECT_TRUE(car.object->activeInHierarchy()) << "not at once";
  g.Run(0.1f);
  EXPECT_FALSE(g.Object(scenes::game::kStartTileName).activeSelf());
  EXPECT_FALSE(car.object->activeInHierarchy());
  // Off for good: it stays where it was left.
  const glm::vec3 left = car.Position();
  g.Run(3.0f);
  EXPECT_EQ(car.Position(), left);
  EXPECT_FALSE(g.Object("AiRoute").activeInHierarchy());
}

}  // namespace

namespace {

// The carried equipment on the real Game scene: the hands and the anchors
// a carried thing hangs under sit on the equipment's pivot, which the
// player's walking sways and bobs and which comes back to rest when he stops.
TEST(EquipmentScenario, WalkingSwingsTheHandsAndStandingSettlesThem) {
  gametest::GameScene g;
  g.Frame();
  engine::Transform& pivot = g.Object("EquipmentPivot").transform();
  EXPECT_EQ(g.Object("Hands").transform().parent(), &pivot);
  EXPECT_EQ(g.Object("PivotHand").transform().parent(), &pivot);
  // How far the pivot is off its rest: metres, and degrees over ten.
  const auto off = [&pivot] {
    return glm::length(pivot.localPosition()) + 0.1f * engine::Angle(pivot.localRotation(), glm::quat(1, 0, 0, 0));
  };
  g.Run(2.0f);
  float still = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    g.Frame();
    still = std::max(still, off());
  }
  g.Press(engine::Key::W);
  float swing = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    g.Frame();
    swing = std::max(swing, off());
  }
  g.Release(engine::Key::W);
  EXPECT_GT(swing, 3.0f * still) << "the walk swings the hands";
  g.Run(3.0f);
  EXPECT_LT(off(), 0.5f * swing) << "and they settle when he stops";
}

}  // namespace
