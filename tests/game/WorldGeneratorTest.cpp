// The endless road in a small headless scene: where each tile, segment,
// trigger and rear object goes, which tiles and segments are reused and
// switched off, where the houses stand and how they turn, the cans' chances,
// the object pools, and the scenes the road refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/world/HouseBuilding.h"
#include "game/world/ObjectController.h"
#include "game/world/WorldGenerator.h"

namespace {

using Torvend::HouseBuilding;
using Torvend::ObjectController;
using Torvend::ObjPull;
using Torvend::WorldGenerator;

// Every wait in these tests is a count of such frames. Six make 0.1 s, the delay before a tile is
// switched off, so 3 frames (0.05 s) fall short of it and 10 (about 0.17 s) are well past it.
constexpr float kFrame = 1.0f / 60.0f;

// The defaults describe a scene the road accepts: it wants the start tile and at least two more, a
// segment, and house points on its tiles. A test changes just the fields its case needs.
struct RoadOptions {
  int tiles = 4;           // the start tile and the ones reused
  int segments = 2;
  int pointsPerTile = 4;
  float pointYaw = 0.0f;   // every house point's world yaw
  int cansPerHouse = 0;
};

// A house template: food, cans and can points, with chances set later.
engine::SceneObject& MakeHouse(engine::Scene& s, const std::string& name, int cans) {
  engine::SceneObject& house = s.CreateObject(name);
  auto& b = house.AddComponent<HouseBuilding>();
  for (int i = 0; i < 2; ++i) b.initFood.emplace_back(&s.CreateObject("Food", &house.transform()));
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& p = s.CreateObject("CanPoint", &house.transform());
    // The points are two metres apart, so the areas of up to a metre around them, where the can
    // test looks, just meet.
    p.transform().SetLocalPosition({2.0f * static_cast<float>(i), 0.2f, 1.0f});
    b.pointsCan.emplace_back(&p);
  }
  for (int i = 0; i < cans; ++i) {
    engine::SceneObject& c = s.CreateObject("Can", &house.transform());
    // Off to begin with, so a can found on must have been switched on by SetInit.
    c.SetActive(false);
    b.canister.emplace_back(&c);
    // The chance at an index belongs to the can at the same index. The house's Validate refuses a
    // can without one, so the two lists have to grow together.
    b.canPercent.push_back(0.5f);
  }
  // Height and z are both non-zero, so the placement test notices if the offset is left out or
  // turned with the point.
  b.offsetStart = {0.0f, 0.1f, 2.0f};
  return house;
}

// One loaded scene with the generator, the pools and what they refer to. The raw pointers belong
// to the scene and die with the runtime. The constructor stops short of Init, so a test can still
// change chances, break something or validate before the first tile is laid. The scene callback
// keeps `this`, so a Road has to stay where it was built: the unique_ptr rules out copying, and
// the declared destructor means no move is generated.
struct Road {
  std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
  WorldGenerator* gen = nullptr;
  ObjectController* pools = nullptr;
  std::vector<engine::SceneObject*> tiles;
  std::vector<engine::SceneObject*> segments;
  engine::SceneObject* trigger = nullptr;
  engine::SceneObject* rear = nullptr;
  engine::SceneObject* carAi = nullptr;

