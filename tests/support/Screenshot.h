#pragma once
// A screenshot test's picture: the frame now in the offscreen window, read
// back as the player sees it and kept as a PNG under the build folder's
// screens/ for a person to look at (its path recorded with the results).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Window.h"
#include "tests/support/Picture.h"

namespace testsupport {

inline Picture Shoot(const engine::Window& window, const std::string& name) {
  Picture pic;
  pic.width = window.size().x;
  pic.height = window.size().y;
  EXPECT_TRUE(window.ReadPixels(pic.rgba));
  const std::filesystem::path png = std::filesystem::current_path() / "screens" / (name + ".png");
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(window.Screenshot(png.string()));
  ::testing::Test::RecordProperty(name, png.string());
  return pic;
}

}  // namespace testsupport
