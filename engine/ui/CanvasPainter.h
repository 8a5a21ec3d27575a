#pragma once
// What a Graphic draws with: filled polygons and text in its element's
// local coordinates, recorded into the canvas's draw list for this frame.

#include <glm/glm.hpp>
#include <string_view>

struct ImDrawList;
struct ImFont;

namespace engine {

class Texture;
struct RectLayout;

class CanvasPainter {
 public:
  CanvasPainter(ImDrawList& list, ImFont& font, float screenHeight)
      : list_(list), font_(font), screenHeight_(screenHeight) {}

  // A rectangle of the local space, textured by the uv rectangle (none: plain colour).
  void Rect(const RectLayout& layout, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
            const glm::vec4& color, const Texture* texture);
  // A convex polygon, fanned from its first point; uvs come from where each
  // point lies in the rectangle `area`, mapped onto uvMin..uvMax.
  void Polygon(const RectLayout& layout, const glm::vec2* points, int count, glm::vec2 areaMin, glm::vec2 areaMax,
               glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color, const Texture* texture);
  // Text in the layout's rectangle; align is 0..1 on each axis (0, 0 is the
  // bottom-left); wrapped at the rectangle's width when asked.
  void Text(const RectLayout& layout, std::string_view text, float size, glm::vec2 align, bool wrap,
            const glm::vec4& color);

 private:
  glm::vec2 ToList(const RectLayout& layout, glm::vec2 local) const;

  ImDrawList& list_;
  ImFont& font_;
  float screenHeight_;
};

}  // namespace engine
