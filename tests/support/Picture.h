#pragma once
// A frame read back from the offscreen window, for the screenshot tests: its
// pixels as the player sees them, looked up the way screen points count
// (x from the left, y from the bottom), and counted over a patch by a colour
// test. Points off the picture read its nearest edge.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace testsupport {

using Rgb = glm::ivec3;  // .r .g .b, 0..255

struct Picture {
  std::vector<std::uint8_t> rgba;  // top row first, as the window reads it
  int width = 0, height = 0;

  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i =
        (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  Rgb At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }

  // Pixels of the box from (x0, y0) to (x1, y1), both included, that pass the test.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  // Pixels of the box round a point (its half sizes) that pass the test.
  template <class Test>
  int Count(glm::vec2 c, glm::ivec2 half, Test test) const {
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    return Count(x - half.x, y - half.y, x + half.x, y + half.y, test);
  }
  template <class Test>
  int Count(glm::vec2 c, int half, Test test) const {
    return Count(c, glm::ivec2(half), test);
  }
};

}  // namespace testsupport
