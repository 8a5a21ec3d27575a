// The Game scene's far ground changes nothing near the camera: the chase
// view behind the driving car and the player's view at the garage, drawn
// offscreen at 1280 x 720 twice from the same moment, once as the game
// draws it (coarse chunks far away) and once with every far stand-in taken
// off; every pixel that shows something nearer than the switch distance is
// the same in both. Both pictures of each view are kept under the build
// folder, to be compared by eye.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/flow/GameController.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/scenes/ChaseView.h"
#include "tests/support/GameScene.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace {

namespace sc = scenes::content;

constexpr int kWidth = 1280, kHeight = 720;

struct Picture {
  std::vector<std::uint8_t> rgba;  // top row first
  int At(int x, int y, int channel) const {
    return rgba[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4 +
                static_cast<std::size_t>(channel)];
  }
};

Picture Draw(gametest::GameScene& game, const std::string& file) {
  engine::Renderer::Get().Draw();
  Picture p;
  EXPECT_TRUE(game.window()->ReadPixels(p.rgba));
  const std::filesystem::path png = std::filesystem::current_path() / "screens" / file;
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(game.window()->Screenshot(png.string()));
  return p;
}

// The rows (from the bottom) in which every pixel sees something nearer than
// the switch distance: nothing stands below the tiles' lowest ground, so a
// ray that reaches that height within the distance has met what it shows by
// then.
int NearRows(const engine::Camera& cam) {
  int rows = 0;
  for (int y = 0; y < kHeight; ++y) {
    bool near = true;
    for (float x : {0.0f, static_cast<float>(kWidth - 1)}) {
      const engine::Ray ray = cam.ScreenPointToRay({x, static_cast<float>(y) + 1.0f});
      near = near && ray.direction.y < 0 &&
             (ray.origin.y - sc::kTileY) / -ray.direction.y < sc::kGroundFarDistance;
    }
    if (near) rows = y + 1;
  }
  return rows;
}

// Draws the scene's present moment as the game does and without far
// stand-ins, and compares.
void ExpectTheNearPictureUnchanged(gametest::GameScene& game, const std::string& view) {
  ASSERT_NE(game.window(), nullptr);
  const engine::Camera* cam = engine::Camera::Current();
  ASSERT_NE(cam, nullptr);
  const Picture coarse = Draw(game, view + "-far-coarse.png");
  const int farDrawn = engine::Renderer::Get().stats().farMeshes;
  std::vector<engine::MeshRenderer*> renderers;
  game.scene().FindObjectsOfType(renderers, true);
  int stripped = 0;
  for (engine::MeshRenderer* r : renderers)
    if (r->farMesh()) {
      r->SetFarMesh(nullptr, 0.0f);
      ++stripped;
    }
  const Picture full = Draw(game, view + "-far-full.png");
  EXPECT_GT(farDrawn, 0) << "some ground is far enough to be drawn coarse";
  EXPECT_GT(stripped, 0);
  EXPECT_EQ(engine::Renderer::Get().stats().farMeshes, 0);

  const int nearRows = NearRows(*cam);
  EXPECT_GT(nearRows, kHeight / 3) << "most of the ground in view is near";
  int changedNear = 0, changedFar = 0, largestFar = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(coarse.At(x, y, c) - full.At(x, y, c)));
      if (d == 0) continue;
      if (y < nearRows) {
        ++changedNear;
      } else {
        ++changedFar;
        largestFar = std::max(largestFar, d);
      }
    }
  ::testing::Test::RecordProperty("near_rows", nearRows);
  ::testing::Test::RecordProperty("far_pixels_changed", changedFar);
  ::testing::Test::RecordProperty("far_largest_change", largestFar);
  EXPECT_EQ(changedNear, 0) << "pixels near the camera changed (below row " << nearRows << ")";
  // Far away the coarse hills' outline against the sky moves by a pixel
  // here and there (by the fog's colour against the sky's, the largest
  // change); anything more would be a seam or a hole.
  EXPECT_LT(changedFar, kWidth * kHeight / 1000) << "far pixels changed, by up to " << largestFar;
}

TEST(FarDetail, TheChaseViewBehindTheDrivingCarIsUnchangedNearTheCamera) {
  gametest::GameScene game({.draw = true, .size = {kWidth, kHeight}});
  ASSERT_NE(game.window(), nullptr);
  scenestest::DriveAndChase(game);
  ExpectTheNearPictureUnchanged(game, "chase");
}

TEST(FarDetail, ThePlayersViewAtTheGarageIsUnchangedNearTheCamera) {
  gametest::GameScene game({.draw = true, .size = {kWidth, kHeight}});
  game.Frame(30);
  ExpectTheNearPictureUnchanged(game, "garage");
}

}  // namespace
