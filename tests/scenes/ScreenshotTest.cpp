// The Game scene drawn offscreen from the player's eyes at the start: both
// cars and the road must be on the picture, checked by the colours of the
// pixels where they should be. The picture is kept under the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "scenes/game/GameScene.h"
#include "scenes/prefabs/CarTuning.h"
#include "vehicle/physics/Wheel.h"
#include "tests/support/GameScene.h"
#include "tests/support/Picture.h"

namespace sg = scenes::game;

namespace {

using testsupport::Picture;
using testsupport::Rgb;

// The muscle car is painted orange-red, the SUV dark green, the road grey.
bool Reddish(Rgb c) { return c.r > c.g + 40 && c.r > c.b + 40; }
bool Greenish(Rgb c) { return c.g > c.r + 12 && c.g > c.b + 8; }
bool Asphalt(Rgb c) {
  const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi - lo < 18 && hi > 25 && hi < 140;
}

// A point on the rear quarter panel behind the rear wheel, on the side the
// player sees: part of the shell, so it is there even with every part off.
glm::vec3 QuarterPanel(const engine::Transform& car, const scenes::prefabs::CarTuning& t) {
  const auto& s = t.shape;
  return car.TransformPoint({-s.halfWidth() - 0.02f, 0.5f * (s.sillY + s.beltY),
                             0.5f * (s.rearZ + 0.12f + s.rearAxleZ - s.archRadius)});
}

TEST(GameScreenshot, ShowsBothCarsAndTheRoadFromThePlayersEyes) {
  gametest::GameScene game({.draw = true, .size = {960, 540}});
  ASSERT_NE(game.window(), nullptr);
  game.Frame(30);
  Picture pic;
  pic.width = game.window()->size().x;
  pic.height = game.window()->size().y;
  ASSERT_TRUE(game.window()->ReadPixels(pic.rgba));
  const std::filesystem::path png = std::filesystem::current_path() / "screens" / "game-start.png";
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(game.window()->Screenshot(png.string()));
  RecordProperty("screenshot", png.string());

  const engine::Camera* cam = engine::Camera::Current();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->sceneObject().name(), "View") << "the player's view draws at the start";
  auto onScreen = [&](glm::vec3 world) {
    const glm::vec3 p = cam->WorldToScreenPoint(world);
    EXPECT_GT(p.z, 0.0f);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, static_cast<float>(pic.width));
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, static_cast<float>(pic.height));
    return glm::vec2(p);
  };
  const glm::vec2 muscle = onScreen(QuarterPanel(game.Object(sg::kMuscleCarName).transform(), scenes::prefabs::kMuscleTuning));
  const glm::vec2 suv = onScreen(QuarterPanel(game.Object(sg::kSuvCarName).transform(), scenes::prefabs::kSuvTuning));
  // The road some way down from the player, on its centre line's lane.
  const glm::vec2 road = onScreen({sg::kStartLayout.playerFeet.x - 25.0f, sg::kStartLayout.playerFeet.y, -1.5f});
  EXPECT_GE(pic.Count(muscle, 2, Reddish), 15) << "muscle car at (" << muscle.x << ", " << muscle.y << ")";
  EXPECT_GE(pic.Count(suv, 2, Greenish), 15) << "SUV at (" << suv.x << ", " << suv.y << ")";
  EXPECT_GE(pic.Count(road, 3, Asphalt), 30) << "road at (" << road.x << ", " << road.y << ")";
  // The sky fills the top of the picture, and no colour there is a car's.
  const glm::vec2 sky{0.5f * static_cast<float>(pic.width), static_cast<float>(pic.height) - 5.0f};
  EXPECT_EQ(pic.Count(sky, 2, Reddish), 0);
  const Rgb top = pic.At(static_cast<int>(sky.x), static_cast<int>(sky.y));
  EXPECT_GT(top.b, top.r) << "a blue sky over the start";
}

}  // namespace
