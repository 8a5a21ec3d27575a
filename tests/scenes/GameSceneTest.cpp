// The real Game scene, built headless: its build stages and their order, the
// endless road's numbers (tiles, segments, trigger), the ground's tessellation,
// both cars' part slots and physics layers, the loose parts laid out in the
// garage, the house templates, the player at the garage and the canvases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/car/CarManager.h"
#include "game/car/CarPart.h"
#include "game/flow/GameController.h"
#include "input/StickJoy.h"
#include "player/entity/Player.h"
#include "scenes/Layers.h"
#include "scenes/Scenes.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "scenes/prefabs/CarPrefab.h"
#include "scenes/prefabs/WorldPrefabs.h"
#include "tests/support/GameScene.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

using Torvend::CarParts;
using Torvend::TypeCar;
namespace sg = scenes::game;
namespace sc = scenes::content;

namespace {

glm::vec3 Pos(const engine::SceneObject& o) { return o.transform().position(); }

::testing::AssertionResult Near(glm::vec3 got, glm::vec3 want, float tol) {
  // The tolerance holds for each axis by itself, so the accepted region is a cube: with tol 0.001,
  // a point off by 0.001 on x, y and z passes although it is about 0.0017 away. A NaN coordinate
  // compares false and fails.
  if (glm::all(glm::lessThanEqual(glm::abs(got - want), glm::vec3(tol)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not within " << tol
                                       << " of (" << want.x << ", " << want.y << ", " << want.z << ")";
}

// Down onto the ground, from well above it.
bool GroundAt(gametest::GameScene& g, float x, float z, engine::RaycastHit& hit) {
  // The ray starts 50 m above kTileY and ends 50 m below it, so ground that dips under the tile
  // height is still met. Trigger volumes are ignored, or the road's trigger could be taken for
  // ground. Callers must check the result before they read hit.
  return engine::PhysicsWorld::Get(g.runtime())
      .Raycast({x, sc::kTileY + 50.0f, z}, {0.0f, -1.0f, 0.0f}, 100.0f, hit,
               static_cast<std::uint32_t>(scenes::kWheelGroundMask), engine::TriggerPolicy::Ignore);
}

// One scene is built per test suite and shared by its tests, so a test on this fixture may only
// read it. Tests that run time on or need the scene before its first frame, such as LooseParts and
// GameSceneInput, build their own.
class GameSceneTest : public ::testing::Test {
 protected:
  // One frame: the game's start-up has run (the road generator has laid the
  // first tile, the cars are parked and stripped).
  static void SetUpTestSuite() {
    game_ = new gametest::GameScene();
    game_->Frame();
  }
  static void TearDownTestSuite() {
    // The suite owns the scene through a raw pointer. It goes back to null here, and a suite
    // derived from this one, such as CarSlots, builds a new scene in its own set-up.
    delete game_;
    game_ = nullptr;
  }
  // Valid only between SetUpTestSuite and TearDownTestSuite; outside them the pointer is null.
  gametest::GameScene& game() { return *game_; }
  static gametest::GameScene* game_;
};
gametest::GameScene* GameSceneTest::game_ = nullptr;

// Works on a bare Runtime instead of the fixture, as the loading itself is what is measured.
TEST(GameSceneStages, BuildOneStageAFrameInTheBackgroundAndGoLiveWhenDone) {
  engine::Runtime rt;
  scenes::RegisterScenes(rt);
  const auto stages = sg::GameSceneStages();
  ASSERT_GE(stages.size(), 4u) << "a background load should have progress to report";
  auto load = rt.LoadSceneInBackground(sg::kSceneName);
  ASSERT_TRUE(load);
  std::vector<float> seen;
  // The cap of 20 frames makes a load that never finishes fail at isDone instead of hanging the
  // test. It also limits the scene: the stages and the switch to the new scene must fit in 20
  // frames.
  for (int i = 0; i < 20 && !load->isDone; ++i) {
    rt.Frame(1.0f / 60.0f);
    seen.push_back(load->progress);
  }
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(load->failed);
  // Progress may stand still from one frame to the next, as equal neighbours count as sorted, but
  // it must not fall back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // One value is recorded per frame, so the size is the number of frames the load took. With 6
  // stages, a load done in 5 frames would have put two stages into one frame and fails here.
  EXPECT_GE(seen.size(), stages.size());
  EXPECT_EQ(rt.activeScene().name(), sg::kSceneName);
  // "game" (the restart after death) is the same scene.
  EXPECT_TRUE(rt.HasScene("game"));
}

TEST_F(GameSceneTest, TheGameControllerIsTheFirstObjectAndRegisters) {
  // Every creation step runs object by object in scene order, so the hub,
  // first, is registered before anything that reports to it on creation.
  const auto& objects = game().scene().objects();
  // front() on an empty list is undefined, so this has to stop the test, not just record a
  // failure.
  ASSERT_FALSE(objects.empty());
  EXPECT_EQ(objects.front()->name(), sg::kGameControllerName);
  auto* gc = objects.front()->GetComponent<Torvend::GameController>();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(Torvend::GameController::Registered(), gc);
  // The camera changer reports its first camera to the controller when it is
  // created: it comes later in the scene, and has selected the in-car camera.
  std::size_t changerAt = 0;
  // Index 0 belongs to the controller, so changerAt staying 0 also means that no object bears the
  // camera's name. The one check for above 0 thus covers both that it exists and that it comes
  // later.
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (objects[i]->name() == sg::kVehicleCameraName) changerAt = i;
  EXPECT_GT(changerAt, 0u);
  auto* changer = objects[changerAt]->GetComponent<Pandrel::Vexa::Camera::CameraChanger>();
  ASSERT_NE(changer, nullptr);
  EXPECT_EQ(changer->SelectedCameraIndex(), 0);
  EXPECT_TRUE(gc->initStart);
  EXPECT_EQ(gc->_partsName.size(), 32u);
  // One joined check over the references the controller needs: a failure says that at least one is
  // unset, and the list has to be gone through to find which.
  EXPECT_TRUE(gc->carManagerMuscle && gc->carManagerSuv && gc->carMuscle && gc->carSuv && gc->carStatsMuscle &&
              gc->carStatsSUV && gc->carControlMuscle && gc->carControlSuv && gc->playerGO && gc->inputCar &&
              gc->inputPlayer && gc->pivotHand && gc->pivotCan && gc->pivotCar && gc->skyManager && gc->blockCar &&
              gc->camCar && gc->previewGreen && gc->playerHands && gc->_raycast && gc->btnTake && gc->btnInteract &&
              gc->playerStats && gc->vitals && gc->heightChanger && gc->objController && gc->carParts);
}

TEST_F(GameSceneTest, TheRoadGeneratorLaysTheFirstTileAndSegmentWhereTheNumbersSay) {
  // Tile k at (-1000 k, 14.7, -435); the segment laid with it at x = 117.3 - 1000 (k - 1).
  EXPECT_TRUE(Near(Pos(game().Object("Tile0")), {0.0f, 14.7f, -435.0f}, 1e-3f));
  EXPECT_TRUE(game().Object("Tile0").activeSelf());
  engine::SceneObject& first = game().Object("Tile1");
  EXPECT_TRUE(first.activeSelf());
  EXPECT_TRUE(Near(Pos(first), {-1000.0f, 14.7f, -435.0f}, 1e-3f));
  // Tiles are numbered 0 to kTileCount inclusive, one more than kTileCount, while the segments
  // below run from 0 to kRoadSegmentCount - 1. Tile0 is the start tile and Tile1 the first one
  // laid, so from Tile2 on they must still be inactive.
  for (int k = 2; k <= sg::kTileCount; ++k) EXPECT_FALSE(game().Object("Tile" + std::to_string(k)).activeSelf()) << k;
  int laid = 0;
  for (int i = 0; i < sg::kRoadSegmentCount; ++i) {
    engine::SceneObject& road = game().Object("Road" + std::to_string(i));
    if (!road.activeSelf()) continue;
    ++laid;
    // Which segment was picked is left open: whichever is active must stand at the place for k =
    // 1, and the count after the loop makes sure it is the only one. Its height is 0.03 above the
    // tiles' 14.7.
    EXPECT_TRUE(Near(Pos(road), {117.3f, 14.73f, 0.0f}, 1e-3f)) << road.name();
  }
  EXPECT_EQ(laid, 1);
  // The trigger 200 m short of the first tile laid, the barrier behind the start.
  EXPECT_NEAR(Pos(game().Object(sg::kRoadTriggerName)).x, -800.0f, 1e-3f);
  // The road runs towards negative x, so an x larger than the garage's lies behind the start.
  EXPECT_GT(Pos(game().Object(sg::kRearBarrierName)).x, sg::kStartLayout.garage.x);
  engine::SceneObject& trigger = game().Object(sg::kRoadTriggerName);
  ASSERT_NE(trigger.GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(trigger.GetComponent<engine::BoxCollider>()->isTrigger());
}

TEST(RoadSegmentsAuthored, StandWhereTheGeneratorWouldLayEachFirst) {
  // The shared scene will not do, as its first frame has already let the generator activate and
  // place a segment.
  gametest::GameScene game;  // before the first frame: as authored
  for (int i = 0; i < sg::kRoadSegmentCount; ++i) {
    SCOPED_TRACE(i);
    engine::SceneObject& road = game.Object("Road" + std::to_string(i));
    EXPECT_FALSE(road.activeSelf()) << "the road generator lays the segments";
    // Segment i is authored for tile i + 1. By the formula for k above, Road0 stands at x = 117.3
    // and Road1 at 117.3 - 1000 = -882.7.
    EXPECT_TRUE(Near(Pos(road), scenes::prefabs::SegmentPosition(i + 1), 1e-3f));
    EXPECT_EQ(road.tag(), scenes::prefabs::kRoadTag);
  }
  for (int k = 1; k <= sg::kTileCount; ++k)
    EXPECT_TRUE(Near(Pos(game.Object("Tile" + std::to_string(k))), scenes::prefabs::TilePosition(k), 1e-3f));
}

TEST_F(GameSceneTest, EachTileIs1000MetresLongAndHoldsItsHousePointsInItsFirstChild) {
  for (int k = 0; k <= sg::kTileCount; ++k) {
    SCOPED_TRACE(k);
    engine::SceneObject& tile = game().Object("Tile" + std::to_string(k));
    ASSERT_GT(tile.transform().childCount(), 0);
    // The position in the child list matters here, not just the name: a child put in front of
    // HousePoints breaks this.
    engine::Transform* first = tile.transform().GetChild(0);
    EXPECT_EQ(first->sceneObject().name(), "HousePoints");
    // The start tile has the holder too, but empty; each of the other tiles has four points.
    EXPECT_EQ(first->childCount(), k == 0 ? 0 : 4);
    engine::SceneObject* ground = tile.transform().Find("Ground") ? &tile.transform().Find("Ground")->sceneObject() : nullptr;
    ASSERT_NE(ground, nullptr);
    const auto* mesh = ground->GetComponent<engine::MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    float lo = 1e9f, hi = -1e9f, longest = 0.0f, shortest = 1e9f;
    // The vertices are in the mesh's own space, which is why x runs from 0 to 1000 for every tile
    // wherever it stands. Laid 1000 apart, Tile1 covers -1000 to 0 and Tile0 takes over at 0.
    const auto& v = mesh->mesh()->vertices();
    const auto& idx = mesh->mesh()->indices();
    for (const glm::vec3& p : v) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
    for (std::size_t i = 0; i < idx.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        const glm::vec3 a = v[idx[i + static_cast<std::size_t>(e)]], b = v[idx[i + static_cast<std::size_t>((e + 1) % 3)]];
        // Measures the side of a cell, not its diagonal, and leaves height out so that hills do
        // not count. In a cell of 6 by 8 m the three edges of a triangle give 6, 8 and, for the 10
        // m diagonal, 8 again.
        const float along = std::max(std::abs(a.x - b.x), std::abs(a.z - b.z));
        longest = std::max(longest, along);
        // An edge with no horizontal extent would pull the shortest down to 0 and say nothing of
        // the cell size.
        if (along > 0.0f) shortest = std::min(shortest, along);
      }
    EXPECT_NEAR(lo, 0.0f, 1e-3f);
    EXPECT_NEAR(hi, 1000.0f, 1e-3f);
    // Cells of 4 to 10 m: a ray on one huge box lands centimetres off.
    EXPECT_LE(longest, 10.0f + 1e-3f);
    EXPECT_GE(shortest, 4.0f - 1e-3f);
  }
}

TEST_F(GameSceneTest, TheRoadIsUnderTheWheelsAllTheWayAndTilesMeetWithoutAStep) {
  // Along the start tile's own road and the first laid segment, across the seam at x = 0.
  struct Probe {
    float x;
    bool startRoad;
  };
  // Positive x is the start tile with its own straight road, negative x the first laid tile under
  // its segment. The pair at 5 and -5 sits close to the seam, the outer ones close to the far
  // ends.
  const Probe probes[] = {{990.0f, true}, {600.0f, true}, {5.0f, true}, {-5.0f, false}, {-500.0f, false}, {-995.0f, false}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.x);
    engine::RaycastHit hit;
    // The bends leave the centre line; follow the laid segment's own.
    float z = 0.0f;
    // Skipped for the start road, whose centre stays at z = 0. For a laid segment the offset is
    // asked for in the segment's own x: the probe at -500 on a segment at 117.3 gives -617.3.
    for (int i = 0; i < sg::kRoadSegmentCount && !p.startRoad; ++i) {
      engine::SceneObject& road = game().Object("Road" + std::to_string(i));
      if (road.activeSelf())
        z = sc::RoadCentreOffset(sg::kRoadSegmentKinds[i], p.x - Pos(road).x);
    }
    ASSERT_TRUE(GroundAt(game(), p.x, z, hit));
    // The two names must not be mixed up: rfind with position 0 matches only a name that begins
    // with "Road", so "StartRoad" does not pass for a laid segment.
    if (p.startRoad)
      EXPECT_EQ(hit.sceneObject->name(), "StartRoad");
    else
      EXPECT_EQ(hit.sceneObject->name().rfind("Road", 0), 0u) << hit.sceneObject->name();
    EXPECT_EQ(hit.tag(), scenes::prefabs::kRoadTag);
    EXPECT_NEAR(hit.point.y, sc::kTileY + sc::kRoadLift, 2e-3f);
    // Above 0.999 means the surface leans less than about 2.6 degrees from level.
    EXPECT_GT(hit.normal.y, 0.999f);
  }
  // Beside the road, the flat grass; either side of the seam the same height.
  engine::RaycastHit a, b;
  ASSERT_TRUE(GroundAt(game(), 0.5f, 30.0f, a));
  ASSERT_TRUE(GroundAt(game(), -0.5f, 30.0f, b));
  EXPECT_EQ(a.tag(), scenes::prefabs::kGrassTag);
  EXPECT_NEAR(a.point.y, sc::kTileY, 2e-3f);
  EXPECT_NEAR(b.point.y, sc::kTileY, 2e-3f);
  // Off the corridor the seam still has no step: tiles share their edge heights.
  for (float z : {80.0f, -120.0f, 200.0f}) {
    SCOPED_TRACE(z);
    ASSERT_TRUE(GroundAt(game(), 0.05f, z, a));
    ASSERT_TRUE(GroundAt(game(), -0.05f, z, b));
    // The two probes are 10 cm apart, so the ground may climb up to 1 in 2 between them before
    // 0.05 is exceeded; a slope passes and a real step does not.
    EXPECT_NEAR(a.point.y, b.point.y, 0.05f);
  }
}

TEST(RoadSegments, BothKindsStartAndEndOnTheCentreLineSoAnyFollowsAny) {
  // The two ends of a segment in its own x, one tile length apart. An offset of 0 at both ends for
  // both kinds lets them follow each other in any order.
  const float ends[] = {-sc::kSegmentOffset, -sc::kSegmentOffset + sc::kTileLength};
  for (sc::RoadKind kind : {sc::RoadKind::Straight, sc::RoadKind::Bends})
    for (float x : ends) EXPECT_NEAR(sc::RoadCentreOffset(kind, x), 0.0f, 1e-3f);
  // The bends really bend, within the flat corridor.
  float widest = 0.0f;
  for (float x = -sc::kSegmentOffset; x < -sc::kSegmentOffset + sc::kTileLength; x += 5.0f)
    widest = std::max(widest, std::abs(sc::RoadCentreOffset(sc::RoadKind::Bends, x)));
  // Without this, a Bends kind that had turned straight would still pass the check of its ends.
  EXPECT_GT(widest, 8.0f);
  // The outer edge of the shoulder at the widest bend, measured from z = 0, must stay on the flat
  // strip, or the road would run into uneven ground.
  EXPECT_LT(widest + sc::kRoadHalfWidth + sc::kShoulderWidth, sc::kFlatCorridor);
}

struct CarCase {
  TypeCar type;
  const char* name;
};

// The base already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base. Both cars are checked in
// one scene, built once for this suite.
class CarSlots : public GameSceneTest, public ::testing::WithParamInterface<CarCase> {};

TEST_P(CarSlots, HaveAllThirtyTwoPartsEachWithItsMeshAnchorAndTrigger) {
  engine::SceneObject& root = game().Object(GetParam().name);
  auto* manager = root.GetComponent<Torvend::CarManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->carParts.size(), 32u);
  EXPECT_EQ(manager->carType, GetParam().type);
  std::set<CarParts> ids;
  for (std::size_t i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    Torvend::CarPart* part = manager->carParts[i].get();
    ASSERT_NE(part, nullptr);
    // A part's index in carParts is its enum value. The checks further down index the list by
    // CarParts directly, so reordering either one breaks them.
    EXPECT_EQ(part->partCar, static_cast<CarParts>(i));
    ids.insert(part->partCar);
    EXPECT_EQ(part->sceneObject().name(), Torvend::ToString(part->partCar));
    EXPECT_EQ(part->typePart, scenes::prefabs::RoleOf(part->partCar));
    ASSERT_FALSE(part->rend.empty());
    for (const auto& r : part->rend) {
      ASSERT_TRUE(r);
      EXPECT_GT(r->mesh()->triangleCount(), 0u);
    }
    ASSERT_TRUE(part->offsetObj);
    EXPECT_TRUE(part->offsetObj->IsChildOf(part->transform()));
    auto* box = part->sceneObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // The wheels' mask leaves this layer out, as the next test checks, so a part's box does not
    // stop a wheel's cast.
    EXPECT_EQ(part->sceneObject().layer(), scenes::kPartLayer);
  }
  EXPECT_EQ(ids.size(), 32u);
  // The opening parts and the driver's seat offer the interact button.
  for (CarParts p : {CarParts::doorFrontLeft, CarParts::doorFrontRight, CarParts::doorBackLeft, CarParts::doorBackRight,
                     CarParts::hood, CarParts::trunk, CarParts::seatFrontLeft})
    EXPECT_TRUE(manager->carParts[static_cast<std::size_t>(p)]->canInteract) << Torvend::ToString(p);
  EXPECT_FALSE(manager->carParts[static_cast<std::size_t>(CarParts::seatBack)]->canInteract);
  EXPECT_EQ(manager->dynamicPartsDic.size(), 6u);
  EXPECT_TRUE(manager->getOutPos);
  for (const auto& brick : manager->brickGo) EXPECT_TRUE(brick);
}

TEST_P(CarSlots, KeepTheBodyOnItsOwnLayerSoTheWheelsCastsSkipIt) {
  engine::SceneObject& root = game().Object(GetParam().name);
  EXPECT_EQ(root.layer(), scenes::kCarBodyLayer);
  engine::Transform* body = root.transform().Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->sceneObject().layer(), scenes::kCarBodyLayer);
  EXPECT_TRUE(body->sceneObject().CompareTag("Player")) << "the road's trigger knows the driven car by this tag";
  auto& car = *root.GetComponent<Pandrel::Vexa::Physics::CarController>();
  ASSERT_EQ(car.Wheels().size(), 4u);
  // Wheels() has to come in this order. The comparison with the model's name below finds two
  // wheels that were swapped.
  const CarParts slots[4] = {CarParts::wheelFrontLeft, CarParts::wheelFrontRight, CarParts::wheelBackLeft,
                             CarParts::wheelBackRight};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Pandrel::Vexa::Physics::Wheel& w = *car.Wheels()[static_cast<std::size_t>(i)];
    const auto mask = static_cast<std::uint32_t>(w.LayerMask());
    EXPECT_EQ(mask & scenes::Bit(scenes::kCarBodyLayer), 0u);
    EXPECT_EQ(mask & scenes::Bit(scenes::kPartLayer), 0u);
    EXPECT_EQ(mask & scenes::Bit(scenes::kFillerLayer), 0u);
    EXPECT_NE(mask & scenes::Bit(scenes::kDefaultLayer), 0u);
    ASSERT_NE(w.Model(), nullptr);
    EXPECT_EQ(w.Model()->sceneObject().name(), Torvend::ToString(slots[i]));
    // The wheel's own cast, from its anchor, finds the apron under the car.
    engine::RaycastHit hit;
    // The ray is as long as the suspension travel plus the radius, with 5 cm to spare, so it
    // passes only if the parked car stands at a height its wheels can reach the ground from. It
    // uses the wheel's own mask, not the one in GroundAt.
    ASSERT_TRUE(engine::PhysicsWorld::Get(game().runtime())
                    .Raycast(w.transform().position(), {0, -1, 0}, w.SuspensionTravel() + w.Radius() + 0.05f, hit, mask,
                             engine::TriggerPolicy::Ignore));
    EXPECT_EQ(hit.sceneObject->name(), sg::kGarageName);
  }
  // Parked: the game makes the body dynamic and the controller live on getting in.
  EXPECT_TRUE(car.Rigidbody()->isKinematic());
  EXPECT_FALSE(car.enabled());
}

INSTANTIATE_TEST_SUITE_P(BothCars, CarSlots,
                         ::testing::Values(CarCase{TypeCar::Muscle, sg::kMuscleCarName}, CarCase{TypeCar::SUV, sg::kSuvCarName}),
                         [](const ::testing::TestParamInfo<CarCase>& p) {
                           // gtest takes only letters, digits and underscores in these suffixes,
                           // so they are fixed words and not the cars' object names.
                           return std::string(p.param.type == TypeCar::SUV ? "SUV" : "Muscle");
                         });

TEST(LooseParts, LieStillInTheGarageOnePerSlotAndThreeCansPerCar) {
  // A scene of its own, as the three seconds run here would change the shared one for other tests.
  gametest::GameScene game;
  game.Run(3.0f);  // let them settle
  const glm::vec3 garage = sg::kStartLayout.garage;
  for (const char* parentName : {sg::kMuscleItemsName, sg::kSuvItemsName}) {
    SCOPED_TRACE(parentName);
    engine::SceneObject& parent = game.Object(parentName);
    std::set<std::string> names;
    int cans = 0;
    for (engine::Transform* child : parent.transform().children()) {
      engine::SceneObject& item = child->sceneObject();
      // A loose part bears the same name as the slot it belongs to, which is what the lookup over
      // the 32 enum values after this loop relies on.
      names.insert(item.name());
      if (item.name().rfind("Can", 0) == 0) ++cans;
      EXPECT_EQ(item.layer(), scenes::kItemLayer) << item.name();
      auto* body = item.GetComponent<engine::RigidBody>();
      ASSERT_NE(body, nullptr) << item.name();
      ASSERT_NE(item.transform().Find("Anchor"), nullptr) << item.name();
      const glm::vec3 p = item.transform().position();
      // Settled on the floor, inside the garage's footprint (or just before it).
      EXPECT_LT(glm::length(body->velocity()), 0.05f) << item.name();
      // Catches an item that sank or fell through the floor, which still moves or lies far below
      // after three seconds. The bounds are uneven in z, 1 m one way and 10 m the other, as the
      // items lie on the positive side of the garage's position.
      EXPECT_GT(p.y, garage.y - 0.05f) << item.name();
      EXPECT_LT(p.y, garage.y + 1.5f) << item.name();
      EXPECT_GT(p.x, garage.x - 12.0f) << item.name();
      EXPECT_LT(p.x, garage.x + 12.0f) << item.name();
      EXPECT_GT(p.z, garage.z - 1.0f) << item.name();
      EXPECT_LT(p.z, garage.z + 10.0f) << item.name();
    }
    for (int i = 0; i < 32; ++i)
      EXPECT_TRUE(names.contains(std::string(Torvend::ToString(static_cast<CarParts>(i)))))
          << Torvend::ToString(static_cast<CarParts>(i));
    EXPECT_EQ(cans, 3);
  }
}

TEST_F(GameSceneTest, HouseTemplatesHaveDoorsAFridgeFoodAndCanPoints) {
  for (const char* name : {"HouseCottage", "HouseCabin"}) {
    SCOPED_TRACE(name);
    engine::SceneObject& house = game().Object(name);
    EXPECT_FALSE(house.activeInHierarchy()) << "the pools copy the templates; they stay out of the world";
    // Find takes a path of child names split by slashes and has to work on the inactive template.
    // The leaf must sit below its hinge object, not directly under the house.
    EXPECT_NE(house.transform().Find("Door/Leaf"), nullptr);
    EXPECT_NE(house.transform().Find("FridgeHinge/FridgeDoor/Leaf"), nullptr);
    EXPECT_GE(house.transform().Find("Food")->childCount(), 3);
    EXPECT_GE(house.transform().Find("CanPoints")->childCount(), 2);
    EXPECT_EQ(house.transform().Find("Cans")->childCount(), 3);
    EXPECT_EQ(house.transform().Find("Door/Leaf")->sceneObject().layer(), scenes::kDoorLayer);
  }
}

TEST_F(GameSceneTest, ThePlayerStandsAtTheGarageWithBothCarsInView) {
  engine::SceneObject& player = game().Object(sg::kPlayerName);
  EXPECT_TRUE(player.CompareTag("Player"));
  ASSERT_NE(player.GetComponent<Staltor::Player>(), nullptr);
  const glm::vec3 feet = Pos(player);
  // Only x and z count, so the height of the feet does not add to the distance.
  EXPECT_LT(glm::distance(glm::vec2(feet.x, feet.z), glm::vec2(sg::kStartLayout.garage.x, sg::kStartLayout.garage.z)),
            25.0f);
  auto* cam = game().Object("View").GetComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  for (const char* car : {sg::kMuscleCarName, sg::kSuvCarName}) {
    // Aims 0.8 m above the car's origin. Viewport x runs from 0 to 1 across the picture, and z is
    // the distance in front of the camera; z is checked too because a point behind the camera can
    // also give an x within that range.
    const glm::vec3 v = cam->WorldToViewportPoint(Pos(game().Object(car)) + glm::vec3(0.0f, 0.8f, 0.0f));
    EXPECT_GT(v.z, 0.0f) << car;
    EXPECT_GT(v.x, 0.0f) << car;
    EXPECT_LT(v.x, 1.0f) << car;
  }
}

TEST(GameSceneInput, ThePlayerWalksOnAKeyFedThroughTheActionSystem) {
  gametest::GameScene game;
  engine::Transform& player = game.Object(sg::kPlayerName).transform();
  game.Run(0.5f);  // standing on the ground
  const glm::vec3 from = player.position();
  // Position and heading are both taken before the key goes down, so the walk is measured against
  // where the player first faced.
  const glm::vec3 ahead = player.forward();
  game.Press(engine::Key::W);
  game.Run(1.0f);
  game.Release(engine::Key::W);
  game.Run(0.5f);
  const glm::vec3 moved = player.position() - from;
  // The dot product counts only metres along the first heading: a move of 2 m ahead and 1 m
  // sideways gives 2.
  EXPECT_GT(glm::dot(moved, ahead), 1.0f) << "W walks the player forward";
  EXPECT_NEAR(player.position().y, from.y, 0.05f) << "on the flat by the garage";
  // Taken half a second after the key is let go, so the time needed to slow down is not held
  // against the player.
  const glm::vec3 stopped = player.position();
  game.Run(0.5f);
  EXPECT_LT(glm::distance(player.position(), stopped), 0.05f) << "and stops once it is let go";
}

TEST_F(GameSceneTest, TheCanvasesCarryTheTouchControls) {
  engine::SceneObject& stick = game().Object("Knob");
  ASSERT_NE(stick.GetComponent<StickJoy>(), nullptr);
  EXPECT_EQ(stick.GetComponent<StickJoy>()->controlPath(), "<Gamepad>/leftStick");
  EXPECT_TRUE(game().Object("GameCanvas").GetComponent<engine::Canvas>()->enabled());
  EXPECT_FALSE(game().Object("CarCanvas").GetComponent<engine::Canvas>()->enabled())
      << "the car canvas comes up only while driving";
  // These need only exist, shown or hidden. EXPECT lets the loop go on, so one run names every
  // missing control.
  for (const char* name : {"BtnJump", "BtnRun", "BtnTake", "BtnInteract", "BtnDrop", "LookPad", "SteerStick",
                           "BtnHandbrake", "BtnExit", "PauseScreen", "DeathScreen", "RewardScreen"})
    EXPECT_NE(game().FindObject(name), nullptr) << name;
}

}  // namespace