  explicit Road(RoadOptions o = {}) {
    // The callback runs inside LoadSceneNow, which is why the pools can be used on the line after
    // that call.
    rt->RegisterScene("road", [this, o](engine::Scene& s) {
      // A hub of its own, so that the generator's house requests find the pools.
      pools = &s.CreateObject("Pools").AddComponent<ObjectController>();
      engine::SceneObject& templates = s.CreateObject("Templates");
      // Pool 0 stays empty; the houses are in pools 1 and 2. Each asks for a single copy, so a
      // house drawn twice is the same object both times, and House() can take the holder's first
      // child.
      pools->objectsPool.resize(3);
      pools->objectsPool[1] = {nullptr, &MakeHouse(s, "HouseA", o.cansPerHouse), 1, 0};
      pools->objectsPool[2] = {nullptr, &MakeHouse(s, "HouseB", o.cansPerHouse), 1, 0};
      // Both templates move under one object that is then switched off, which leaves the pools'
      // copies as the houses in play.
      for (int i : {1, 2}) pools->objectsPool[static_cast<std::size_t>(i)].prefab->transform().SetParent(&templates.transform());
      templates.SetActive(false);

      gen = &s.CreateObject("Road").AddComponent<WorldGenerator>();
      for (int i = 0; i < o.tiles; ++i) {
        engine::SceneObject& t = s.CreateObject("Tile" + std::to_string(i));
        // The road runs towards negative x. Laying a tile gives it a new x, while the height 14.7
        // and the z of -435 are what the placement test expects to find again.
        t.transform().SetPosition({-1000.0f * static_cast<float>(i), 14.7f, -435.0f});
        // The holder has to be the first child, made before the car joins the start tile, because
        // the tests reach the points through GetChild(0).
        engine::SceneObject& points = s.CreateObject("HousePoints", &t.transform());
        if (i > 0)
          for (int p = 0; p < o.pointsPerTile; ++p) {
            engine::SceneObject& pt = s.CreateObject("Point" + std::to_string(p), &points.transform());
            // The tiles are neither turned nor scaled, so the first tile's points stand at x -800,
            // -600, -400 and -200, and at z -435 + 405 = -30.
            pt.transform().SetLocalPosition({200.0f * static_cast<float>(p + 1), 0.0f, 405.0f});
            pt.transform().SetLocalEulerAngles({0.0f, o.pointYaw, 0.0f});
          }
        t.SetActive(i <= 1);
        tiles.push_back(&t);
        gen->terrain.emplace_back(&t);
      }
      for (int i = 0; i < o.segments; ++i) {
        engine::SceneObject& seg = s.CreateObject("Segment" + std::to_string(i));
        // The height differs from the tiles' by 0.03 and z is 0 instead of -435, so a segment that
        // took over a tile's whole position would fail the placement test.
        seg.transform().SetPosition({0.0f, 14.73f, 0.0f});
        seg.SetActive(false);
        segments.push_back(&seg);
        gen->roadSegments.emplace_back(&seg);
      }
      trigger = &s.CreateObject("Trigger");
      // The trigger and the rear object already stand where the placement table's first row
      // expects them; the rear object must still be there after the first tile.
      trigger->transform().SetPosition({-800.0f, 14.7f, 0.0f});
      rear = &s.CreateObject("Rear");
      rear->transform().SetPosition({995.0f, 14.7f, 0.0f});
      carAi = &s.CreateObject("CarAI", &tiles[0]->transform());
      gen->goNext = trigger;
      gen->goBack = rear;
      gen->carAiGO = carAi;
    });
    rt->LoadSceneNow("road");
    // This fills in each pool's parent, which House() reads. Calling it again makes no further
    // copies, as the pool test checks.
    pools->CreatePool();
  }
  ~Road() {
    // Nothing of this scene is reachable once it goes.
    rt.reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(kFrame);
  }
  // Lays the next tile, then lets the 0.1 s removals run out.
  void Next() {
    gen->SetNextTerrain();
    Frames(10);
  }
  int TilesOn() const {
    // Beginning at the second entry leaves the start tile out of the count, so the scene needs at
    // least one tile.
    return static_cast<int>(std::count_if(tiles.begin() + 1, tiles.end(), [](auto* t) { return t->activeSelf(); }));
  }
  HouseBuilding& House(int pool) const {
    // Works for pools 1 and 2. Pool 0 has no template, and so no child to take.
    return *pools->objectsPool[static_cast<std::size_t>(pool)].parent->GetChild(0)->sceneObject().GetComponent<HouseBuilding>();
  }
};

// --- where things go ----------------------------------------------------------------------

struct Placement {
  // Counts the tiles from 1 in the order they are laid. It is no index into the tiles, which are
  // reused: with three of them, number 4 is tiles[1] again.
  int k;
  // For number k the tile is at -1000k, the segment at 117.3 - 1000(k - 1) and the trigger at the
  // tile's x plus 200. For k = 3 that makes -3000, -1882.7 and -2800.
  float tileX, segmentX, triggerX;
  // From k = 2 it is the tile's x plus 1500: -2000 + 1500 = -500. For k = 1 it is 995, where the
  // scene put it.
  float rearX;  // the rear object moves from the second tile on
};

