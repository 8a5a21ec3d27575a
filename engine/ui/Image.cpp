/*
 * Paints a sprite or plain colour, cut down to the fill amount. Paint trims the rectangle and its
 * uvs together for the straight fills, so the picture is cropped rather than squeezed, and hands a
 * partial radial fill to PaintRadial, which builds a fan of points round the centre. A full radial
 * fill goes through the plain rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

void Image::Paint(CanvasPainter& painter, const RectLayout& layout, float alpha) const {
  const glm::vec4 color = DrawColor(alpha);
  if (color.a <= 0.0f) return;
  const Texture* tex = sprite_.texture.get();
  glm::vec2 lo = layout.min, hi = layout.max;
  glm::vec2 uvLo = sprite_.uvMin, uvHi = sprite_.uvMax;
  const float a = fillAmount_;
  switch (fillMethod_) {
    case FillMethod::None:
      break;
    case FillMethod::Horizontal: {
      if (a <= 0.0f) return;
      const float w = hi.x - lo.x, u = uvHi.x - uvLo.x;
      // With x from -50 to 50, uvs 0..1 and an amount of 0.25, origin 1 keeps x 25..50 and u
      // 0.75..1.
      if (fillOrigin_ == 1) {
        lo.x = hi.x - w * a;
        uvLo.x = uvHi.x - u * a;
      } else {
        hi.x = lo.x + w * a;
        uvHi.x = uvLo.x + u * a;
      }
      break;
    }
    case FillMethod::Vertical: {
      if (a <= 0.0f) return;
      // Texture v runs from the top: the bottom of the rectangle is uvHi.y.
      const float h = hi.y - lo.y, v = uvHi.y - uvLo.y;
      if (fillOrigin_ == 1) {
        lo.y = hi.y - h * a;
        uvHi.y = uvLo.y + v * a;
      } else {
        hi.y = lo.y + h * a;
        uvLo.y = uvHi.y - v * a;
      }
      break;
    }
    case FillMethod::Radial:
      if (a <= 0.0f) return;
      if (a < 1.0f) {
        PaintRadial(painter, layout, color);
        return;
      }
      break;
  }
  painter.Rect(layout, lo, hi, uvLo, uvHi, color, tex);
}

void Image::PaintRadial(CanvasPainter& painter, const RectLayout& layout, const glm::vec4& color) const {
  // Worked on the square -1..1, whose corners are the rectangle's corners
  // whatever its shape; angles in degrees, anticlockwise from +x.
  static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
  const float sweep = fillAmount_ * 360.0f;
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  const glm::vec2 centre = (layout.min + layout.max) * 0.5f, half = (layout.max - layout.min) * 0.5f;
  // Dividing by the larger component pushes the direction out to the edge of the square: 45
  // degrees lands on the corner (1, 1). One component is at least about 0.7, so the divisor is
  // never zero.
  auto onEdge = [&](float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 d(std::cos(r), std::sin(r));
    return centre + d / std::max(std::abs(d.x), std::abs(d.y)) * half;
  };
  // At most the centre, the start, four corners and the end: seven points.
  glm::vec2 pts[7];
  int n = 0;
  pts[n++] = centre;
  pts[n++] = onEdge(start);
  // Corners passed on the way, in the order the sweep meets them.
  float passed[4];
  int k = 0;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees travelled from the start to this corner in the sweep's direction. Clockwise from -90
    // with half filled, the sweep is 180: the corner at 225 is met after 45 and the one at 135
    // after 135, while the other two lie beyond it.
    const float along = Repeat(dir * (corner - start), 360.0f);
    if (!(along > 0.0f && along < sweep)) continue;
    int at = k++;
    for (; at > 0 && passed[at - 1] > along; --at) passed[at] = passed[at - 1];
    passed[at] = along;
  }
  for (int i = 0; i < k; ++i) pts[n++] = onEdge(start + dir * passed[i]);
  pts[n++] = onEdge(start + dir * sweep);
  painter.Polygon(layout, pts, n, layout.min, layout.max, sprite_.uvMin, sprite_.uvMax, color, sprite_.texture.get());
}

}  // namespace engine
