// Full throttle on every surface a player drives, on the real Game scene,
// through the keys: the player sits in a whole car, which is put at rest on
// the garage's apron, the road, the grass beside it or a field's dirt,
// heading down the road; W goes down and stays down with no steering. The
// car must pull away straight (the heading within 5 degrees over 5 s) and,
// lifted to 40 km/h and floored again, must not spin: a rear-driven car
// whose driven wheels spin up loses their side grip and swings round.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "game/flow/GameController.h"
#include "scenes/content/WorldModels.h"
#include "scenes/prefabs/WorldPrefabs.h"
#include "tests/support/GameScene.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/RoadMaterial.h"
#include "vehicle/physics/RoadMaterialDetector.h"
#include "vehicle/physics/Wheel.h"

namespace {

using engine::Key;
using Pandrel::Vexa::Physics::CarController;
using Torvend::GameController;
using Torvend::TypeCar;

namespace content = scenes::content;

enum class Surface { Apron, Road, Grass, Dirt };

struct Case {
  TypeCar car;
  Surface surface;
};

const char* CarName(TypeCar t) { return t == TypeCar::SUV ? "SUV" : "Muscle"; }
const char* SurfaceName(Surface s) {
  switch (s) {
    case Surface::Apron: return "Apron";
    case Surface::Road: return "Road";
    case Surface::Grass: return "Grass";
    case Surface::Dirt: return "Dirt";
  }
  return "";
}
// The road material each surface's ground carries.
const char* MaterialName(Surface s) {
  switch (s) {
    case Surface::Apron: return "Concrete";
    case Surface::Road: return "Asphalt";
    case Surface::Grass: return "Grass";
    case Surface::Dirt: return "Dirt";
  }
  return "";
}
std::string Name(const ::testing::TestParamInfo<Case>& info) {
  return std::string(CarName(info.param.car)) + "On" + SurfaceName(info.param.surface);
}

constexpr float kMaxHeadingDegrees = 5.0f;
// The flat corridor beside the road, clear of the garage and the trees.
constexpr float kBesideRoadZ = -25.0f;
// The first car's place on the apron, with 13 m of concrete ahead.
constexpr glm::vec3 kApron{601.0f, 14.74f, 9.0f};

float Yaw(const CarController& car) {
  const glm::vec3 f = car.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// The player in the whole car of a new game that keeps the cars' parts on,
// the car then put at rest where the surface starts.
struct Launch {
  gametest::GameScene game;
  GameController& gc;
  CarController& car;

  explicit Launch(const Case& c)
      : gc(*game.Find<GameController>()), car(game.Car(c.car)) {
    gc.initStart = false;
    game.Frame();
    gc.curType = c.car;
    gc.GetInCar();
    game.Frame();
    // The other car, parked, is moved off the apron out of the way.
    const TypeCar other = c.car == TypeCar::SUV ? TypeCar::Muscle : TypeCar::SUV;
    game.Car(other).transform().SetPosition({650.0f, 14.74f, 30.0f});
    game.PlaceAt(c.car, Start(c.surface));
    game.Run(0.5f);  // settle on the springs
  }

  glm::vec3 Start(Surface s) {
    switch (s) {
      case Surface::Apron: return kApron;
      case Surface::Road: return {985.0f, content::kTileY + content::kRoadLift, 0.0f};
      case Surface::Grass: return {900.0f, content::kTileY, kBesideRoadZ};
      case Surface::Dirt: {
        // The fields' tile laid behind the first one (the road's trigger is
        // far ahead of where the car drives, so nothing else is laid).
        engine::SceneObject& fields = game.Object("Tile3");
        if (!fields.activeSelf()) {
          fields.transform().SetPosition(scenes::prefabs::TilePosition(2));
          fields.SetActive(true);
          game.Frame();
        }
        const glm::vec3 tile = fields.transform().position();
        return {tile.x + 500.0f, content::kTileY, kBesideRoadZ};
      }
    }
    return {};
  }

  // The material under the rear-left (always driven) wheel.
  std::string Under() const {
    const auto* d = car.Wheels()[2]->sceneObject().GetComponent<Pandrel::Vexa::Physics::RoadMaterialDetector>();
    return d && d->Material() ? d->Material()->Name() : "none";
  }

  // Frames with W as given until the time runs out; the widest swing of the
  // heading from where it pointed at the start.
  float Hold(bool throttle, float seconds, float& kph) {
    const float from = Yaw(car);
    if (throttle)
      game.Press(Key::W);
    else
      game.Release(Key::W);
    float worst = 0.0f;
    for (float t = 0.0f; t < seconds; t += gametest::GameScene::kFrameTime) {
      game.Frame();
      worst = std::max(worst, std::abs(engine::DeltaAngle(from, Yaw(car))));
    }
    kph = car.SpeedKPH();
    return worst;
  }
};

class FullThrottle : public ::testing::TestWithParam<Case> {};

TEST_P(FullThrottle, FromRestDrivesStraightAndFlooredAgainAt40DoesNotSpin) {
  const Case c = GetParam();
  Launch l(c);
  ASSERT_EQ(l.gc.playerActive, Torvend::PlayerActive::DRIVE);
  ASSERT_LT(l.car.SpeedKPH(), 0.5f);
  ASSERT_EQ(l.Under(), MaterialName(c.surface)) << "the car stands on the surface";

  float kph = 0.0f;
  const float launch = l.Hold(true, 5.0f, kph);
  const float launchKph = kph;
  EXPECT_LT(launch, kMaxHeadingDegrees) << "at " << kph << " km/h after 5 s";
  EXPECT_GT(kph, 25.0f) << "the car pulls away";

  // Braked down to 40 km/h (or on to it), then floored again for 3 s.
  l.game.Release(Key::W);
  if (l.car.SpeedKPH() > 40.0f) {
    l.game.Press(Key::S);
    for (int i = 0; i < 60 * 10 && l.car.SpeedKPH() > 40.0f; ++i) l.game.Frame();
    l.game.Release(Key::S);
  } else {
    l.game.Press(Key::W);
    for (int i = 0; i < 60 * 10 && l.car.SpeedKPH() < 40.0f; ++i) l.game.Frame();
  }
  const float at = l.car.SpeedKPH();
  EXPECT_NEAR(at, 40.0f, 3.0f);
  const std::string surfaceAt40 = l.Under();
  const float floored = l.Hold(true, 3.0f, kph);
  EXPECT_LT(floored, kMaxHeadingDegrees) << "floored at " << at << " km/h on " << surfaceAt40;
  EXPECT_GT(kph, at) << "and it gathers speed";
  l.game.Release(Key::W);

  RecordProperty("launch_heading_degrees", std::to_string(launch));
  RecordProperty("floored_at_40_heading_degrees", std::to_string(floored));
  std::printf("[ measure  ] %s on %s: heading %.2f deg over 5 s (%.0f km/h), floored at %.0f km/h on %s: %.2f deg\n",
              CarName(c.car), SurfaceName(c.surface), launch, launchKph, at, surfaceAt40.c_str(), floored);
}

INSTANTIATE_TEST_SUITE_P(
    EverySurface, FullThrottle,
    ::testing::Values(Case{TypeCar::Muscle, Surface::Apron}, Case{TypeCar::Muscle, Surface::Road},
                      Case{TypeCar::Muscle, Surface::Grass}, Case{TypeCar::Muscle, Surface::Dirt},
                      Case{TypeCar::SUV, Surface::Apron}, Case{TypeCar::SUV, Surface::Road},
                      Case{TypeCar::SUV, Surface::Grass}, Case{TypeCar::SUV, Surface::Dirt}),
    Name);

}  // namespace