TEST(RoadPlacement, PutsTileSegmentTriggerAndRearObjectWhereTheirNumberSays) {
  const Placement table[] = {
      {1, -1000.0f, 117.3f, -800.0f, 995.0f},     {2, -2000.0f, -882.7f, -1800.0f, -500.0f},
      {3, -3000.0f, -1882.7f, -2800.0f, -1500.0f}, {4, -4000.0f, -2882.7f, -3800.0f, -2500.0f},
      {5, -5000.0f, -3882.7f, -4800.0f, -3500.0f}, {6, -6000.0f, -4882.7f, -5800.0f, -4500.0f},
  };
  Road road;
  road.gen->Init();
  for (const Placement& c : table) {
    SCOPED_TRACE("tile " + std::to_string(c.k));
    // Init has already laid the first tile, so the first row only reads.
    if (c.k > 1) road.gen->SetNextTerrain();
    const engine::SceneObject& tile = *road.gen->activeTerrains.back().get();
    const engine::SceneObject& segment = *road.gen->activeRoads.back().get();
    EXPECT_FLOAT_EQ(tile.transform().position().x, c.tileX);
    EXPECT_FLOAT_EQ(tile.transform().position().y, 14.7f);
    EXPECT_FLOAT_EQ(tile.transform().position().z, -435.0f);
    EXPECT_NEAR(segment.transform().position().x, c.segmentX, 1e-3f);
    // A segment keeps its own height and place across the road.
    EXPECT_FLOAT_EQ(segment.transform().position().y, 14.73f);
    EXPECT_FLOAT_EQ(segment.transform().position().z, 0.0f);
    EXPECT_FLOAT_EQ(road.trigger->transform().position().x, c.triggerX);
    EXPECT_FLOAT_EQ(road.rear->transform().position().x, c.rearX);
    // The trigger and the rear object keep their height and place across.
    EXPECT_FLOAT_EQ(road.trigger->transform().position().y, 14.7f);
    EXPECT_FLOAT_EQ(road.rear->transform().position().z, 0.0f);
    // The counter is one ahead: with tile k laid it holds the number of the next.
    EXPECT_EQ(road.gen->countTer, c.k + 1);
    // Lets the pending removal finish, since a tile laid while one is still waiting does not bring
    // a removal of its own.
    road.Frames(10);
  }
}

TEST(RoadPlacement, ReusesTheTilesAfterTheStartTileInTurn) {
  Road road;  // the start tile and three more
  road.gen->Init();
  std::vector<engine::SceneObject*> laid;
  std::vector<float> xs;
  for (int k = 1; k <= 7; ++k) {
    if (k > 1) road.Next();
    laid.push_back(road.gen->activeTerrains.back().get());
    // Read at once: a tile that is laid a second time has moved on by the end of the loop.
    xs.push_back(laid.back()->transform().position().x);
  }
  // Number k is tiles[1 + (k - 1) % 3]: 4 gives tiles[1], 6 gives tiles[3] and 7 gives tiles[1].
  const std::vector<engine::SceneObject*> order = {road.tiles[1], road.tiles[2], road.tiles[3], road.tiles[1],
                                                   road.tiles[2], road.tiles[3], road.tiles[1]};
  EXPECT_EQ(laid, order);
  EXPECT_EQ(xs, (std::vector<float>{-1000, -2000, -3000, -4000, -5000, -6000, -7000}));
  // The start tile is never laid again.
  EXPECT_FALSE(road.tiles[0]->activeSelf());
}

// --- segments -------------------------------------------------------------------------------

TEST(RoadSegments, TwoAlternateAndTheOneLaidAgainStaysOnWhenItsOldEntryGoes) {
  // Which segment comes first is a matter of the draw, and the alternation has to hold either way.
  for (std::uint64_t seed : {1ull, 2ull, 3ull, 77ull}) {
    SCOPED_TRACE(seed);
    // Seeded before the road exists, so that the draws Init makes are the same from run to run.
    engine::Random::Global().Seed(seed);
    Road road;
    road.gen->Init();
    std::vector<engine::SceneObject*> laid{road.gen->activeRoads.back().get()};
    for (int k = 2; k <= 6; ++k) {
      road.gen->SetNextTerrain();
      laid.push_back(road.gen->activeRoads.back().get());
      EXPECT_NE(laid[laid.size() - 1], laid[laid.size() - 2]) << "tile " << k << " repeated the segment before it";
      // At the third tile the oldest entry names the object that has just been laid again. Its
      // removal has to drop the entry without switching the object off, or the road ahead would
      // have a hole.
      if (k == 3) {
        EXPECT_EQ(laid[2], laid[0]) << "the third tile moves the first one's segment ahead";
        road.Frames(10);
        // Its old entry went; it is on, ahead.
        EXPECT_TRUE(laid[2]->activeSelf());
        EXPECT_NEAR(laid[2]->transform().position().x, 117.3f - 2000.0f, 1e-3f);
        EXPECT_EQ(road.gen->activeRoads.size(), 2u);
      } else {
        road.Frames(10);
      }
      // As the two alternate, both are among the newest two entries, so neither may be off at any
      // tile.
      EXPECT_TRUE(road.segments[0]->activeSelf());
      EXPECT_TRUE(road.segments[1]->activeSelf());
    }
  }
}

