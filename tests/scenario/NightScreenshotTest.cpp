// The road at midnight as the driver sees it, drawn offscreen from the seat
// of the muscle car on the start road: with the head lamps on (the lights
// key) the road's edge lines and its centre line stand out from the asphalt
// to 40 m ahead; with them off the night is dim but the road, its lines near
// the car and the verge beside it can still be told apart. The same view at
// dusk and at noon is kept beside them for a person to compare. Each picture
// is kept as a PNG under the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/sky/SkyClock.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/scenario/Play.h"
#include "tests/support/Screenshot.h"

namespace {

using namespace play;
using testsupport::Picture;
using testsupport::Rgb;

namespace content = scenes::content;

// Near the far end of the start tile's straight road, heading down it (towards -x).
constexpr float kStartX = 985.0f;
constexpr float kRoadY = content::kTileY + content::kRoadLift;
// The painted lines: both edges, a quarter metre in from the asphalt's
// edge, and the dashed centre line (4 m of paint in every 12 m).
constexpr float kEdgeLineZ = content::kRoadHalfWidth - 0.25f;
constexpr float kDashPeriod = 12.0f;
// Halfway between the centre line and an edge line: bare asphalt.
constexpr float kLaneZ = 0.5f * kEdgeLineZ;
// Grass beyond the shoulder.
constexpr float kVergeZ = content::kRoadHalfWidth + content::kShoulderWidth + 2.5f;

int Brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

// What the view shows of the road at some distance ahead of the driver's eye.
struct RoadAt {
  int leftLine = 0, rightLine = 0, centreLine = 0;  // the brightest pixel across each line
  int asphalt = 0;                                  // the darker of the two lanes' middles
  int verge = 0;                                    // the darker of the two verges
  int vergeApart = 0;  // how far the colour of the grass differs from the asphalt's beside it (the nearer side)
  int weakestLine() const { return std::min({leftLine, rightLine, centreLine}); }
};

class NightRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(g_.window(), nullptr);
    g_.Frame();  // the loose items are collected at start
    ContinueWithWholeCars(g_);
    GetIntoTheMuscleCar(g_);
    g_.PlaceOnRoad(TypeCar::Muscle, kStartX);
    g_.Run(0.5f);  // settled on the springs, the driver's seat view
    sky_ = Game(g_).skyManager.get();
    ASSERT_NE(sky_, nullptr);
  }
  // The sky clock set to an hour, and a moment for the picture to take it.
  void At(float hour) {
    sky_->SetHours(hour);
    g_.Run(0.2f);
  }
  // The view drawn again as it stands after the frame (the car sways on its
  // springs), so that world points land where the picture shows them.
  Picture Shoot(const std::string& name) {
    engine::Renderer::Get().Draw();
    return testsupport::Shoot(*g_.window(), name);
  }
  void ToggleLights() {
    g_.Hold(engine::Key::L, 2);
    g_.Run(1.2f);  // the covers have turned
  }

  // Where a world point shows in the picture (none behind the camera).
  static bool OnPicture(const engine::Camera& cam, const glm::vec3& world, glm::ivec2& at) {
    const glm::vec3 s = cam.WorldToScreenPoint(world);
    at = {static_cast<int>(s.x), static_cast<int>(s.y)};
    return s.z > 0.0f;
  }
  // The brightest, or the darkest, pixel of the row within some pixels of a point.
  static int Brightest(const Picture& pic, glm::ivec2 at, int across) {
    int best = 0;
    for (int dx = -across; dx <= across; ++dx) best = std::max(best, Brightness(pic.At(at.x + dx, at.y)));
    return best;
  }
  static int Darkest(const Picture& pic, glm::ivec2 at, int across) {
    int best = 255;
    for (int dx = -across; dx <= across; ++dx) best = std::min(best, Brightness(pic.At(at.x + dx, at.y)));
    return best;
  }
  // The road some metres ahead of the driver's eye, read along the picture's
  // row there. Each line is looked for a little either side of where it
  // should be (the car sways on its springs, the view with it).
  RoadAt Road(const Picture& pic, float ahead) const {
    const engine::Camera& cam = *engine::Camera::Current();
    const float x = cam.transform().position().x - ahead;
    RoadAt r;
    glm::ivec2 left, right, centre, laneL, laneR, vergeL, vergeR;
    if (!OnPicture(cam, {x, kRoadY, kEdgeLineZ}, left) || !OnPicture(cam, {x, kRoadY, -kEdgeLineZ}, right) ||
        !OnPicture(cam, {x, kRoadY, 0.0f}, centre) || !OnPicture(cam, {x, kRoadY, kLaneZ}, laneL) ||
        !OnPicture(cam, {x, kRoadY, -kLaneZ}, laneR) || !OnPicture(cam, {x, kRoadY, kVergeZ}, vergeL) ||
        !OnPicture(cam, {x, kRoadY, -kVergeZ}, vergeR))
      return r;
    // A tenth of the distance between the lines either way: the lines'
    // search windows do not reach the next line.
    const int slack = std::max(2, std::abs(left.x - centre.x) / 8);
    r.leftLine = Brightest(pic, left, slack);
    r.rightLine = Brightest(pic, right, slack);
    // A dash lies somewhere within one period of paint round the distance.
    for (float along = -0.5f * kDashPeriod; along <= 0.5f * kDashPeriod; along += 0.5f) {
      glm::ivec2 dash;
      if (OnPicture(cam, {x + along, kRoadY, 0.0f}, dash))
        r.centreLine = std::max(r.centreLine, Brightest(pic, dash, slack));
    }
    r.asphalt = std::max(Darkest(pic, laneL, slack), Darkest(pic, laneR, slack));
    r.verge = std::min(Darkest(pic, vergeL, slack), Darkest(pic, vergeR, slack));
    auto apart = [&](glm::ivec2 grass, glm::ivec2 lane) {
      const Rgb a = pic.At(grass.x, grass.y), b = pic.At(lane.x, lane.y);
      return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    r.vergeApart = std::min(apart(vergeL, laneL), apart(vergeR, laneR));
    return r;
  }
  void Record(const std::string& what, const Picture& pic) {
    for (float ahead : {20.0f, 30.0f, 40.0f, 60.0f}) {
      const RoadAt r = Road(pic, ahead);
      const std::string key = what + "_" + std::to_string(static_cast<int>(ahead)) + "m";
      RecordProperty(key, std::to_string(r.leftLine) + "/" + std::to_string(r.centreLine) + "/" +
                              std::to_string(r.rightLine) + " lines, asphalt " + std::to_string(r.asphalt) +
                              ", verge " + std::to_string(r.verge) + " (apart " +
                              std::to_string(r.vergeApart) + ")");
    }
  }

  gametest::GameScene g_{{.draw = true, .size = {1280, 720}}};
  engine::SkyClock* sky_ = nullptr;
};