// With nothing else to choose, the rule against repeating the last segment has to give way, and
// each entry that goes names the very object lying ahead. At tile 6 it stands at 117.3 - 5000 =
// -4882.7.
TEST(RoadSegments, ASingleOneIsLaidAtEveryTileAndStaysOn) {
  RoadOptions o;
  o.segments = 1;
  Road road(o);
  road.gen->Init();
  for (int k = 2; k <= 6; ++k) {
    road.Next();
    EXPECT_EQ(road.gen->activeRoads.back().get(), road.segments[0]);
    EXPECT_TRUE(road.segments[0]->activeSelf()) << "tile " << k;
    EXPECT_NEAR(road.segments[0]->transform().position().x, 117.3f - 1000.0f * static_cast<float>(k - 1), 1e-3f);
  }
}

// --- what stays laid ---------------------------------------------------------------------------

TEST(RoadRemoval, TheStartTileAndTheComputerCarGoOneTenthOfASecondAfterTheSecondTile) {
  Road road;
  road.gen->Init();
  // Half a second is five times the delay, enough to show that the first tile set no removal of
  // the start tile going.
  road.Frames(30);
  EXPECT_TRUE(road.tiles[0]->activeSelf()) << "the first tile leaves the start tile alone";
  road.gen->SetNextTerrain();
  road.Frames(3);  // 0.05 s
  EXPECT_TRUE(road.tiles[0]->activeSelf());
  EXPECT_TRUE(road.carAi->activeSelf());
  // Eight frames since the second tile, about 0.13 s.
  road.Frames(5);  // past 0.1 s
  EXPECT_FALSE(road.tiles[0]->activeSelf());
  EXPECT_FALSE(road.carAi->activeSelf());
  EXPECT_TRUE(road.gen->isFirstTer);
  // Two tiles and the start tile's removal: nothing else goes yet.
  EXPECT_EQ(road.TilesOn(), 2);
}

// The second tile fits the loop too: its removal takes the start tile, which TilesOn does not
// count, so numbers 1 and 2 remain. From the third on, each tile laid costs the oldest one.
TEST(RoadRemoval, FromTheThirdTileOnTwoTilesRemain) {
  Road road;
  road.gen->Init();
  for (int k = 2; k <= 9; ++k) {
    road.Next();
    SCOPED_TRACE("tile " + std::to_string(k));
    EXPECT_EQ(road.TilesOn(), 2);
    EXPECT_EQ(road.gen->activeTerrains.size(), 2u);
    // The two that remain are the newest and the one before it.
    EXPECT_FLOAT_EQ(road.gen->activeTerrains.back()->transform().position().x, -1000.0f * static_cast<float>(k));
    EXPECT_FLOAT_EQ(road.gen->activeTerrains.front()->transform().position().x, -1000.0f * static_cast<float>(k - 1));
    EXPECT_FALSE(road.gen->isStartCor);
  }
}

// After Next the entries are 1 and 2. The third and fourth tiles make four, and the single removal
// takes entry 1, leaving 2, 3 and 4. Number 4 is the same object as number 1, so the entry goes
// while its tile stays on, and all three reused tiles are on.
TEST(RoadRemoval, ASecondEntryWithinATenthOfASecondLaysATileWithoutRemovingOne) {
  Road road;
  road.gen->Init();
  road.Next();
  road.gen->SetNextTerrain();  // the third tile: a removal pending
  road.Frames(2);
  road.gen->SetNextTerrain();  // the fourth, while it is still pending
  road.Frames(20);
  EXPECT_EQ(road.gen->activeTerrains.size(), 3u);
  EXPECT_EQ(road.TilesOn(), 3);
  // The next tile goes back to removing one each time.
  road.Next();
  // The extra entry is not made up for: of entries 2 to 5 one goes, and three are left.
  EXPECT_EQ(road.gen->activeTerrains.size(), 3u);
}