TEST_F(NightRoad, WithTheHeadLampsOnTheLinesStandOutTo40MetresAhead) {
  At(0.0f);
  ToggleLights();
  const Picture pic = Shoot("night-road-lights");
  Record("lights", pic);
  // Nearer than 20 m the hood and the pillars hide the road's edges.
  for (float ahead : {20.0f, 30.0f, 40.0f}) {
    const RoadAt r = Road(pic, ahead);
    EXPECT_GE(r.weakestLine(), r.asphalt + 40) << "the lines " << ahead << " m ahead";
    EXPECT_GE(r.asphalt, 20) << "the asphalt " << ahead << " m ahead is lit";
  }
}

TEST_F(NightRoad, WithoutLightsTheNightIsDimButReadable) {
  At(12.0f);
  const Picture noon = Shoot("night-road-noon");
  Record("noon", noon);
  At(19.0f);
  Record("dusk", Shoot("night-road-dusk"));
  At(0.0f);
  const Picture pic = Shoot("night-road-dark");
  Record("dark", pic);
  for (float ahead : {20.0f, 40.0f}) {
    const RoadAt r = Road(pic, ahead), day = Road(noon, ahead);
    EXPECT_GE(r.weakestLine(), r.asphalt + 20) << "the lines " << ahead << " m ahead";
    EXPECT_GE(r.vergeApart, 12) << "the grass beside the road " << ahead << " m ahead";
    EXPECT_GE(r.asphalt, 15) << "the asphalt " << ahead << " m ahead is not black";
    EXPECT_LE(r.asphalt * 3, day.asphalt * 2) << "but darker than by day";
  }
}

// On foot at the start of a new game, the clock put on to midnight: the
// garage stands out against the night sky and the red car against the
// apron, though nothing lights them but the moon and the sky.
TEST(NightOnFoot, TheGarageAndTheCarStayInSightAtMidnight) {
  gametest::GameScene g({.draw = true, .size = {1280, 720}});
  ASSERT_NE(g.window(), nullptr);
  g.Frame(30);
  Game(g).skyManager->SetHours(0.0f);
  g.Run(0.2f);
  engine::Renderer::Get().Draw();
  const Picture pic = testsupport::Shoot(*g.window(), "night-start-on-foot");
  const engine::Camera& cam = *engine::Camera::Current();
  // The mean colour of a patch round where a world point shows.
  auto at = [&](const glm::vec3& world) {
    const glm::vec3 s = cam.WorldToScreenPoint(world);
    EXPECT_GT(s.z, 0.0f);
    glm::ivec3 sum(0);
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) sum += pic.At(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
    return sum / 81;
  };
  auto apart = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
  const glm::vec3 garage = scenes::game::kStartLayout.garage;
  const Rgb front = at(garage + glm::vec3(0.0f, 3.0f, 0.0f)), sky = at(garage + glm::vec3(0.0f, 12.0f, 0.0f));
  const glm::vec3 car = Game(g).carMuscle->transform().position();
  const Rgb body = at(car + glm::vec3(0.0f, 0.6f, 0.0f)), apron = at(car + glm::vec3(3.0f, 0.05f, -2.5f));
  RecordProperty("garage_front_and_sky", std::to_string(apart(front, sky)));
  RecordProperty("car_and_apron", std::to_string(apart(body, apron)));
  EXPECT_GE(apart(front, sky), 20) << "the garage against the sky";
  EXPECT_GE(body.r, body.b + 15) << "the car is still red";
  EXPECT_GE(apart(body, apron), 30) << "the car against the apron";
  EXPECT_GE(Brightness(apron), 30) << "the apron is not black";
}

}  // namespace