// --- houses -----------------------------------------------------------------------------------

// The draws InitHouses makes for the first two tries, taken from a copy of
// the random source (houses without cans draw nothing else).
struct Draws {
  // The second point and house matter only when tries is 2; Predict fills them in regardless.
  int tries, point0, house0, point1, house1;
};
// The draws must come in the order and with the ranges InitHouses uses. One draw more or fewer
// there, and the numbers after it no longer match.
Draws Predict(std::uint64_t seed, int points) {
  // A generator of its own, so that the search for a seed leaves the global one where it is.
  engine::Random r(seed);
  Draws d{};
  // The upper end is left out for whole numbers: this gives 1 or 2 tries, and Range(0, 2) gives
  // the first or the second house.
  d.tries = r.Range(1, 3);
  d.point0 = r.Range(0, points);
  d.house0 = r.Range(0, 2);
  // The result is thrown away, but the draw has to be made to reach the second try's numbers.
  r.Range(-110, -60);  // the first house's yaw (points at yaw 0)
  d.point1 = r.Range(0, points);
  d.house1 = r.Range(0, 2);
  return d;
}

TEST(RoadHouses, AHouseOrPointDrawnTwiceLaysOneHouse) {
  enum class Case { SameHouse, SamePoint, TwoHouses };
  for (const Case wanted : {Case::SameHouse, Case::SamePoint, Case::TwoHouses}) {
    // A seed whose draws make the case.
    std::uint64_t seed = 1;
    // A single try can make none of the three cases. With even draws SamePoint is the rarest: a
    // half for two tries, a half for different houses and a quarter for the same one of four
    // points, so about one seed in sixteen.
    for (;; ++seed) {
      const Draws d = Predict(seed, 4);
      if (d.tries != 2) continue;
      // The houses are compared first, so a seed that repeats both counts as SameHouse, and
      // SamePoint means two different houses at one point.
      const Case c = d.house1 == d.house0 ? Case::SameHouse : (d.point1 == d.point0 ? Case::SamePoint : Case::TwoHouses);
      if (c == wanted) break;
    }
    SCOPED_TRACE(seed);
    RoadOptions o;
    o.segments = 1;  // no segment draws
    Road road(o);
    road.gen->Init();
    // Whatever Init laid is cleared, and the points are switched back on below, so that InitHouses
    // finds a fresh tile.
    road.gen->SetOffHouses();
    std::vector<engine::Transform*> points;
    for (engine::Transform* p : road.tiles[1]->transform().GetChild(0)->children()) {
      p->sceneObject().SetActive(true);
      points.push_back(p);
    }
    // Seeded directly before the call: any draw in between would put InitHouses out of step with
    // Predict.
    engine::Random::Global().Seed(seed);
    road.gen->InitHouses(points);
    const int laid = (road.House(1).isInit ? 1 : 0) + (road.House(2).isInit ? 1 : 0);
    const int pointsUsed =
        static_cast<int>(std::count_if(points.begin(), points.end(), [](auto* p) { return !p->sceneObject().activeSelf(); }));
    EXPECT_EQ(laid, wanted == Case::TwoHouses ? 2 : 1);
    // A try that lays nothing must leave its point on. Otherwise two different points drawn for
    // the same house would both be used up.
    EXPECT_EQ(pointsUsed, laid);
  }
}

TEST(RoadHouses, StandAtTheirPointPlusTheirOffsetAndTurnByThePointsYaw) {
  struct YawCase {
    float pointYaw;
    int lo, hi;  // the house's whole-degree yaw, both ends included
  };
  // Points turned by less than 170 degrees get the negative range, those from 170 on the positive
  // one; 169.9 and 170.0 stand on either side of the limit. The ranges are the house's final yaw,
  // not an amount added to the point's.
  const YawCase cases[] = {{0.0f, -110, -61}, {169.9f, -110, -61}, {170.0f, 61, 110}, {270.0f, 61, 110}};
  for (const YawCase& c : cases) {
    SCOPED_TRACE(c.pointYaw);
    RoadOptions o;
    o.pointYaw = c.pointYaw;
    o.segments = 1;
    // With one point a second try cannot lay another house, so each round lays exactly one, from
    // either pool.
    o.pointsPerTile = 1;
    Road road(o);
    road.gen->Init();
    engine::Transform& point = *road.tiles[1]->transform().GetChild(0)->GetChild(0);
    std::set<int> seen;
    // Enough rounds to meet all fifty angles: with even draws the chance of missing a given one is
    // 0.98 to the power of 1500, below one in a trillion.
    for (int i = 0; i < 1500; ++i) {
      road.gen->SetOffHouses();
      point.sceneObject().SetActive(true);
      road.gen->InitHouses({&point});
      HouseBuilding& h = road.House(1).isInit ? road.House(1) : road.House(2);
      ASSERT_TRUE(h.isInit);
      EXPECT_FALSE(point.sceneObject().activeSelf()) << "a used point is switched off";
      const glm::vec3 at = h.transform().position();
      // The offset is added along the world's axes. At a yaw of 270 an offset turned with the
      // point would shift the house along x instead of z.
      const glm::vec3 want = point.position() + h.offsetStart;
      ASSERT_NEAR(at.x, want.x, 1e-2f);
      ASSERT_NEAR(at.y, want.y, 1e-3f);
      ASSERT_NEAR(at.z, want.z, 1e-2f);
      const glm::vec3 euler = h.transform().eulerAngles();
      // An angle a hair below zero reads as nearly 360. Taking the smaller distance turns 359.9999
      // into 0.0001.
      ASSERT_NEAR(std::min(euler.x, 360.0f - euler.x), 0.0f, 1e-3f);
      ASSERT_NEAR(std::min(euler.z, 360.0f - euler.z), 0.0f, 1e-3f);
      int yaw = static_cast<int>(std::lround(euler.y));
      // Brings the reading into the range of the table: 250 becomes -110 and 299 becomes -61.
      if (yaw > 180) yaw -= 360;
      seen.insert(yaw);
    }
    EXPECT_EQ(*seen.begin(), c.lo);
    EXPECT_EQ(*seen.rbegin(), c.hi);
    EXPECT_EQ(seen.size(), 50u) << "every whole degree of the range";
  }
}

TEST(RoadHouses, AreClearedBeforeTheNextTile) {
  RoadOptions o;
  o.cansPerHouse = 2;
  Road road(o);
  road.gen->Init();
  for (int pool : {1, 2}) {
    HouseBuilding& h = road.House(pool);
    // A chance of 1 puts the cans out for certain. As it is then set to 0, a can still on after
    // the next tile can only be left over from here.
    for (float& p : h.canPercent) p = 1.0f;
    h.SetInit();
    ASSERT_TRUE(h.canister[0]->activeSelf());
    // Laid out again on the next tile, its cans would now stay away.
    for (float& p : h.canPercent) p = 0.0f;
  }
  road.gen->SetNextTerrain();
  for (int pool : {1, 2})
    for (const auto& can : road.House(pool).canister) EXPECT_FALSE(can->activeSelf()) << "pool " << pool;
  // A house no try picked is cleared.
  int laid = 0;
  // SetInit above marked both houses as laid. If one that no try picked kept its mark, two would
  // count as laid against a single used point.
  for (int pool : {1, 2}) laid += road.House(pool).isInit ? 1 : 0;
  int used = 0;
  for (engine::Transform* p : road.gen->activeTerrains.back()->transform().GetChild(0)->children())
    used += p->sceneObject().activeSelf() ? 0 : 1;
  EXPECT_EQ(laid, used);
}

// --- cans -------------------------------------------------------------------------------------

TEST(HouseCans, LieByTheirChanceAtACanPointNudgedAndTurned) {
  struct ChanceCase {
    // At the two ends, 0 and 1, nothing is left to luck, so each round can be checked without
    // choosing a seed.
    float canPercent;
    bool always, never;
  };
  for (const ChanceCase c : {ChanceCase{0.0f, false, true}, ChanceCase{1.0f, true, false}}) {
    SCOPED_TRACE(c.canPercent);
    RoadOptions o;
    o.cansPerHouse = 3;
    Road road(o);
    HouseBuilding& h = road.House(1);
    // Pool copies begin switched off and this test does not ask the pool for one, so it switches
    // the house on itself.
    h.sceneObject().SetActive(true);
    for (float& p : h.canPercent) p = c.canPercent;
    for (int i = 0; i < 300; ++i) {
      h.SetInit();
      EXPECT_TRUE(h.isInit);
      for (const auto& food : h.initFood) EXPECT_TRUE(food->activeSelf());
      for (const auto& ref : h.canister) {
        engine::SceneObject& can = *ref.get();
        ASSERT_EQ(can.activeSelf(), c.always);
        if (!can.activeSelf()) continue;
        // Within a metre of one of the points along x and z, up to a metre above it.
        const glm::vec3 at = can.transform().position();
        // The point is drawn, so the can may lie at any of the three. The nudge goes both ways
        // along x and z, but only upwards in height.
        const bool nearPoint = std::any_of(h.pointsCan.begin(), h.pointsCan.end(), [&](const auto& p) {
          const glm::vec3 q = p->transform().position();
          return std::abs(at.x - q.x) <= 1.0f + 1e-4f && std::abs(at.z - q.z) <= 1.0f + 1e-4f && at.y >= q.y - 1e-4f &&
                 at.y <= q.y + 1.0f + 1e-4f;
        });
        ASSERT_TRUE(nearPoint);
        float yaw = can.transform().eulerAngles().y;
        // 260 becomes -100. The yaw is a whole degree from -100 to 99; as with the houses' yaw,
        // the upper end of the draw is not reached.
        if (yaw > 180.0f) yaw -= 360.0f;
        ASSERT_GE(yaw, -100.0f - 1e-3f);
        ASSERT_LE(yaw, 99.0f + 1e-3f);
        ASSERT_NEAR(yaw, std::round(yaw), 1e-3f);
      }
      // Each round ends cleared, so a can found on in the next was put out by that round's own
      // SetInit.
      h.SetOff();
      EXPECT_FALSE(h.isInit);
      for (const auto& ref : h.canister) EXPECT_FALSE(ref->activeSelf());
      // Clearing leaves the food.
      for (const auto& food : h.initFood) EXPECT_TRUE(food->activeSelf());
    }
  }
}

// --- pools ---------------------------------------------------------------------------------------

TEST(ObjectPools, MakeTheirCopiesSwitchedOffAndHandThemOutInTurn) {
  engine::Runtime rt;
  ObjectController* pools = nullptr;
  engine::SceneObject* crate = nullptr;
  rt.RegisterScene("pools", [&](engine::Scene& s) {
    pools = &s.CreateObject("Pools").AddComponent<ObjectController>();
    crate = &s.CreateObject("Crate");
    // Away from the origin, so that copies found at 0 show they do not take over the template's
    // place.
    crate->transform().SetPosition({5.0f, 6.0f, 7.0f});
    // The second pool has no template and asks for no copies, yet it still has to get its holder.
    pools->objectsPool = {ObjPull{nullptr, crate, 3, 0}, ObjPull{nullptr, nullptr, 0, 0}};
  });
  rt.LoadSceneNow("pools");
  pools->CreatePool();
  pools->CreatePool();  // a second call makes none
  ASSERT_TRUE(pools->objectsPool[0].parent);
  engine::Transform& holder = *pools->objectsPool[0].parent.get();
  EXPECT_EQ(holder.sceneObject().name(), "Parent_0");
  EXPECT_EQ(holder.parent(), &pools->transform());
  EXPECT_EQ(pools->objectsPool[1].parent->sceneObject().name(), "Parent_1");
  // Three and not six, although CreatePool ran twice.
  ASSERT_EQ(holder.childCount(), 3);
  for (engine::Transform* copy : holder.children()) {
    EXPECT_FALSE(copy->sceneObject().activeSelf());
    EXPECT_EQ(copy->position(), glm::vec3(0.0f));
  }
  std::vector<engine::SceneObject*> handed;
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* o = pools->GetObjPool(0);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->transform().position(), glm::vec3(0.0f));
    // The fourth request gets the first copy back, and finding it at 0 again shows that handing
    // out resets the position.
    o->transform().SetPosition({1.0f, 2.0f, 3.0f});  // taken away somewhere
    handed.push_back(o);
  }
  EXPECT_EQ(handed[0], &holder.GetChild(0)->sceneObject());
  EXPECT_EQ(handed[1], &holder.GetChild(1)->sceneObject());
  EXPECT_EQ(handed[2], &holder.GetChild(2)->sceneObject());
  EXPECT_EQ(handed[3], handed[0]) << "after the last copy the first comes round again";
  EXPECT_EQ(pools->GetObjPool(1), nullptr) << "a pool without a template hands out none";
  // Only pools 0 and 1 exist. An index past either end has to give null instead of reading outside
  // the list.
  EXPECT_EQ(pools->GetObjPool(2), nullptr);
  EXPECT_EQ(pools->GetObjPool(-1), nullptr);
  EXPECT_EQ(Torvend::PoolHook::Instance(), pools);
}

// --- scenes the road refuses ------------------------------------------------------------------------

TEST(RoadRefuses, ScenesItWouldReadPastAndGuardsTheSameGapsWhilePlaying) {
  struct Broken {
    const char* name;
    RoadOptions options;
    // Changes the built scene where no option can make the fault; null when the options alone are
    // enough.
    std::function<void(Road&)> breakIt;
    const char* message;
  };
  RoadOptions twoTiles;
  twoTiles.tiles = 2;
  RoadOptions oneTile;
  oneTile.tiles = 1;
  RoadOptions noSegments;
  noSegments.segments = 0;
  RoadOptions noPoints;
  noPoints.pointsPerTile = 0;
  RoadOptions cans;
  cans.cansPerHouse = 2;
  const Broken table[] = {
      {"two tiles", twoTiles, nullptr, "needs the start tile and at least two more"},
      {"one tile", oneTile, nullptr, "needs the start tile and at least two more"},
      {"no segments", noSegments, nullptr, "no road segments"},
      {"no house points", noPoints, nullptr, "has no house points"},
      {"no can points", cans, [](Road& r) { r.House(1).pointsCan.clear(); }, "no can points"},
      {"a can without a chance", cans, [](Road& r) { r.House(2).canPercent.pop_back(); }, "every can needs one"},
  };
  for (const Broken& b : table) {
    SCOPED_TRACE(b.name);
    Road road(b.options);
    // The pools have made their copies by now, so this changes the house in play and not its
    // template.
    if (b.breakIt) b.breakIt(road);
    std::string error;
    try {
      // The first check to fail ends the block and its text is kept. If none fails, the error
      // stays empty and the search for the message fails the test.
      road.gen->Validate();
      road.House(1).Validate();
      road.House(2).Validate();
    } catch (const std::invalid_argument& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
    // Played anyway, the road lays what it can and reads past nothing.
    road.gen->Init();
    for (int k = 0; k < 5; ++k) road.Next();
    // Each can comes up with a chance of one half, so in the cases with cans twenty rounds are
    // almost sure to reach the missing points or the missing chance.
    for (int i = 0; i < 20; ++i) {
      road.House(1).SetInit();
      road.House(2).SetInit();
    }
  }
}

TEST(RoadRefuses, NothingInAWellMadeScene) {
  RoadOptions o;
  o.cansPerHouse = 3;
  Road road(o);
  EXPECT_EQ(road.gen->ValidationError(), std::nullopt);
  EXPECT_EQ(road.House(1).ValidationError(), std::nullopt);
  EXPECT_EQ(road.pools->ValidationError(), std::nullopt);
  // Pool 0 had no template in the check above either, and passed. Asking for two copies is what
  // makes it an error.
  road.pools->objectsPool[0] = ObjPull{nullptr, nullptr, 2, 0};
  ASSERT_TRUE(road.pools->ValidationError());
  EXPECT_NE(road.pools->ValidationError()->find("pool 0 asks for copies but has no template"), std::string::npos);
}

TEST(RoadGenerator, OnePerSceneTheSecondGoes) {
  Road road;
  EXPECT_EQ(WorldGenerator::Registered(), road.gen);
  EXPECT_EQ(&WorldGenerator::Instance(), road.gen);
  engine::SceneObject& extra = road.rt->activeScene().CreateObject("Another");
  extra.AddComponent<WorldGenerator>();
  // After one frame the second generator's object must be gone or marked to go; the loop below
  // accepts either.
  road.Frames(1);
  EXPECT_EQ(WorldGenerator::Registered(), road.gen);
  bool stillThere = false;
  for (const auto& o : road.rt->activeScene().objects())
    if (o && !o->destroyRequested() && o->name() == "Another") stillThere = true;
  EXPECT_FALSE(stillThere) << "a second generator destroys its own object";
}

}  // namespace
